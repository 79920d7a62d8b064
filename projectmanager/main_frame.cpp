/*
 * Ties the drawing store, the list view, the project bar and the thumbnail together. The
 * constructor registers message handlers through which a folder, row or tab choice in one part
 * reaches the store and the others. OnCreate then builds the bar and the view, and sets created_
 * last. Commands enter at OnCommand, which handles bars, folders, previews and the host itself and
 * passes the rest to the view; updateCommand splits them the same way. Pending edits are committed
 * before the store changes folder or mode, and again on closing.
 */
#include "projectmanager/main_frame.h"

#include <cctype>

#include "host/ui/presenter.h"
#include "projectmanager/project_ids.h"
#include "projectmanager/project_message.h"
#include "runtime/registry_settings.h"
#include "runtime/window_position.h"

namespace qv::pm {
namespace {

// A command's place here is also its index in bars_, so the two arrays must keep the same length
// and order; barIndex counts to the same five.
constexpr int kBarCommands[5] = {CMainFrame::kToolBar, CMainFrame::kStatusBar,
                                 CMainFrame::kProjectBar, CMainFrame::kPreviewBar,
                                 CMainFrame::kMemoBar};

int barIndex(int command) {
  for (int i = 0; i < 5; ++i)
    if (kBarCommands[i] == command) return i;
  return -1;
}

// Only the file's bytes are raised to upper case, so `tag` must be given in upper case. Bytes
// shorter than the tag do not match.
bool startsNoCase(const std::string& bytes, const char* tag) {
  std::size_t i = 0;
  for (; tag[i]; ++i)
    if (i >= bytes.size() || std::toupper(static_cast<unsigned char>(bytes[i])) != tag[i])
      return false;
  return true;
}

void box(const std::string& text, int flags = host::ui::MB_OK) {
  projectMessage(text, flags);
}

void showAboutBox() {
  host::ui::Dialog about(CMainFrame::kAboutDialog, "QvProject 정보");
  about.addStatic(-1, "QvProject 버전 9.0");
  about.addStatic(-1, kBanner);
  about.addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  about.doModal();
}

}  // namespace

CMainFrame::CMainFrame(DrawingStore& store, CadWindows& windows)
    : Dialog(128, kMainTitle),
      store_(store),
      windows_(windows),
      view_(store, *this),
      bar_(store, *this) {
  recentList = [this](int, int index) { Recent().OnListSelection(index); };
  // Only one preview is kept. The assignment destroys the old view, whose destructor may clear the
  // current-view pointer, so the new view is made current after it. The answer is true even when
  // the drawing could not be loaded.
  openPreviewWindow = [this](const std::string& path) {
    preview_ = std::make_unique<COpenDwgView>();
    setCurrentPreviewView(preview_.get());
    preview_->OnOpenMessage(path);
    return true;
  };
  view_.recentRemoved = [this](int index) { Recent().RemoveItem(index); };
  view_.recentRenamed = [this](int index, const std::string& title) {
    Recent().SetItemText(index, title);
  };
  addStatic(kPathLabel, "Static");
  addEdit(kMemoEdit);
  addStatic(kNoPreviewText, kNoPreview);
  addPicture(kThumbnail).setSize(160, 120);
  thumbnail_.Create(kThumbnail, *this);

  // `w` is the address of a path string, read during the call; 0 counts as an empty path. An empty
  // path or the folder already loaded changes nothing.
  onMessage(kMsgFolderChosen, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
    const std::string path = w ? *reinterpret_cast<const std::string*>(w) : std::string();
    if (path.empty() || path == store_.Folder()) return 0;
    view_.commitPending();
    store_.LoadFolderDrawings(path);
    // The tree chooses its first folder while the frame is made, before the list has rows;
    // a folder the person chose is the one the next start opens.
    if (created_) {
      view_.RefillList();
      applicationProfile().WriteString(kSettingsSection, kWorkFolderValue, path).report();
    }
    return 0;
  });
  // In recent mode the row is also passed to the project bar's list; in work-folder mode it only
  // changes the preview.
  onMessage(kMsgListSelection, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
    updatePreview(int(w));
    if (store_.mode == DrawingStore::kRecent && recentList) recentList(kMsgListSelection, int(w));
    return 0;
  });
  onMessage(kMsgRecentSelection, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
    updatePreview(int(w));
    view_.sendMessage(kMsgRecentSelection, w, 0);
    return 0;
  });
  // Handles stored here also keep findAcadWindows from searching, since it returns at once when
  // the frame is not 0.
  onMessage(kMsgAcadWindows, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
    windows_.frame = std::int64_t(w);
    windows_.messageWindow = std::int64_t(l);
    return 0;
  });
  // Edits are committed while the mode still names the list they were made in; the refill comes
  // after the change because the rows depend on it. Any tab other than the work folder counts as
  // recent.
  onMessage(kMsgTabChanged, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
    view_.commitPending();
    store_.mode =
        int(w) == DrawingStore::kWorkFolder ? DrawingStore::kWorkFolder : DrawingStore::kRecent;
    view_.RefillList();
    showThumbnail(false);
    setItemText(kPathLabel, "");
    setItemText(kMemoEdit, "");
    return 0;
  });
}

bool CMainFrame::OnCreate() {
  host::ui::WindowPlacement stored;
  if (parseWindowPos(applicationProfile().ReadString(kSettingsSection, "WindowPos", ""), stored)) {
    // Only the normal rectangle is taken; the stored show state is not applied.
    host::ui::WindowPlacement p = placement();
    p.normal = stored.normal;
    setPlacement(p);
  }
  banner_ = kBanner;
  // The recent list is read once, with the project bar.
  bar_.OnCreate();
  view_.OnInitialUpdate();
  // Until this is set, a chosen folder loads the store but neither refills the list nor replaces
  // the saved work folder.
  created_ = true;
  showThumbnail(false);
  setItemText(kPathLabel, "");
  return true;
}

void CMainFrame::OnClose() {
  view_.commitPending();
  host::ui::WindowPlacement p = placement();
  p.flags = isZoomed() ? 2 : 0;
  applicationProfile().WriteString(kSettingsSection, "WindowPos", formatWindowPos(p)).report();
  view_.OnDestroy();
}

// A reader fault can arise inside the view's own drawing, so the view only marks itself closed
// then; it is freed here, at the next request, and the caller gets null.
COpenDwgView* CMainFrame::previewWindow() {
  if (preview_ && preview_->Closed()) preview_.reset();
  return preview_.get();
}

bool CMainFrame::isBarVisible(int command) const {
  const int i = barIndex(command);
  return i >= 0 && bars_[i];
}

bool CMainFrame::thumbnailShown() const {
  const host::ui::Control* c = control(kThumbnail);
  return c && c->visible();
}

// Exactly one of the picture and the "no preview" text is switched on.
void CMainFrame::showThumbnail(bool on) {
  show(kThumbnail, on);
  show(kNoPreviewText, !on);
}

void CMainFrame::say(const std::string& text) {
  if (view_.report) view_.report(text);
}

// An unreadable file hides the thumbnail but still puts its path in the label.
void CMainFrame::updatePreview(int index) {
  const DrawingEntry* e = store_.GetEntry(index);
  if (!e) {
    showThumbnail(false);
    return;
  }
  const std::string file = drawingFile(*e);
  std::string bytes;
  FileErrorCause cause;
  bool shown = false;
  if (ReadDrawingFile(file, bytes, cause)) {
    // A DWG of release 13 or later, or our DXF with its thumbnail.
    std::string dib;
    // A file starting with "AC" is judged as DWG alone: AC1014 goes to the thumbnail, while AC1009
    // shows none and is not tried as DXF.
    if (startsNoCase(bytes, "AC"))
      shown = startsNoCase(bytes, "AC101") && thumbnail_.setFileName(file);
    else
      shown = ReadDrawingPreview(bytes, dib) == PreviewRead::kOk && thumbnail_.setFileName(file);
  }
  showThumbnail(shown);
  // Counts the first thumbnail shown and then stays at 1.
  if (shown && sizings_ == 0) ++sizings_;
  setItemText(kPathLabel, file);
}

void CMainFrame::openSelectedPreview() {
  const int row = view_.selectedFocusedRow();
  const DrawingEntry* e = row >= 0 ? view_.currentEntry() : nullptr;
  if (!e) {
    box("can not get drawing list");
    return;
  }
  std::string bytes;
  FileErrorCause cause;
  if (!ReadDrawingFile(drawingFile(*e), bytes, cause)) {
    box("화일 열기 실패", host::ui::MB_ICONERROR);
    return;
  }
  // The thumbnail accepts AC1015, but the preview window refuses it; AC1012 and AC1014 pass on.
  if (startsNoCase(bytes, "AC1015")) {
    box("R15 형식은 지원하지 않습니다.", host::ui::MB_ICONERROR);
    return;
  }
  if (!openPreviewWindow || !openPreviewWindow(drawingFile(*e))) box("can not get Document");
}

// Bar commands toggle without a check. The others handled here ask updateCommand again, so a
// disabled command that arrives anyway does nothing.
void CMainFrame::OnCommand(int id) {
  if (const int i = barIndex(id); i >= 0) {
    bars_[i] = !bars_[i];
    return;
  }
  if (id == kPreviewWindow) {
    if (updateCommand(id).enabled) openSelectedPreview();
    return;
  }
  if (id == kNewFolder || id == kDeleteFolder) {
    if (!updateCommand(id).enabled) return;
    if (id == kNewFolder)
      bar_.Folders().OnNewFolder();
    else
      bar_.Folders().OnDeleteFolder();
    return;
  }
  if (id == CSuperGridView::kOpenInAcad) {
    if (updateCommand(id).enabled) OpenSelectedInAcad();
    return;
  }
  // Stops here so that the view does not receive it; updateCommand reports it as disabled.
  if (id == kFindAcadWindow) return;
  if (id == kAbout) {
    showAboutBox();
    return;
  }
  view_.OnCommand(id);
}

// The list is kept by hand: an id missing from it is reported as unknown even if OnCommand would
// handle it.
bool CMainFrame::hasCommand(int id) {
  // The menus' and the tool bar's commands, then those of keys alone.
  static const int kCommands[] = {
      193, 194, 214, 215, 57607, 57609, 57606, 57665, 57643, 57635, 57634, 57637, 197,
      198, 195, 196, 213, 189,   190,   191,   192,   211,   57664, 212,   210,   199,
      200, 201, 202, 203, 204,   217,   57600, 57601, 57603, 57680, 57681};
  for (int known : kCommands)
    if (known == id) return true;
  return false;
}

// For a bar the second value is its visibility, and the bar command is enabled in every mode.
CommandState CMainFrame::updateCommand(int id) const {
  if (const int i = barIndex(id); i >= 0) return {true, bars_[i]};
  switch (id) {
    case kNewFolder:
    case kDeleteFolder:
      return {store_.mode == DrawingStore::kWorkFolder, false};
    case kPreviewWindow:
      return {view_.selectedFocusedRow() >= 0, false};
    case kFindAcadWindow:
      return {false, false};
    default:
      return view_.updateCommand(id);
  }
}

}  // namespace qv::pm
