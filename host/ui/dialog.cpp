// The dialog model: building, handlers, focus, actions and modal or modeless display.
#include "host/ui/dialog.h"

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/presenter.h"

namespace host::ui {
namespace {

// Runs a dialog made of controls, without drawing any window itself: the current presenter shows
// it. The dialog owns its controls in the order they were added, which also sets Tab order and
// radio groups, and finds them by id. User actions arrive with a control's id as decimal text;
// most pass through actionTarget, which checks the control and moves the focus before the control
// acts. Notifications go to the handler set for their id and code, with built-in behaviour for OK
// and Cancel. Modal and modeless dialogs share their start but end differently.
int keyId(const std::string& key, bool& ok) {
  int id = 0;
  ok = parseInt(key, id);
  return id;
}

bool isRadio(const Control& c) {
  auto* b = dynamic_cast<const Button*>(&c);
  return b && b->style() == ButtonStyle::Radio;
}

// The bitmap's pixels when a loaded module holds it, else the bitmap named by its id.
void paintBitmap(Canvas& canvas, const Rect& r, int id) {
  // The bitmap id is also used when a file is found but readBmpFile gives no image.
  const std::filesystem::path* file = editor::resources().findBitmap(id);
  std::optional<render::Image> pixels = file ? render::readBmpFile(*file) : std::nullopt;
  if (pixels)
    canvas.image(r, *pixels);
  else
    canvas.bitmap(r, id);
}

}  // namespace

// Messages waiting for pumpPosted. The mutex guards the deque, so one thread may post while
// another waits on arrived.
struct Dialog::PostedQueue {
  struct Message {
    int number;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Message> messages;
};

// The resource module current now is remembered, because pictures are painted later, when another
// may be current. The name is the id in decimal: 105 gives "105".
Dialog::Dialog(int resourceId, std::string title)
    : resourceId_(resourceId),
      name_(std::to_string(resourceId)),
      title_(std::move(title)),
      resourceModule_(editor::currentResourceModule()),
      posted_(std::make_unique<PostedQueue>()) {}

Dialog::Dialog(std::string name, std::string title)
    : name_(std::move(name)),
      title_(std::move(title)),
      resourceModule_(editor::currentResourceModule()),
      posted_(std::make_unique<PostedQueue>()) {}

// A modeless dialog freed while still open must tell the presenter, which was handed a reference
// to it. After destroy open_ is false, so it is not told twice.
Dialog::~Dialog() {
  if (open_ && !modal_) currentPresenter().modelessClosed(*this);
}

// Takes ownership. Controls without a positive id, and later ones repeating an id, are kept in
// controls_ but cannot be found by id. The plain pointer in byId_ stays valid when controls_
// grows, as only the unique_ptr moves.
void Dialog::adopt(std::unique_ptr<Control> control) {
  control->dialog_ = this;
  if (control->id() > 0 && !byId_.count(control->id())) byId_[control->id()] = control.get();
  controls_.push_back(std::move(control));
}

StaticText& Dialog::addStatic(int id, const std::string& text) {
  return add(std::make_unique<StaticText>(id, text));
}
Edit& Dialog::addEdit(int id, const std::string& label) {
  return add(std::make_unique<Edit>(id, label));
}
RichEdit& Dialog::addRichEdit(int id, const std::string& label) {
  return add(std::make_unique<RichEdit>(id, label));
}
Button& Dialog::addButton(int id, const std::string& label, ButtonStyle style) {
  return add(std::make_unique<Button>(id, label, style));
}
Button& Dialog::addCheck(int id, const std::string& label) {
  return addButton(id, label, ButtonStyle::Check);
}
// groupStart marks the first radio of a group; radioGroup reads it to find where one group ends
// and the next begins.
Button& Dialog::addRadio(int id, const std::string& label, bool groupStart) {
  Button& b = addButton(id, label, ButtonStyle::Radio);
  b.setGroupStart(groupStart);
  return b;
}
ComboBox& Dialog::addCombo(int id, ComboStyle style, bool sorted) {
  return add(std::make_unique<ComboBox>(id, style, sorted));
}
ListBox& Dialog::addList(int id, bool sorted) {
  return add(std::make_unique<ListBox>(id, sorted));
}
ReportList& Dialog::addReport(int id) {
  return add(std::make_unique<ReportList>(id));
}
TreeControl& Dialog::addTree(int id) {
  return add(std::make_unique<TreeControl>(id));
}
TabControl& Dialog::addTab(int id) {
  return add(std::make_unique<TabControl>(id));
}
Slider& Dialog::addSlider(int id, int low, int high) {
  Slider& s = add(std::make_unique<Slider>(id));
  s.setRange(low, high);
  return s;
}
Spin& Dialog::addSpin(int id, int buddy, int low, int high) {
  Spin& s = add(std::make_unique<Spin>(id, buddy));
  s.setRange(low, high);
  return s;
}
Picture& Dialog::addPicture(int id, int bitmap) {
  return add(std::make_unique<Picture>(id, bitmap));
}

Control* Dialog::control(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void Dialog::on(int id, Notify code, NotifyHandler handler) {
  handlers_[{id, code}] = std::move(handler);
}

// Shares the map with the other overload, so setting either form replaces whatever was there for
// the same id and code.
void Dialog::on(int id, Notify code, std::function<void()> handler) {
  handlers_[{id, code}] = [h = std::move(handler)](Notification&) { h(); };
}

void Dialog::onMessage(int message, MessageHandler handler) {
  messageHandlers_[message] = std::move(handler);
}

// Runs the handler at once on the calling thread; a message without a handler gives 0.
std::intptr_t Dialog::sendMessage(int message, std::uintptr_t wParam, std::intptr_t lParam) {
  auto it = messageHandlers_.find(message);
  if (it == messageHandlers_.end()) return 0;
  MessageHandler h = it->second;  // the handler may replace itself
  return h(wParam, lParam);
}

// Only queues the message; its handler runs when pumpPosted is called. The lock is released before
// notifying, so the woken thread does not have to wait for it.
void Dialog::postMessage(int message, std::uintptr_t wParam, std::intptr_t lParam) {
  {
    std::lock_guard lock(posted_->mutex);
    posted_->messages.push_back({message, wParam, lParam});
  }
  posted_->arrived.notify_all();
}

// Waits up to timeoutMs for a message, then delivers all that are queued, in order. Zero or a
// negative time only polls. The count returned includes messages that had no handler.
int Dialog::pumpPosted(int timeoutMs) {
  std::deque<PostedQueue::Message> batch;
  {
    std::unique_lock lock(posted_->mutex);
    posted_->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0),
                              [&] { return !posted_->messages.empty(); });
    // Emptying the queue under the lock and delivering outside it lets handlers post without
    // blocking on the mutex. What they post waits for the next call.
    batch.swap(posted_->messages);
  }
  for (const auto& m : batch)
    sendMessage(m.number, m.wParam, m.lParam);
  return static_cast<int>(batch.size());
}

// A handler replaces the built-in behaviour: with one set for a click on IDOK, the dialog closes
// only if that handler sees to it. Without one, only clicks on IDOK and IDCANCEL do anything.
void Dialog::dispatch(Notification& n) {
  auto it = handlers_.find({n.id, n.code});
  if (it != handlers_.end()) {
    NotifyHandler h = it->second;  // the handler may replace itself
    h(n);
    return;
  }
  if (n.code != Notify::Clicked) return;
  if (n.id == IDOK) pressOK();
  if (n.id == IDCANCEL) pressCancel();
}

// onInit_ runs after updateData(false), so it works on controls that have already been through it.
void Dialog::initDialog() {
  updateData(false);
  if (onInit_) onInit_();
}

// Sets focus_ directly, without focusGained or notifications. It runs before initDialog, so
// onInit_ can still move the focus. 0 means nothing has it.
void Dialog::focusFirst() {
  focus_ = 0;
  for (auto& c : controls_)
    if (c->id() > 0 && c->enabled() && c->visible() && c->takesFocus()) {
      focus_ = c->id();
      return;
    }
}

// The state is reset first, so one dialog can be run again. modal_ must be set before initDialog,
// because endDialog reads it.
int Dialog::doModal() {
  ended_ = false;
  endCode_ = 0;
  open_ = true;
  modal_ = true;
  focusFirst();
  initDialog();
  // If onInit_ already ended the dialog, it is never shown. Otherwise a code given to endDialog
  // wins over the presenter's, which counts only when the presenter returns without one.
  int code = ended_ ? endCode_ : currentPresenter().runModal(*this);
  open_ = false;
  return ended_ ? endCode_ : code;
}

// For a modal dialog this only records the code, which doModal returns later. A modeless one is
// closed right here.
void Dialog::endDialog(int code) {
  ended_ = true;
  endCode_ = code;
  if (!modal_) destroy();
}

// The dialog stays open if updateData(true) fails or onOK_ returns false; onOK_ is not asked in
// the first case.
void Dialog::pressOK() {
  if (!updateData(true)) return;
  if (onOK_ && !onOK_()) return;
  endDialog(IDOK);
}

// Does not call updateData, so unfinished input cannot keep the user from cancelling.
void Dialog::pressCancel() {
  if (onCancel_ && !onCancel_()) return;
  endDialog(IDCANCEL);
}

// Returns false when already open or when its init ended it. True means it was handed to the
// presenter, not that it is still open.
bool Dialog::create() {
  if (open_) return false;
  ended_ = false;
  endCode_ = 0;
  open_ = true;
  modal_ = false;
  shown_ = true;
  focusFirst();
  initDialog();
  if (!open_) return false;  // its own init ended it: never shown
  // Made and shown. The first show's steps may close it again, its owner may even free it, so
  // nothing of it is read after.
  currentPresenter().modelessShown(*this);
  return true;
}

// open_ is cleared before the presenter is told, so a second call from there returns at once.
void Dialog::destroy() {
  if (!open_) return;
  open_ = false;
  ended_ = true;
  currentPresenter().modelessClosed(*this);
}

// Has no effect on a modal or closed dialog. Hiding one that is already hidden does nothing.
void Dialog::showWindow(bool on) {
  if (!open_ || modal_) return;
  // Shown while shown, it comes to the front: its presenter shows it again.
  if (on && shown_) return currentPresenter().modelessShown(*this);
  if (shown_ == on) return;
  shown_ = on;
  if (on)
    currentPresenter().modelessShown(*this);
  else
    currentPresenter().modelessHidden(*this);
}

void Dialog::setPlacement(const WindowPlacement& placement) {
  placement_ = placement;
  const Rect& r = placement.normal;
  // The rectangle goes out as left,top,right,bottom, for example "10,20,310,220".
  currentPresenter().windowPlaced(*this, std::to_string(r.left) + "," + std::to_string(r.top) +
                                             "," + std::to_string(r.right) + "," +
                                             std::to_string(r.bottom));
}

std::string Dialog::itemText(int id) const {
  Control* c = control(id);
  return c ? c->text() : "";
}

void Dialog::setItemText(int id, const std::string& text) {
  if (Control* c = control(id)) c->setText(text);
}

// Failure gives 0, so only ok, which may be null, tells it from a real 0.
int Dialog::itemInt(int id, bool* ok) const {
  int v = 0;
  bool good = parseInt(itemText(id), v);
  if (ok) *ok = good;
  return good ? v : 0;
}

void Dialog::setItemInt(int id, int value) {
  setItemText(id, std::to_string(value));
}

bool Dialog::isChecked(int id) const {
  auto* b = get<Button>(id);
  return b && b->checked();
}

void Dialog::setChecked(int id, bool on) {
  if (auto* b = get<Button>(id)) b->setChecked(on);
}

// Goes by id range over buttons of any style, not by radio group. A checkId outside the range
// leaves them all unchecked.
void Dialog::checkRadio(int firstId, int lastId, int checkId) {
  for (auto& c : controls_)
    if (auto* b = dynamic_cast<Button*>(c.get()); b && c->id() >= firstId && c->id() <= lastId)
      b->setChecked(c->id() == checkId);
}

// The first checked button in the order added, or 0 for none.
int Dialog::checkedRadio(int firstId, int lastId) const {
  for (auto& c : controls_)
    if (auto* b = dynamic_cast<Button*>(c.get()))
      if (c->id() >= firstId && c->id() <= lastId && b->checked()) return c->id();
  return 0;
}

void Dialog::enable(int id, bool on) {
  if (Control* c = control(id)) c->setEnabled(on);
}

void Dialog::show(int id, bool on) {
  if (Control* c = control(id)) c->setVisible(on);
}

// Returns true without notifications when the control already has the focus, and false when it
// cannot take it.
bool Dialog::setFocus(int id) {
  Control* c = control(id);
  if (!c || !c->takesFocus() || !c->enabled() || !c->visible()) return false;
  if (id == focus_) return true;
  int old = focus_;
  if (Control* leaving = control(old)) leaving->focusLost();
  // Changed before any notification goes out, so the KillFocus handler already sees the new focus.
  // The old control's focusLost comes earlier, while it still has the focus.
  focus_ = id;
  c->focusGained();
  if (old) {
    Notification kill;
    kill.id = old, kill.code = Notify::KillFocus;
    dispatch(kill);
  }
  Notification set;
  set.id = id, set.code = Notify::SetFocus;
  dispatch(set);
  return true;
}

void Dialog::setToolTip(int id, const std::string& text) {
  if (Control* c = control(id)) c->setToolTip(text);
}

std::string Dialog::toolTip(int id) const {
  Control* c = control(id);
  return c ? c->toolTip() : "";
}

// An unknown id gives a 0 by 0 canvas. Owner drawing comes before a bitmap, and a control with
// neither leaves the canvas as it was made.
Canvas Dialog::paint(int id) const {
  Control* c = control(id);
  if (!c) return Canvas(0, 0);
  // Held until the function returns, so bitmap ids are looked up in the module that was current
  // when the dialog was made.
  std::optional<editor::ResourceModuleScope> pictures;
  if (!resourceModule_.empty()) pictures.emplace(resourceModule_);
  Rect r = c->clientRect();
  Canvas canvas(r.width(), r.height());
  if (c->ownerDrawn()) {
    c->paint(canvas, DrawState{r, !c->enabled(), focus_ == id, false});
  } else if (auto* b = dynamic_cast<Button*>(c); b && b->bitmap()) {
    paintBitmap(canvas, r, b->bitmap());
  } else if (auto* p = dynamic_cast<Picture*>(c); p && p->bitmap()) {
    paintBitmap(canvas, r, p->bitmap());
  }
  return canvas;
}

// Finds the group by position: back from the button to a group start or a non-radio, then forward
// to the next one. With radios 10 (start), 11, 12 (start) and 13, asking for 11 steps back to 10
// and stops before 12, giving 10 and 11. An id that is not a radio gives an empty list.
std::vector<int> Dialog::radioGroup(int id) const {
  std::size_t at = controls_.size();
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i]->id() == id) at = i;
  if (at == controls_.size() || !isRadio(*controls_[at])) return {};
  std::size_t first = at;
  while (first > 0 && !static_cast<Button&>(*controls_[first]).groupStart() &&
         isRadio(*controls_[first - 1]))
    --first;
  std::vector<int> out;
  for (std::size_t i = first; i < controls_.size() && isRadio(*controls_[i]); ++i) {
    // The first button's own mark is skipped, or a group would end before it began.
    if (i > first && static_cast<Button&>(*controls_[i]).groupStart()) break;
    out.push_back(controls_[i]->id());
  }
  return out;
}

void Dialog::checkRadioInGroup(int id) {
  for (int other : radioGroup(id))
    setChecked(other, other == id);
}

std::vector<ControlView> Dialog::controls() const {
  // The views are built under the dialog's own resource module, as in paint.
  std::optional<editor::ResourceModuleScope> pictures;
  if (!resourceModule_.empty()) pictures.emplace(resourceModule_);
  std::vector<ControlView> out;
  for (auto& c : controls_)
    out.push_back(c->view());
  return out;
}

// Empty for a key that is not a number, an unknown control or an empty canvas.
std::string Dialog::pictureSvg(const std::string& key) const {
  bool ok = false;
  Control* c = control(keyId(key, ok));
  if (!ok || !c) return {};
  Canvas canvas = paint(c->id());
  return canvas.empty() ? std::string() : canvas.svg();
}

// The common gate for user actions: null for a bad key or a control that is missing, disabled or
// hidden. Focus moves first, so the KillFocus handler of the control being left runs before the
// action itself.
Control* Dialog::actionTarget(const std::string& key) {
  bool ok = false;
  Control* c = control(keyId(key, ok));
  if (!ok || !c || !c->enabled() || !c->visible()) return nullptr;
  if (c->takesFocus()) setFocus(c->id());
  return c;
}

bool Dialog::setValue(const std::string& key, const std::string& value) {
  Control* c = actionTarget(key);
  return c && c->userSet(value);
}

// Looks the control up directly and not through actionTarget, so asking moves no focus. A bad key
// or missing control gives an empty text.
std::string Dialog::refusal(const std::string& key, const std::string& value) const {
  bool ok = false;
  const Control* c = control(keyId(key, ok));
  return ok && c ? c->refusal(value) : std::string();
}

bool Dialog::click(const std::string& key) {
  bool ok = false;
  int id = keyId(key, ok);
  // OK and Cancel work even when the dialog has no such button. True then means the click was
  // delivered; the dialog may still refuse to close.
  if (ok && (id == IDOK || id == IDCANCEL) && !control(id)) {
    close(id);
    return true;
  }
  Control* c = actionTarget(key);
  return c && c->userClick();
}

bool Dialog::select(const std::string& key, int index) {
  Control* c = actionTarget(key);
  return c && c->userSelect(index);
}

bool Dialog::doubleClick(const std::string& key, int index) {
  Control* c = actionTarget(key);
  return c && c->userDoubleClick(index);
}

bool Dialog::editLabel(const std::string& key, int index, int column, const std::string& text) {
  Control* c = actionTarget(key);
  return c && c->userEditLabel(index, column, text);
}

bool Dialog::clickColumn(const std::string& key, int column) {
  Control* c = actionTarget(key);
  return c && c->userColumnClick(column);
}

bool Dialog::expand(const std::string& key, int index) {
  Control* c = actionTarget(key);
  return c && c->userExpand(index);
}

bool Dialog::collapse(const std::string& key, int index) {
  Control* c = actionTarget(key);
  return c && c->userCollapse(index);
}

bool Dialog::point(const std::string& key, const PointerEvent& click) {
  if (click.move) {  // a pointer passing over takes no focus
    bool ok = false;
    Control* c = control(keyId(key, ok));
    return ok && c && c->enabled() && c->visible() && c->userMove(click);
  }
  Control* c = actionTarget(key);
  return c && c->userPoint(click);
}

// The cast passes null through, so a refused target and a control that is not a report both give
// false.
bool Dialog::clickCell(const std::string& key, int row, int column, const PointerEvent& click) {
  auto* report = dynamic_cast<ReportList*>(actionTarget(key));
  return report && report->userCell(row, column, click);
}

bool Dialog::selectPath(const std::string& key, const std::string& path, std::string& why) {
  auto* tree = dynamic_cast<TreeControl*>(actionTarget(key));
  if (!tree) {
    // Also the answer when the tree is there but disabled or hidden.
    why = "no tree " + key;
    return false;
  }
  return tree->userSelectPath(path, why);
}

bool Dialog::focus(const std::string& key) {
  bool ok = false;
  int id = keyId(key, ok);
  return ok && setFocus(id);
}

// The order is rebuilt on each call, so controls enabled or hidden since are taken into account.
// If the focus is on none of them, the first gets it in either direction.
void Dialog::moveFocus(bool backwards) {
  std::vector<int> order;
  for (auto& c : controls_)
    if (c->id() > 0 && c->enabled() && c->visible() && c->takesFocus()) order.push_back(c->id());
  if (order.empty()) return;
  std::size_t at = order.size();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == focus_) at = i;
  // Adding the size before subtracting keeps the unsigned value from wrapping: going back from 0
  // among three gives (0 + 3 - 1) % 3 = 2, the last.
  std::size_t next = at == order.size() ? 0
                     : backwards        ? (at + order.size() - 1) % order.size()
                                        : (at + 1) % order.size();
  setFocus(order[next]);
}

bool Dialog::resizeWindow(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // Raised to the minimum side by side: with a minimum of 200 by 100, asking for 150 by 300 gives
  // 200 by 300, and onSize_ gets the raised values.
  width_ = std::max(width, minWidth_);
  height_ = std::max(height, minHeight_);
  minimized_ = false;
  if (onSize_) onSize_(kSizeRestored, width_, height_);
  return true;
}

bool Dialog::minimizeWindow(bool on) {
  if (on == minimized_) return false;
  minimized_ = on;
  // Minimizing reports 0 by 0 but keeps width_ and height_, so restoring reports the earlier size.
  if (onSize_) onSize_(on ? kSizeMinimized : kSizeRestored, on ? 0 : width_, on ? 0 : height_);
  return true;
}

// Offers the key to onKey_, then to the focused control, and only then gives Tab, Escape and Enter
// their dialog meaning. A control that uses Enter itself therefore keeps it from pressing a
// button.
bool Dialog::pressKey(const KeyEvent& key) {
  if (onKey_ && onKey_(focus_, key)) return true;
  Control* focused = control(focus_);
  if (focused && focused->enabled() && focused->visible() && focused->userKey(key)) return true;
  // Ctrl combinations stop here, so Ctrl+Tab does not move the focus and Ctrl+Enter does not press
  // OK.
  if (key.ctrl) return false;
  if (key.key == VK_TAB) {
    moveFocus(key.shift);
    return true;
  }
  if (key.key == VK_ESCAPE) {
    close(IDCANCEL);
    return true;
  }
  if (key.key != VK_RETURN) return false;
  // Enter presses the focused push button, else the default button, else OK.
  auto* b = dynamic_cast<Button*>(focused);
  if (!b || (b->style() != ButtonStyle::Push && b->style() != ButtonStyle::Default &&
             b->style() != ButtonStyle::Bitmap)) {
    b = nullptr;
    // There is no early exit, so if several default buttons are usable the last one added is
    // pressed.
    for (auto& c : controls_)
      if (auto* d = dynamic_cast<Button*>(c.get());
          d && d->style() == ButtonStyle::Default && d->enabled() && d->visible())
        b = d;
  }
  if (b) return b->userClick();
  close(IDOK);
  return true;
}

// Asks only the focused control, without sending it the key; a reason is prefixed with the
// control's id and a colon.
std::string Dialog::keyRefusal(const KeyEvent& key) const {
  const Control* focused = control(focus_);
  if (!focused || !focused->enabled() || !focused->visible()) return {};
  const std::string why = focused->keyRefusal(key);
  return why.empty() ? why : std::to_string(focus_) + ": " + why;
}

// OK and Cancel are sent as clicks, so handlers, updateData and the onOK_ and onCancel_ hooks have
// their say. Other codes end the dialog without asking any of them.
void Dialog::close(int code) {
  if (code != IDOK && code != IDCANCEL) {
    endDialog(code);
    return;
  }
  Notification n;
  n.id = code, n.code = Notify::Clicked;
  dispatch(n);
}

}  // namespace host::ui
