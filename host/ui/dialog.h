// A dialog: controls addressed by resource id, handlers per control and notification, data
// exchange with variables, and modal or modeless display through the current presenter.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/ui/canvas.h"
#include "host/ui/control.h"
#include "host/ui/dialog_view.h"
#include "host/ui/list_controls.h"
#include "host/ui/notification.h"
#include "host/ui/rich_edit.h"
#include "host/ui/tree_control.h"

namespace host::ui {

// The host's keep-focus query to a modeless window under the cursor: non-zero keeps the focus.
inline constexpr int WM_ACAD_KEEPFOCUS = 0x7101;

// Where a window lies: flags (2 restores to maximised), show command (1 normal, 2 minimised,
// 3 maximised), the minimised and maximised positions and the normal rectangle.
struct WindowPlacement {
  unsigned flags = 0;
  unsigned showCmd = 1;
  int minX = -1, minY = -1, maxX = -1, maxY = -1;
  Rect normal;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

class Dialog : public DialogView {
 public:
  explicit Dialog(int resourceId, std::string title = {});
  Dialog(std::string name, std::string title);
  ~Dialog() override;

  int resourceId() const { return resourceId_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // The template: controls in tab order.
  StaticText& addStatic(int id, const std::string& text);
  Edit& addEdit(int id, const std::string& label = {});
  RichEdit& addRichEdit(int id, const std::string& label = {});
  Button& addButton(int id, const std::string& label, ButtonStyle style = ButtonStyle::Push);
  Button& addCheck(int id, const std::string& label);
  Button& addRadio(int id, const std::string& label, bool groupStart = false);
  ComboBox& addCombo(int id, ComboStyle style = ComboStyle::DropDownList, bool sorted = false);
  ListBox& addList(int id, bool sorted = false);
  ReportList& addReport(int id);
  TreeControl& addTree(int id);
  TabControl& addTab(int id);
  Slider& addSlider(int id, int low, int high);
  Spin& addSpin(int id, int buddy, int low, int high);
  Picture& addPicture(int id, int bitmap = 0);
  template <class T>
  T& add(std::unique_ptr<T> control) {
    T& ref = *control;
    adopt(std::move(control));
    return ref;
  }

  Control* control(int id) const;
  template <class T>
  T* get(int id) const {
    return dynamic_cast<T*>(control(id));
  }

  // Handlers. One per control and notification; a later one replaces it.
  void on(int id, Notify code, NotifyHandler handler);
  void on(int id, Notify code, std::function<void()> handler);
  // Private window messages (WM_USER and above) that controls send to the dialog holding them;
  // sendMessage answers what the handler returns, 0 when there is none.
  using MessageHandler = std::function<std::intptr_t(std::uintptr_t wParam, std::intptr_t lParam)>;
  void onMessage(int message, MessageHandler handler);
  std::intptr_t sendMessage(int message, std::uintptr_t wParam, std::intptr_t lParam);
  // Queues a message for the dialog's handler from any thread (background work reports its
  // progress so); the handler runs on the dialog's thread when a presenter pumps the queue.
  // The work must end before the dialog goes.
  void postMessage(int message, std::uintptr_t wParam, std::intptr_t lParam);

  // Keys: the handler sees each key first, with the control that has the focus (0 none), and
  // returns true when it took it; then the focused control (typing, Space on a button), then
  // the dialog's own keys: Enter presses the focused push button or the default one (else OK),
  // Escape cancels, Tab and Shift+Tab move the focus.
  void onKey(std::function<bool(int focusId, const KeyEvent&)> handler) {
    onKey_ = std::move(handler);
  }

  // Runs after the bound variables were shown (updateData(false)).
  void onInit(std::function<void()> handler) { onInit_ = std::move(handler); }
  // OK: after the variables were saved and validated; false keeps the dialog open.
  void onOK(std::function<bool()> handler) { onOK_ = std::move(handler); }
  void onCancel(std::function<bool()> handler) { onCancel_ = std::move(handler); }

  // Data exchange: bound variables are shown by updateData(false) and saved by
  // updateData(true), which stops at the first bad value with the framework's message box,
  // puts the focus on that control and returns false.
  void bindInt(int id, int& value);
  void bindInt(int id, int& value, int min, int max);
  void bindDouble(int id, double& value);
  void bindDouble(int id, double& value, double min, double max);
  // With maxBytes, the edit takes at most so many code page 949 bytes (set when the value is
  // shown), and a longer value is refused when saved.
  void bindString(int id, std::string& value, int maxBytes = 0);
  void bindCheck(int id, bool& value);
  // A flag kept as an integer (stored settings): shown checked when not 0, saved as 1 or 0.
  void bindCheck(int id, int& value);
  void bindRadio(int firstId, int& index);  // index within the group, -1 none
  void bindIndex(int id, int& index);       // combo, list, tab, report selection
  virtual bool updateData(bool saveAndValidate);

  // Modal: init, then the presenter until it ends; the end code (IDOK, IDCANCEL, ...).
  int doModal();
  void endDialog(int code);
  void pressOK();      // what the OK button does unless a handler replaced it
  void pressCancel();  // likewise for Cancel and Escape
  // Modeless: shown beside the command line until destroyed. False when it is open already or
  // its own init ended it; true once shown, though the steps of its first show may close it.
  bool create();
  void destroy();
  bool isOpen() const { return open_; }
  // Hides or shows again an open modeless dialog (the presenter is told each time).
  void showWindow(bool on);
  bool isWindowVisible() const { return open_ && shown_; }
  // The window's placement; setting it tells the presenter (the headless host moves nothing).
  const WindowPlacement& placement() const { return placement_; }
  void setPlacement(const WindowPlacement& placement);
  bool isZoomed() const { return placement_.showCmd == 3; }
  // The window's size in pixels; the headless host draws no frame, so the outer and the client
  // size are one. setWindowSize sets it without a size message (the template's size).
  int windowWidth() const { return width_; }
  int windowHeight() const { return height_; }
  void setWindowSize(int width, int height) { width_ = width, height_ = height; }
  bool isMinimized() const { return minimized_; }
  // The smallest size the frame can be dragged or set to (0: no limit).
  void setMinTrackSize(int width, int height) { minWidth_ = width, minHeight_ = height; }
  // Size messages: the kind (SizeKind) and the new client size, after the size changed.
  void onSize(std::function<void(int kind, int width, int height)> handler) {
    onSize_ = std::move(handler);
  }
  // Answers the keep-focus query: what the WM_ACAD_KEEPFOCUS handler returns, false without one.
  bool keepsFocus() { return sendMessage(WM_ACAD_KEEPFOCUS, 0, 0) != 0; }

  // The dialog's item calls.
  std::string itemText(int id) const;
  void setItemText(int id, const std::string& text);
  int itemInt(int id, bool* ok = nullptr) const;
  void setItemInt(int id, int value);
  bool isChecked(int id) const;
  void setChecked(int id, bool on);
  void checkRadio(int firstId, int lastId, int checkId);
  int checkedRadio(int firstId, int lastId) const;  // 0 when none
  void enable(int id, bool on);
  void show(int id, bool on);
  bool setFocus(int id);  // fires KillFocus and SetFocus
  int focusId() const { return focus_; }
  void setToolTip(int id, const std::string& text);
  std::string toolTip(int id) const;
  Canvas paint(int id) const;  // an owner-drawn control's picture

  // The radios of the group holding `id`, in order.
  std::vector<int> radioGroup(int id) const;
  void checkRadioInGroup(int id);  // checks it, clears the rest of its group
  void dispatch(Notification& n);

  // DialogView
  std::string name() const override { return name_; }
  std::string title() const override { return title_; }
  std::vector<ControlView> controls() const override;
  std::string pictureSvg(const std::string& key) const override;  // owner-drawn and bitmaps
  bool setValue(const std::string& key, const std::string& value) override;
  std::string refusal(const std::string& key, const std::string& value) const override;
  bool click(const std::string& key) override;
  bool select(const std::string& key, int index) override;
  bool doubleClick(const std::string& key, int index) override;
  bool editLabel(const std::string& key, int index, int column, const std::string& text) override;
  bool clickColumn(const std::string& key, int column) override;
  bool expand(const std::string& key, int index) override;
  bool collapse(const std::string& key, int index) override;
  bool point(const std::string& key, const PointerEvent& click) override;
  bool clickCell(const std::string& key, int row, int column, const PointerEvent& click) override;
  bool selectPath(const std::string& key, const std::string& path, std::string& why) override;
  bool focus(const std::string& key) override;
  bool pressKey(const KeyEvent& key) override;
  std::string keyRefusal(const KeyEvent& key) const override;
  // A new size, kept to the minimum tracking size, then the size message; SetWindowPos of a
  // program does the same.
  bool resizeWindow(int width, int height) override;
  // The size message of a minimised window gives 0 by 0; restoring gives the size back.
  bool minimizeWindow(bool on) override;
  int pumpPosted(int timeoutMs) override;
  void close(int code) override;
  bool isEnded() const override { return ended_; }
  int endCode() const override { return endCode_; }

 protected:
  // Runs init when shown: bound variables out, then the init handler.
  virtual void initDialog();
  // The control an action by key reaches (enabled and visible), focused; null if none.
  virtual Control* actionTarget(const std::string& key);
  const std::vector<std::unique_ptr<Control>>& allControls() const { return controls_; }

 private:
  friend class PropertySheet;
  using BindingVar = std::variant<int*, double*, std::string*, bool*>;
  struct Binding {
    enum Kind { Int, Double, String, Check, IntCheck, Radio, Index } kind;
    int id;
    BindingVar var;
    bool ranged = false;
    double min = 0, max = 0;
    int maxBytes = 0;
  };
  static Binding binding(Binding::Kind kind, int id, BindingVar var, bool ranged = false,
                         double min = 0, double max = 0, int maxBytes = 0);
  void adopt(std::unique_ptr<Control> control);
  bool exchange(Binding& b, bool save);
  bool fail(int id, const std::string& message);
  void focusFirst();
  void moveFocus(bool backwards);
  struct PostedQueue;

  int resourceId_ = 0;
  std::string name_, title_;
  // The module whose resources were current when the dialog was made: its pictures are looked
  // up there whenever it is listed or drawn, after the command that made it has returned too
  // (a modeless window).
  std::string resourceModule_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<int, Control*> byId_;
  std::map<std::pair<int, Notify>, NotifyHandler> handlers_;
  std::map<int, MessageHandler> messageHandlers_;
  std::vector<Binding> bindings_;
  std::function<void()> onInit_;
  std::function<bool()> onOK_, onCancel_;
  std::function<bool(int, const KeyEvent&)> onKey_;
  int focus_ = 0;
  bool ended_ = false;
  bool open_ = false;
  bool modal_ = true;
  bool shown_ = true;
  int endCode_ = 0;
  WindowPlacement placement_;
  int width_ = 0, height_ = 0;
  int minWidth_ = 0, minHeight_ = 0;
  bool minimized_ = false;
  std::function<void(int, int, int)> onSize_;
  std::unique_ptr<PostedQueue> posted_;
};

}  // namespace host::ui
