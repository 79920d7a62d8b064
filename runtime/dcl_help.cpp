#include "runtime/dcl_help.h"

#include <algorithm>

#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/codepage_length.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "runtime/dcl_helpers.h"
#include "runtime/install_record.h"
#include "runtime/shared_text_file.h"

namespace ui = host::ui;

namespace qv {

HelpPageTable& helpPages() {
  static HelpPageTable table;
  return table;
}

int& helpPageIndex() {
  static int index = 0;
  return index;
}

void setHelpPages(const std::vector<HelpPage>& pages) {
  HelpPageTable& table = helpPages();
  table = {};
  const std::size_t count = std::min<std::size_t>(pages.size(), HelpPageTable::kMaxPages);
  for (std::size_t i = 0; i < count; ++i) {
    table.slides[i] = pages[i].slide;
    table.captions[i] = pages[i].caption;
  }
  table.count = static_cast<int>(count);
}

std::vector<std::string> helpTopicLines(const std::string& fileBytes, const std::string& topic) {
  constexpr std::size_t kReadLimit = 99;
  std::vector<std::string> lines;
  bool inTopic = false;
  std::size_t pos = 0;
  while (pos < fileBytes.size()) {
    std::size_t end = fileBytes.find('\n', pos);
    end = end == std::string::npos ? fileBytes.size() : end + 1;
    // A longer line goes on as the next one, cut between characters.
    if (end - pos > kReadLimit)
      end = pos + host::os::cp949HeadLength(fileBytes.substr(pos, end - pos), kReadLimit);
    std::string piece = fileBytes.substr(pos, end - pos);
    pos = end;
    while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
      piece.pop_back();
    std::string text;
    host::os::cp949ToUtf8(piece, text);
    bool header = !text.empty() && text.front() == '\\';
    if (inTopic) {
      if (header) break;
      lines.push_back(text);
    } else if (header && host::os::compareCp949NoCase(text.substr(1), topic) == 0) {
      inTopic = true;
    }
  }
  return lines;
}

}  // namespace qv

namespace {

void showPages(ui::DclHandle dialog, int index) {
  const qv::HelpPageTable& pages = qv::helpPages();
  auto at = [&](const std::array<std::string, qv::HelpPageTable::kMaxPages>& a, int i) {
    return i >= 0 && i < qv::HelpPageTable::kMaxPages ? a[i] : std::string();
  };
  ui::setTile(dialog, "text1", at(pages.captions, index));
  ui::setTile(dialog, "text2", at(pages.captions, index + 1));
  ShowSlideInTile(dialog, "help_image1", at(pages.slides, index).c_str());
  ShowSlideInTile(dialog, "help_image2", at(pages.slides, index + 1).c_str());
}

int pageCount() {
  return std::clamp(qv::helpPages().count, 0, qv::HelpPageTable::kMaxPages);
}

}  // namespace

void FillHelpList(ui::DclHandle dialog, const char* topic) {
  std::string path = qv::existingFile(host::os::joinPath(GetInstallFolder(), "QUAR.HLP"));
  // Lines are cut by code page 949 bytes: a file saved in UTF-8 is read as such.
  std::string bytes;
  if (GetInstallFolder().empty() ||
      qv::readTextFileAsCp949(path, bytes) != qv::SharedTextRead::kOk) {
    host::editor::Session::current().print("\n<*ERROR*> 'QUAR.HLP' 파일을 열 수 없습니다.");
    return;
  }
  ui::startList(dialog, "help_list");
  for (const std::string& line : qv::helpTopicLines(bytes, topic ? topic : ""))
    ui::addList(line);
  ui::endList();
}

int ShowHelpDialog(const char* topic, int slides) {
  qv::helpPageIndex() = 0;
  int dclId = ui::loadDialog(qv::existingFile(GetLispFolderFile("QUARHLP.DCL")));
  if (dclId <= 0) {
    host::editor::Session::current().print("\n<*ERROR*> 'QUARHLP.DCL' 파일을 찾을 수 없습니다.");
    return host::RTERROR;
  }
  ui::DclHandle dialog = ui::newDialog(slides ? "slide_help" : "no_slide_help", dclId);
  if (!dialog) {
    host::editor::Session::current().print("Unable to initialize dialogue box called!\n");
    ui::unloadDialog(dclId);
    return host::RTERROR;
  }
  if (slides) {
    ui::actionTile(dialog, "next", OnHelpNextPage);
    ui::actionTile(dialog, "prev", OnHelpPrevPage);
    showPages(dialog, 0);
    ui::modeTile(dialog, "prev", 1);
    if (pageCount() < 3) ui::modeTile(dialog, "next", 1);
  }
  FillHelpList(dialog, topic);
  // Filling the list starts it anew, so its selection is set once it holds the lines.
  if (slides) ui::setTile(dialog, "help_list", "1");
  int status = 0;
  ui::startDialog(dialog, status);
  ui::unloadDialog(dclId);
  return host::RTNORM;
}

int ShowHelpPages(const char* topic, int slides, const std::vector<qv::HelpPage>& pages) {
  qv::setHelpPages(pages);
  return ShowHelpDialog(topic, slides);
}

void OnHelpNextPage(const ui::DclCallbackPacket& packet) {
  int& index = qv::helpPageIndex();
  index += 2;
  if (index > 0) ui::modeTile(packet.dialog, "prev", 0);
  if (index < pageCount()) {
    showPages(packet.dialog, index);
  } else {
    ui::modeTile(packet.dialog, "next", 1);
    index -= 2;
  }
}

void OnHelpPrevPage(const ui::DclCallbackPacket& packet) {
  int& index = qv::helpPageIndex();
  index -= 2;
  if (index < pageCount()) ui::modeTile(packet.dialog, "next", 0);
  if (index < 0) {
    ui::modeTile(packet.dialog, "prev", 1);
    index = 0;
  } else {
    showPages(packet.dialog, index);
  }
}
