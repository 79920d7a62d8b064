// CMainFrame: the project manager's main window as a model: its five bars and their commands,
// the preview and memo bars, the switchboard of the parts' private messages and the window's
// placement kept in the profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/ui/dialog.h"
#include "projectmanager/drawing_list_view.h"
#include "projectmanager/drawing_store.h"
#include "projectmanager/dwg_thumbnail.h"
#include "projectmanager/open_dwg_view.h"
#include "projectmanager/project_bar.h"

namespace qv::pm {

// The two windows of the CAD side: its frame and the link's message window (0 none).
struct CadWindows {
  std::int64_t frame = 0;
  std::int64_t messageWindow = 0;
};

class CMainFrame : public host::ui::Dialog {
 public:
  enum Command : int {
    kToolBar = 189,
    kStatusBar = 190,
    kProjectBar = 191,
    kPreviewBar = 192,
    kMemoBar = 211,
    kNewFolder = 214,
    kDeleteFolder = 215,
    kPreviewWindow = 217,
    kFindAcadWindow = 212,
    kAbout = 57664,
  };
  // The about box (dialog 100).
  static constexpr int kAboutDialog = 100;

  CMainFrame(DrawingStore& store, CadWindows& windows);

  // Placement from the profile, then the bars; the view's first update.
  bool OnCreate();
  // The close command: pending edits written, the placement and the columns saved.
  void OnClose();

  void OnCommand(int id);
  // Command 194: the selected drawing handed to the host, or a host started with it.
  void OpenSelectedInAcad();
  // The drawing reached a host: the program ends.
  bool Ended() const { return ended_; }
  CommandState updateCommand(int id) const;
  // True for the commands of the window's menus, tool bar and keys.
  static bool hasCommand(int id);
  bool isBarVisible(int command) const;

  CSuperGridView& View() { return view_; }
  CDwgThumbnail& Thumbnail() { return thumbnail_; }
  CRecentDrawingList& Recent() { return bar_.Recent(); }
  CProjectBar& projectBar() { return bar_; }
  bool thumbnailShown() const;
  const std::string& Banner() const { return banner_; }
  // Where the recent list of the project bar takes message 1126 (none until that bar is
  // there), and where a preview window opens for a path (none: no document).
  std::function<void(int message, int index)> recentList;
  std::function<bool(const std::string& path)> openPreviewWindow;
  // The preview window opened last; none before, or once a reader fault closed it.
  COpenDwgView* previewWindow();
  // How many times the thumbnail was sized to its bar (the first update sizes it).
  int thumbnailSizings() const { return sizings_; }

 private:
  // A line for the person without a box, where the view tells its refusals.
  void say(const std::string& text);
  void updatePreview(int index);
  void showThumbnail(bool on);
  void openSelectedPreview();

  DrawingStore& store_;
  CadWindows& windows_;
  CSuperGridView view_;
  CProjectBar bar_;
  std::unique_ptr<COpenDwgView> preview_;
  CDwgThumbnail thumbnail_;
  std::string banner_;
  bool bars_[5] = {true, true, true, true, true};
  int sizings_ = 0;
  bool created_ = false;
  bool ended_ = false;
};

}  // namespace qv::pm
