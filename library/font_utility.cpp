// FontUtility: text styles made in bulk from the SHX fonts of one source folder (the host's font
// folder, the install folder, or the folder of a font listed in FONT.TXT), one style named after
// each font picked.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/command_calls.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "library/utility_module.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/module_state.h"
#include "runtime/quarvent_location.h"
#include "runtime/shared_text_file.h"

namespace qv::util {

namespace {

namespace ui = host::ui;

struct FontEntry {
  std::string label, file;
};

enum SourceKind : int { kListedFont = 0, kHostFonts = 1, kInstallFonts = 2 };

struct FontSession {
  std::vector<FontEntry> entries;
  int kind = kListedFont;
  std::string folder;  // ends with a separator
  std::vector<std::string> names;
  std::vector<int> chosen;
};

// The source folder last set stays for the module's life.
ModuleState<std::string> sourceFolder;
std::string& lastSourceFolder() {
  return sourceFolder.get();
}

// Label and font file pairs, whole tokens, at most ten.
std::vector<FontEntry> readFontList(const std::string& text) {
  std::istringstream in(text);
  std::vector<FontEntry> out;
  FontEntry e;
  while (out.size() < 10 && in >> e.label >> e.file)
    out.push_back(e);
  return out;
}

// The first ACADPREFIX entry holding a "fonts" folder, up to and including it, read by the
// host's path rules; "" when none.
std::string hostFontFolder(const std::string& prefix) {
  std::istringstream in(prefix);
  for (std::string entry; std::getline(in, entry, ';');) {
    entry = host::os::toHostPath(entry);
    if (entry.empty() || entry.back() != '/') entry += '/';
    std::string upper = entry;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (std::size_t at = upper.find("/FONTS/"); at != std::string::npos)
      return entry.substr(0, at + 7);
  }
  return {};
}

void drawSourceFrame(ui::DclHandle d, const char* key, int color) {
  const int w = ui::dimXTile(d, key), h = ui::dimYTile(d, key);
  if (w <= 0 || h <= 0) return;
  ui::startImage(d, key);
  for (int k = 1; k <= 2; ++k) {
    ui::vectorImage(0, h - k, w - 1, h - k, color);
    ui::vectorImage(w - k, 0, w - k, h - 1, color);
  }
  ui::endImage();
}

void setSourceTile(ui::DclHandle d, const char* key, const std::string& label, bool enabled) {
  char text[64];
  std::snprintf(text, sizeof text, "%30s", label.c_str());
  ui::setTile(d, key, text);
  drawSourceFrame(d, key, enabled ? 8 : 9);
  if (!enabled) ui::modeTile(d, key, 1);
}

// The folder's fonts in the sub-dialog; the positions picked there become the chosen ones.
void listFolder(FontSession& s, const std::string& dclFile) {
  s.names.clear();
  std::vector<host::os::FolderEntry> files;
  host::os::listFolder(s.folder, "*.shx", files, host::os::FolderListing::filesOnly);
  for (const host::os::FolderEntry& f : files)
    s.names.push_back(f.name.substr(0, f.name.find('.')));
  showDclDialog(dclFile, "font_sub", nullptr, nullptr, [&s](ui::DclHandle d) {
    ui::startList(d, "list");
    for (const std::string& name : s.names)
      ui::addList(name);
    ui::endList();
    ui::actionTile(d, "list", [&s](const ui::DclCallbackPacket& p) {
      s.chosen.clear();
      std::istringstream in(p.value);
      for (int index; in >> index;)
        s.chosen.push_back(index);
    });
  });
}

void chooseSource(FontSession& s, int kind, const std::string& folder, const std::string& dcl) {
  s.kind = kind;
  if (!folder.empty()) lastSourceFolder() = folder;
  s.folder = lastSourceFolder();
  listFolder(s, dcl);
}

void chooseListed(FontSession& s, int k, const std::string& dcl) {
  const FontEntry& e = s.entries[k];
  const std::filesystem::path found = host::editor::findFile(e.file);
  if (found.empty()) {
    print("\n" + e.file + " 폰트 파일을 찾을 수 없습니다.");
    return;
  }
  chooseSource(s, kListedFont, found.parent_path().string() + "/", dcl);
}

bool styleUsesFont(const std::string& style, const std::string& font) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  auto* rec = host::db::objectCast<host::db::TextStyleTableRecord>(
      db->peek(db->findRecord(host::db::Database::kTextStyleTable, style)));
  return rec && host::os::fileTitle(rec->fileName()) == host::os::fileTitle(font);
}

// "-style" for one font: a style of its name, no fixed height, the other answers as they stand.
void makeStyle(const FontSession& s, const std::string& name) {
  const std::string font = s.folder + name + ".shx";
  std::vector<InputToken> answers = {word("-style"), word(name), word(font), word("0")};
  for (int k = s.kind == kHostFonts ? 5 : 4; k > 0; --k)
    answers.push_back(enter());
  int rc = command(std::move(answers));
  // The host may ask one question more of a font than the original did.
  for (int k = 0; k < 3 && host::editor::Session::current().commandCalls().pending(); ++k)
    rc = command({enter()});
  if (rc == host::RTNORM && styleUsesFont(name, font))
    print("\n" + name + " 문자 유형이 생성되었습니다.");
}

}  // namespace

}  // namespace qv::util

void FontUtility() {
  using namespace qv::util;
  qv::runCommand({.banner = "\n>> Font Utility"}, [] {
    FontSession s;
    std::string text;
    if (qv::readSharedTextFile(qv::infoDataFilePath("FONT.TXT").string(), text) !=
        qv::SharedTextRead::kOk) {
      ui::alert("FONT.TXT file not found..");
      return;
    }
    s.entries = readFontList(text);
    const std::string dcl = qv::GetQuarventLocation(qv::kRoleLisp) + "/FONT.DCL";
    const int status = qv::showDclDialog(dcl, "font", nullptr, nullptr, [&](ui::DclHandle d) {
      setSourceTile(d, "font_acad", "AutoCAD Style", true);
      setSourceTile(d, "font_quar", "QUARVENT Style", true);
      ui::actionTile(d, "font_acad", [&](const ui::DclCallbackPacket&) {
        s.kind = kHostFonts;
        const std::string prefix = qv::sysString("ACADPREFIX");
        if (!prefix.empty()) chooseSource(s, kHostFonts, hostFontFolder(prefix), dcl);
      });
      ui::actionTile(d, "font_quar", [&](const ui::DclCallbackPacket&) {
        chooseSource(s, kInstallFonts, qv::GetQuarventLocation(qv::kRoleSupport) + "/", dcl);
      });
      for (int k = 0; k < 10; ++k) {
        const std::string key = "font" + std::to_string(k + 1);
        const bool listed = k < static_cast<int>(s.entries.size());
        setSourceTile(d, key.c_str(), listed ? s.entries[k].label : "", listed);
        if (listed)
          ui::actionTile(d, key, [&, k](const ui::DclCallbackPacket&) { chooseListed(s, k, dcl); });
      }
    });
    if (status != 1) return;
    for (int p : s.chosen)
      if (p >= 0 && p < static_cast<int>(s.names.size())) makeStyle(s, s.names[p]);
  });
}
