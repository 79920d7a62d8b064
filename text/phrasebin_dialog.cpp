// Dialog 102 "Text Library": the category tree over the folders of Info/TLIB, the texts of the
// selected category, the tools that edit both, a text picked from the drawing, the settings.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "host/os/folders.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/key_event.h"
#include "runtime/host_calls.h"
#include "runtime/ini_table.h"
#include "runtime/lah_table.h"
#include "runtime/module_settings_ini.h"
#include "runtime/quarvent_location.h"
#include "runtime/text_style_helpers.h"
#include "runtime/write_failure.h"
#include "rxDatabase.h"
#include "text/phrasebin.h"
#include "text/text_list_file.h"

namespace qv::phrasebin {

using host::ui::MB_ICONERROR;
using host::ui::Notify;

namespace {

namespace fs = std::filesystem;

const char kTitle[] = "Text Library";
// Only a label: ItemPath and FullPath stop at the root, so this name never becomes part of a
// folder path.
const char kRootName[] = "분류";

// The text style has no key here; OnInit preselects the drawing's current one instead.
constexpr auto kSettingsIni = qv::iniTable("Text Library", [](auto& s, auto&& f) {
  f("BOXCHK", s.boxFlag);
  f("TEXTHEIGHT", s.textHeight);
  f("HOR_ALIGN", s.horAlign);
  f("VER_ALIGN", s.verAlign);
  f("HOR_MARGIN", s.horMargin);
  f("VER_MARGIN", s.verMargin);
  f("WORKPATH", s.workPath);
  f("WORKTEXT", s.chosenText);
});

// An entry's place in the table below is also its place in buttons_, so the two arrays must keep
// the same length.
struct PictureButton {
  int id, bitmap;
  const char* tip;
};
const PictureButton kPictureButtons[14] = {
    {CPhrasebinDlg::kAddCategory, 133, "분류 추가"},
    {CPhrasebinDlg::kRenameCategory, 137, "분류 수정"},
    {CPhrasebinDlg::kDeleteCategory, 132, "분류 삭제"},
    {CPhrasebinDlg::kAddText, 133, "목록 추가"},
    {CPhrasebinDlg::kEditText, 137, "목록 수정"},
    {CPhrasebinDlg::kDeleteText, 132, "목록 삭제"},
    {CPhrasebinDlg::kDeleteAll, 141, "목록 모두 삭제"},
    {CPhrasebinDlg::kPickText, 142, "도면 Text 추가"},
    {CPhrasebinDlg::kLeft, 131, "좌측 정렬"},
    {CPhrasebinDlg::kCentre, 138, "중앙 정렬"},
    {CPhrasebinDlg::kRight, 135, "우측 정렬"},
    {CPhrasebinDlg::kBottom, 139, "아래 정렬"},
    {CPhrasebinDlg::kMiddle, 136, "중간 정렬"},
    {CPhrasebinDlg::kTop, 140, "위쪽 정렬"},
};

int message(const std::string& text, int flags) {
  return host::ui::messageBox(text, kTitle, flags);
}

// A category name as a folder name: no separators (a name must not reach another folder).
std::string folderName(std::string name) {
  // "a\b/c" becomes "abc". A name made of separators alone comes out empty, which OnEndLabelEdit
  // treats as no new name.
  name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\\' || c == '/'; }),
             name.end());
  return name;
}

// True when the category folder's TLE.DAT holds these texts, in any order, and no other unless
// `orMore`.
bool holdsTexts(const std::string& folder, std::vector<std::string> texts, bool orMore = false) {
  std::vector<std::string> stored = qv::phrasebin::ReadTextList(folder);
  // Both copies are sorted because the comparison ignores order and std::includes needs sorted
  // ranges. Repeats count: two equal texts are not held by a file that has only one.
  std::sort(stored.begin(), stored.end());
  std::sort(texts.begin(), texts.end());
  return orMore ? std::includes(stored.begin(), stored.end(), texts.begin(), texts.end())
                : stored == texts;
}

}  // namespace

CPhrasebinDlg::CPhrasebinDlg() : Dialog(kIdd, kTitle) {
  addTree(kTree).setEditLabels(true);
  addList(kList, true);
  addEdit(CTextItemEdit::kId);
  addCombo(kStyle, host::ui::ComboStyle::DropDownList, true);
  addEdit(kHeight, "높이 ");
  addEdit(kVerMargin, "수직 여분 ");
  addEdit(kHorMargin, "수평 여분 ");
  addCheck(kBox, "그리기");
  for (int id : {kAddCategory, kRenameCategory, kDeleteCategory, kAddText, kEditText, kDeleteText,
                 kDeleteAll, kPickText})
    addButton(id, "");
  addRadio(kLeft, "", true);
  addRadio(kCentre, "");
  addRadio(kRight, "");
  addRadio(kBottom, "", true);
  addRadio(kMiddle, "");
  addRadio(kTop, "");
  addButton(host::ui::IDOK, "실행", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "닫기");

  // First: the box is taken even when a number after it is refused.
  bindCheck(kBox, boxFlag);
  bindDouble(kHeight, textHeight);
  bindDouble(kVerMargin, verMargin);
  bindDouble(kHorMargin, horMargin);
  // Each group stores the position of its chosen button, so the order in which the radios were
  // added above fixes the meaning of 0, 1 and 2.
  bindRadio(kLeft, horAlign);
  bindRadio(kBottom, verAlign);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  onCancel([this] { return OnCancel(); });
  on(kTree, Notify::SelChanged, [this] { OnSelChanged(); });
  on(kTree, Notify::BeginLabelEdit, [this](host::ui::Notification& n) { OnBeginLabelEdit(n); });
  on(kTree, Notify::EndLabelEdit, [this](host::ui::Notification& n) { OnEndLabelEdit(n); });
  on(kAddCategory, Notify::Clicked, [this] { OnAddCategory(); });
  on(kRenameCategory, Notify::Clicked, [this] { OnRenameCategory(); });
  on(kDeleteCategory, Notify::Clicked, [this] { OnDeleteCategory(); });
  on(kAddText, Notify::Clicked, [this] { OnAddText(); });
  on(kEditText, Notify::Clicked, [this] { OnEditText(); });
  on(kDeleteText, Notify::Clicked, [this] { OnDeleteText(); });
  on(kDeleteAll, Notify::Clicked, [this] { OnDeleteAll(); });
  on(kPickText, Notify::Clicked, [this] { OnPickText(); });
  // Keys go to the in-place editor only while its edit has the focus and Ctrl is up, so there
  // Enter and Escape end the edit of one text; elsewhere they keep their meaning for the dialog.
  onKey([this](int focus, const host::ui::KeyEvent& key) {
    return focus == CTextItemEdit::kId && !key.ctrl && textList_.OnEditorKey(key.key);
  });

  rootFolder = (fs::path(qv::GetQuarventLocation(8)) / "TLIB").string();
  // The settings are in the members before the dialog opens, and OnInit uses workPath and
  // chosenText to restore the last selection.
  LoadSettings();
}

void CPhrasebinDlg::LoadSettings() {
  kSettingsIni.load(*this, qv::ModuleSettingsIni());
  // Choices out of range read as the first.
  if (horAlign < 0 || horAlign > 2) horAlign = 0;
  // The check matters beyond the radio buttons: placeText uses verAlign as an index into a table
  // of three.
  if (verAlign < 0 || verAlign > 2) verAlign = 0;
}

void CPhrasebinDlg::SaveSettings() const {
  kSettingsIni.save(*this, qv::ModuleSettingsIni());
}

int CPhrasebinDlg::DoModal() {
  const int code = doModal();
  // Closed past both buttons (a presenter that gave up): the list is still written.
  if (textList_.Editor()) textList_.OnEditorKillFocus();
  // After OK or Cancel listItem_ is already 0 and this is skipped. It can no longer keep the
  // dialog open, so a failure is only reported.
  if (listItem_ && Tree().exists(listItem_) && !WriteList(listItem_))
    message(NotSavedText(listItem_), MB_ICONERROR);
  listItem_ = 0;
  return code;
}

void CPhrasebinDlg::OnInit() {
  for (const PictureButton& b : kPictureButtons) {
    // The entry's address less the start of the table gives its index, hence the loop by
    // reference.
    CBButton& button = buttons_[&b - kPictureButtons];
    button.AttachWithBitmap(b.id, *this, b.bitmap, false);
    button.SetToolTip(b.tip);
  }
  textList_.SubclassItem(kList, *this);
  // Must be set apart from the checks in OnAddText and OnPickText, which cover only texts added
  // without the editor.
  textList_.m_bAllowDuplicates = false;
  BuildTree();

  auto& styles = *get<host::ui::ComboBox>(kStyle);
  AddTextStyleNames(styles);
  const std::string current = qv::sysString("TEXTSTYLE");
  if (!current.empty()) styles.selectString(-1, current);

  // The category comes first, because selecting it fills the list in which the last chosen text is
  // then looked for.
  SelectWorkPath();
  if (!chosenText.empty() && List().count() > 0) List().selectString(-1, chosenText);
}

void CPhrasebinDlg::BuildTree() {
  host::ui::TreeControl& tree = Tree();
  // Cleared before the items go, so that OnSelChanged does not write the shown list under an item
  // that no longer exists.
  listItem_ = 0;
  tree.deleteAllItems();
  root_ = tree.insertItem(kRootName);
  tree.selectItem(root_);
  // Called directly after selectItem so as not to depend on a notification; should one arrive as
  // well, the second call finds the same category and returns.
  OnSelChanged();
  Fill(root_, rootFolder);
  tree.expand(root_);
}

// Adds one tree item for each folder below `folder`, at every depth. A folder that cannot be read
// just gets no children, as the error code ends the loop without throwing.
void CPhrasebinDlg::Fill(int item, const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Links are not followed: a link back up the tree would never end.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      names.push_back(it->path().filename().string());
  }
  // The names are gathered first, so the directory iterator is gone before the recursion and deep
  // trees do not hold one open per level.
  for (const std::string& name : names) {
    const int child = Tree().insertSortedItem(name, item);
    Fill(child, (fs::path(folder) / name).string());
  }
}

// Walks from the item up to the root and puts each name in front: for b inside a, the path grows
// from "b\" to "a\b\" and loses its last separator at the end. The root gives an empty string.
std::string CPhrasebinDlg::ItemPath(int item) const {
  std::string path;
  for (int at = item; at && at != root_; at = Tree().parent(at)) {
    std::string name = Tree().itemText(at);
    if (name.empty() || name.back() != '\\') name += '\\';
    path = name + path;
  }
  if (!path.empty()) path.pop_back();
  return path;
}

std::string CPhrasebinDlg::FullPath(int item) const {
  fs::path path(rootFolder);
  std::vector<std::string> names;
  for (int at = item; at && at != root_; at = Tree().parent(at))
    names.push_back(Tree().itemText(at));
  // The names were collected from the item upwards, so they are appended in reverse to start at
  // the root folder.
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    path /= *it;
  return path.string();
}

void CPhrasebinDlg::SelectWorkPath() {
  std::string rest = workPath;
  if (rest.empty()) return;
  // A closing separator lets the loop treat each name alike: "a\b" becomes "a\b\" and is cut into
  // "a" and then "b".
  if (rest.back() != '\\') rest += '\\';
  // A leading separator would give an empty first name that matches no child; a path of "\" alone
  // becomes empty and selects the root.
  if (rest.front() == '\\') rest.erase(0, 1);
  host::ui::TreeControl& tree = Tree();
  int at = root_;
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\\');
    const std::string name = rest.substr(0, cut);
    rest.erase(0, cut + 1);
    int found = 0;
    for (int child : tree.children(at))
      if (sameText(tree.itemText(child), name)) {
        found = child;
        break;
      }
    if (!found) return;  // the root stays selected
    at = found;
  }
  // Only the folders above the target are opened, which is enough to show it.
  for (int up = tree.parent(at); up; up = tree.parent(up))
    tree.expand(up);
  tree.selectItem(at);
  OnSelChanged();
}

// Adds to whatever the list box holds, so the caller empties it first, as OnSelChanged does.
void CPhrasebinDlg::ReadList(int item) {
  std::string note;
  for (const std::string& text : qv::phrasebin::ReadTextList(FullPath(item), &note))
    List().addString(text);
  // A file that did not read as it claims is written again even when the texts stay.
  listAsRead_.reset();
  if (note.empty()) {
    // The copy is taken from the list box and not from the file, because the box sorts its items
    // and WriteList compares in the box's order.
    listAsRead_.emplace();
    for (int i = 0; i < List().count(); ++i)
      listAsRead_->push_back(List().itemText(i));
  } else {
    // Said in the dialog, where the person is reading, not on the command line behind it.
    message(note, host::ui::MB_OK | host::ui::MB_ICONWARNING);
  }
  if (List().count() > 0) List().setCurSel(0);
}

// Succeeds in three ways: the list is unchanged and the file still holds its texts, the write
// works, or the write fails but the file has exactly these texts already. If A and B were read and
// another session added C, an untouched list leaves all three in the file.
bool CPhrasebinDlg::WriteList(int item) {
  std::vector<std::string> texts;
  for (int i = 0; i < List().count(); ++i)
    texts.push_back(List().itemText(i));
  const std::string folder = FullPath(item);
  // A list left as it was read keeps its file, the order stored in it and what another session
  // added since, while the file still holds these texts.
  if (item == listItem_ && listAsRead_ && texts == *listAsRead_ && holdsTexts(folder, texts, true))
    return true;
  std::string failure;
  if (qv::phrasebin::WriteTextList(folder, texts, &failure)) {
    // The texts just written become the new state to compare with, so the next call without a
    // change writes nothing.
    if (item == listItem_) listAsRead_ = texts;
    return true;
  }
  // Nothing is lost when the file already holds these texts (a folder that takes no writes).
  if (holdsTexts(folder, texts)) return true;
  // Kept because the callers build their message from it through NotSavedText after this returns.
  writeFailure_ = failure;
  qv::reportWriteFailure(failure);
  return false;
}

std::string CPhrasebinDlg::NotSavedText(int item) const {
  // ItemPath is empty for the root, so its label is shown instead.
  const std::string name = item == root_ ? kRootName : ItemPath(item);
  return "[" + name + "] 분류의 목록을 저장하지 못했습니다." +
         (writeFailure_.empty() ? std::string() : "\n" + writeFailure_);
}

bool CPhrasebinDlg::WriteListToClose() {
  // An open in-place edit is ended first, so that the text being typed is part of the list that is
  // written.
  if (textList_.Editor()) textList_.OnEditorKillFocus();
  if (listItem_ && Tree().exists(listItem_) && !WriteList(listItem_) &&
      message(NotSavedText(listItem_) + "\n\n저장하지 않고 닫으시겠습니까?",
              host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) != host::ui::IDYES)
    return false;
  // Tells DoModal that the list is settled. Otherwise it would write once more, and report again a
  // loss the user has just accepted.
  listItem_ = 0;
  return true;
}

// Moves the list from one category to another: the old texts are written while the box still holds
// them, then the box is emptied and the new category's file is read.
void CPhrasebinDlg::OnSelChanged() {
  host::ui::TreeControl& tree = Tree();
  const int now = tree.selected();
  if (now && now == listItem_) return;  // the same category again: nothing changes
  if (listItem_ && tree.exists(listItem_) && !WriteList(listItem_)) {
    // The texts that could not be written stay on screen with their category.
    message(NotSavedText(listItem_), MB_ICONERROR);
    // The selection goes back to the category whose texts are shown; a notification caused by this
    // ends at the comparison above.
    tree.selectItem(listItem_);
    return;
  }
  List().resetContent();
  listItem_ = 0;
  // While a category's name is edited its list is not read, nor written over its file.
  if (categoryEdit == 2 || !now) return;
  listItem_ = now;
  ReadList(now);
}

void CPhrasebinDlg::OnBeginLabelEdit(host::ui::Notification& n) {
  if (n.item == root_) {
    // The root stands for the library folder itself, so its label cannot be edited.
    n.refuse = true;
    categoryEdit = 0;
    return;
  }
  editing_ = n.item;
  categoryEdit = 2;
}

void CPhrasebinDlg::OnEndLabelEdit(host::ui::Notification& n) {
  n.refuse = true;  // the item takes its name here, only when its folder took it
  const int item = n.item;
  // Separators go first and blanks after, so that blanks laid bare by a removed separator are
  // trimmed as well.
  const std::string name = qv::trimBlanks(folderName(n.text));
  host::ui::TreeControl& tree = Tree();
  if (n.noText || name.empty() || item == root_) {
    categoryEdit = 0;
  } else {
    // Siblings are compared without regard to case, while the item itself is skipped, so changing
    // "abc" to "ABC" is allowed.
    const int parent = tree.parent(item);
    for (int sibling : tree.children(parent))
      if (sibling != item && sameText(tree.itemText(sibling), name)) {
        message("같은 이름의 폴더가 존재합니다.", MB_ICONERROR);
        return;  // the edit starts again
      }
    // The path is built from the labels, so it has to be taken before the item is renamed. Paths
    // of the categories below need no update, as they are put together from the labels at each
    // use.
    const fs::path from = FullPath(item);
    if (host::os::renameFolder(from, from.parent_path() / name)) tree.setItemText(item, name);
    categoryEdit = 0;
  }
  editing_ = 0;
  // A selection change during the edit leaves listItem_ at 0 and the list empty; with the edit
  // over, that category is read now.
  if (!listItem_ && tree.selected()) OnSelChanged();
}

void CPhrasebinDlg::OnAddCategory() {
  host::ui::TreeControl& tree = Tree();
  const int parent = tree.selected();
  if (!parent) return;
  // The name is tested against the labels under the same parent: if "새 폴더" is there, "새 폴더 (2)" is
  // tried next.
  const std::string name = qv::phrasebin::freeName("새 폴더", [&](const std::string& candidate) {
    for (int child : tree.children(parent))
      if (sameText(tree.itemText(child), candidate)) return true;
    return false;
  });
  // The folder is made before the tree item, so a failure leaves no category without a folder.
  if (!host::os::createFolder(fs::path(FullPath(parent)) / name)) {
    message("폴더 생성이 되지 않았습니다.", host::ui::MB_ICONWARNING);
    return;
  }
  const int item = tree.insertSortedItem(name, parent);
  tree.expand(parent);
  tree.selectItem(item);
  // Has to come before categoryEdit is set to 2, because during a name edit OnSelChanged would
  // empty the list without taking up the new category.
  OnSelChanged();
  editing_ = item;
  categoryEdit = 2;
}

void CPhrasebinDlg::OnRenameCategory() {
  const int item = Tree().selected();
  if (!item || item == root_) {
    categoryEdit = 0;
    return;
  }
  editing_ = item;
  categoryEdit = 2;
}

void CPhrasebinDlg::OnDeleteCategory() {
  host::ui::TreeControl& tree = Tree();
  const int item = tree.selected();
  if (!item) return;
  if (item == root_) {
    message("분류 폴더는 삭제할 수 없습니다.", MB_ICONERROR);
    return;
  }
  const std::string ask =
      tree.itemText(item) + " 폴더를 삭제하시겠습니까?\n(주의:폴더내부의 모든 내용 삭제)";
  if (message(ask, host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) != host::ui::IDYES) return;
  // The tree is touched only once the folder is gone; if the deletion fails, the item and its list
  // stay.
  if (!host::os::deleteFolderTree(FullPath(item))) {
    message("폴더의 내용을 전부 삭제하지 못했습니다.", MB_ICONERROR);
    return;
  }
  // Asked for while the item still exists, to have a category to select afterwards.
  const int parent = tree.parent(item);
  listItem_ = 0;  // its list went with its folder
  tree.deleteItem(item);
  // With listItem_ at 0, the call below skips writing and goes straight to reading the parent's
  // texts.
  tree.selectItem(parent);
  OnSelChanged();
}

// Puts in a placeholder with a free name and opens the editor on it. The file is not touched here:
// the tools change only the list box, which is written when the category changes or the dialog
// closes.
void CPhrasebinDlg::OnAddText() {
  host::ui::ListBox& list = List();
  const std::string name = qv::phrasebin::freeName("새 이름", [&](const std::string& candidate) {
    for (int i = 0; i < list.count(); ++i)
      if (sameText(list.itemText(i), candidate)) return true;
    return false;
  });
  const int index = list.addString(name);
  // The list is sorted, so the new text may land anywhere; the index returned by addString is the
  // one to select and edit.
  list.setCurSel(index);
  textList_.EditItem(index);
}

void CPhrasebinDlg::OnEditText() {
  if (List().curSel() >= 0) textList_.EditItem(List().curSel());
}

void CPhrasebinDlg::OnDeleteText() {
  host::ui::ListBox& list = List();
  const int index = list.curSel();
  if (index < 0) return;
  list.deleteString(index);
  // The selection moves to the text above: after deleting index 3 it is 2, and after deleting
  // index 0 it is the new first one.
  if (list.count() > 0) list.setCurSel(index > 0 ? index - 1 : 0);
}

void CPhrasebinDlg::OnDeleteAll() {
  if (List().count() == 0) return;
  if (message("목록을 다 지우시겠습니까?", host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) ==
      host::ui::IDYES)
    List().resetContent();
}

namespace {

// A text picked from the drawing, opened for write so that a locked layer's cannot be had;
// empty when none was given.
std::string pickDrawingText() {
  host::db::Database* db = rxWorkingDatabase();
  for (;;) {
    host::db::ObjectId id;
    host::geom::Point3d at;
    const int rc = host::editor::entSel("\n문자 선택: ", id, at);
    if (rc != host::RTNORM) {
      // ERRNO 7 marks a pick that hit nothing, which sets it apart from other errors; those end
      // the picking, as do Enter and a cancel.
      if (rc == host::RTERROR && qv::sysInt("ERRNO") == 7) continue;  // missed: again
      return {};
    }
    if (id.isNull() || !db) {
      qv::print("\n<*ERROR*> : ObjectID를 획득하지 못했습니다.");
      return {};
    }
    host::db::Entity* entity = nullptr;
    if (db->open(entity, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) {
      qv::print("\n<*ERROR*> : Entity를 획득하지 못했습니다.");
      return {};
    }
    std::string text;
    bool found = true;
    if (const auto* t = dynamic_cast<const host::db::Text*>(entity)) {
      text = t->textString();
    } else if (const auto* m = dynamic_cast<const host::db::MText*>(entity)) {
      qv::print("\n<*INFOMATION*> MText의 특수 코드들은 삭제되었습니다.");
      // The contents are copied out here because the entity is closed before the text is returned.
      text = qv::phrasebin::stripMTextCodes(m->contents());
    } else {
      // Any other kind of entity is closed and the prompt comes again.
      found = false;
    }
    entity->close();
    if (found) return text;
  }
}

}  // namespace

void CPhrasebinDlg::OnPickText() {
  TakeValues();
  const std::string text = pickDrawingText();
  // Covers both a cancelled pick and a text without contents, so no empty line enters the list.
  if (text.empty()) return;
  host::ui::ListBox& list = List();
  // addString does not pass through the in-place editor and its check for duplicates, so the
  // comparison is made here, ignoring case.
  for (int i = 0; i < list.count(); ++i)
    if (sameText(list.itemText(i), text)) {
      message("이미 등록되어 있습니다.", host::ui::MB_ICONINFORMATION);
      return;
    }
  list.addString(text);
}

void CPhrasebinDlg::TakeValues() {
  updateData(true);
  const auto& styles = *get<host::ui::ComboBox>(kStyle);
  // The combo has no binding, so its text is read by hand, with "STANDARD" standing in when
  // nothing is selected.
  styleName = styles.curSel() >= 0 ? styles.itemText(styles.curSel()) : "STANDARD";
}

bool CPhrasebinDlg::OnOK() {
  // Enter during a category's name edit ends that edit and leaves the dialog open.
  if (categoryEdit == 2) {
    EndCategoryEdit();
    return false;
  }
  // Enter pressed in another field also arrives here; only with the focus on the button itself
  // does the dialog run.
  if (focusId() != host::ui::IDOK) return false;
  TakeValues();
  const int index = List().curSel();
  if (index < 0) {
    message("입력할 문자를 선택해 주십시요.", MB_ICONERROR);
    return false;
  }
  // Comes before the settings are saved, so a user who chooses to stay because the list was not
  // written leaves them unchanged.
  if (!WriteListToClose()) return false;
  chosenText = List().itemText(index);
  // Stored relative to the root, in the form that SelectWorkPath takes apart when the dialog opens
  // next.
  workPath = ItemPath(Tree().selected());
  SaveSettings();
  return true;
}

bool CPhrasebinDlg::OnCancel() {
  // Escape during a name edit ends only the edit, while a click on the cancel button, which then
  // has the focus, closes the dialog even in the middle of one.
  if (focusId() == host::ui::IDCANCEL || categoryEdit != 2) return WriteListToClose();
  EndCategoryEdit();
  return false;
}

void CPhrasebinDlg::EndCategoryEdit() {
  setFocus(kTree);  // ends the edit with the name as it stands
  // Reset after the focus change, since OnEndLabelEdit can leave it at 2 for a duplicate name, and
  // before OnSelChanged, which reads no list while it is 2.
  categoryEdit = 0;
  editing_ = 0;
  if (!listItem_ && Tree().selected()) OnSelChanged();
}

}  // namespace qv::phrasebin
