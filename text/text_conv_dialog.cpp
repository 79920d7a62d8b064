// The modeless dialog 129 "Text Style Convert": the text styles with their fonts and Hangul
// codes, new fonts chosen for selected rows, and Convert, which changes the styles and
// re-encodes their texts.
#include <algorithm>
#include <cctype>

#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/db/text_style_table_record.h"
#include "host/db/true_type_font.h"
#include "host/ui/key_event.h"
#include "runtime/host_calls.h"
#include "runtime/system_colors.h"
#include "runtime/text_style_helpers.h"
#include "rxDatabase.h"
#include "text/hangul_code.h"
#include "text/textconv.h"

namespace qv::textconv {

namespace {

// The cast matters: std::tolower is undefined for a negative char, which a byte of a Hangul name
// can be.
std::string lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A font file name as listed: lower case, with ".shx" when it has no extension.
std::string shapeName(const std::string& file) {
  std::string name = lower(file);
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, the start of the name.
  // Starting after the folder keeps a dot in it from counting as an extension: "c:/v1.0/romans"
  // still gets ".shx".
  const std::size_t base = name.find_last_of("/\\") + 1;
  if (!name.empty() && name.find('.', base) == std::string::npos) name += ".shx";
  return name;
}

// Found in a combo when an item begins with the name, ignoring case; an empty name never is.
bool listed(const host::ui::ComboBox* combo, const std::string& name) {
  return combo && !name.empty() && combo->findString(-1, name) >= 0;
}

}  // namespace

// Goes by the name alone: whatever lacks ".shx" counts as TrueType. That includes an empty name,
// so callers test for empty first.
bool isTrueTypeFont(const std::string& font) {
  return lower(font).find(".shx") == std::string::npos;
}

// Writes the chosen fonts into the style's record. False means that the style could not be found
// or opened; true also covers a style whose fonts already matched, so it does not prove a change.
bool ApplyStyleFonts(TextStyleEntry& entry) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return false;
  const host::db::ObjectId id = db->findRecord(host::db::Database::kTextStyleTable, entry.name);
  host::db::TextStyleTableRecord* style = nullptr;
  if (id.isNull() || db->open(style, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
    return false;
  entry.styleId = id;
  bool fontChanged = false, bigFontChanged = false;
  // Compared without case, so choosing the font the style already has changes nothing and prints
  // nothing.
  if (!entry.newFont.empty() && lower(entry.newFont) != lower(entry.font)) {
    fontChanged = true;
    // The old face and file both go first. Otherwise a style moving from TrueType to an SHX font
    // would keep its face, since the SHX branch below sets only the file name.
    setTrueTypeFont(*style, {});
    style->setFileName("");
    if (isTrueTypeFont(entry.newFont)) {
      // The face's file as the font, the face beside it; the list shows the face.
      setTrueTypeFace(*style, entry.newFont);
      style->setBigFontFileName("");
      // Clearing the choice also keeps the big font step below from giving this TrueType style a
      // big font again.
      entry.newBigFont.clear();
    } else {
      style->setFileName(entry.newFont);
    }
  }
  if (!entry.newBigFont.empty() && lower(entry.newBigFont) != lower(entry.bigFont)) {
    bigFontChanged = true;
    style->setBigFontFileName(entry.newBigFont);
  }
  // The record is closed before anything is printed and before OnConvert goes on to the texts of
  // this style.
  style->close();
  if (fontChanged)
    print("\n>> Text style " + entry.name + "변환 : " + entry.font + "->" + entry.newFont);
  if (bigFontChanged)
    print("\n>> Text style " + entry.name + "변환 : " + entry.bigFont + "->" + entry.newBigFont);
  return true;
}

CTextConvDlg::CTextConvDlg() : Dialog(kIdd, "Text Style Convert") {
  addReport(kList).setSize(500, 200);
  addStatic(kEmpty, "변환할 텍스트가 없습니다..........");
  addCombo(kFont, host::ui::ComboStyle::DropDownList, true);
  addCombo(kBigFont, host::ui::ComboStyle::DropDownList, true);
  addCheck(kAllStyles, "모든 스타일 올리기");
  addCheck(kRename, "쿼벤트 기준 스타일 이름으로 변경.");
  addButton(kConvert, "Convert");
  addButton(host::ui::IDOK, "Exit", host::ui::ButtonStyle::Default);

  onInit([this] { OnInit(); });
  on(kList, host::ui::Notify::SelChanged, [this] { OnRowPicked(); });
  on(kConvert, host::ui::Notify::Clicked, [this] { OnConvert(); });
  on(kAllStyles, host::ui::Notify::Clicked, [this] { BuildStyleList(isChecked(kAllStyles)); });
  on(kRename, host::ui::Notify::Clicked, [this] { renameStyles = isChecked(kRename); });
  // The chosen name arrives as a char pointer in the message's second value; zero is taken as an
  // empty name.
  onMessage(qv::kMsgBigFontChosen, [this](std::uintptr_t, std::intptr_t text) {
    OnBigFontChosen(text ? reinterpret_cast<const char*>(text) : "");
    return 0;
  });
  onMessage(qv::kMsgFontChosen, [this](std::uintptr_t, std::intptr_t text) {
    OnFontChosen(text ? reinterpret_cast<const char*>(text) : "");
    return 0;
  });
  // The host's keep-focus query, as either generation of the host asks it.
  onMessage(1001, [](std::uintptr_t, std::intptr_t) { return 1; });
  onMessage(host::ui::WM_ACAD_KEEPFOCUS, [](std::uintptr_t, std::intptr_t) { return 1; });
  // Exit and the close box close; Escape only hides until the next TextConv.
  onOK([this] {
    Close();
    return false;
  });
  onCancel([this] {
    Close();
    return false;
  });
  // Escape is handled here without Close, which would clear entries_. The rows and the fonts
  // chosen so far are therefore still there when TextConv shows the window again. Other keys go to
  // OnListKey only while the list has the focus.
  onKey([this](int focus, const host::ui::KeyEvent& key) {
    if (key.key == host::ui::VK_ESCAPE) {
      showWindow(false);
      return true;
    }
    return focus == kList && OnListKey(key);
  });
}

// The combos have to be filled before BuildStyleList runs, since it looks each style's fonts up in
// them to decide which styles to list.
void CTextConvDlg::OnInit() {
  fontCombo_.SubclassItem(kFont, *this);
  bigFontCombo_.SubclassItem(kBigFont, *this);
  fontCombo_.FillFonts("", kBigFont, *this);
  bigFontCombo_.SelectFont("", this);
  list_.SubclassItem(kList, *this);
  list_.SetStateImageWidth(1);  // bitmap 130: one pixel wide, the rows 16 high
  list_.SetFullRowSelect(true);
  host::ui::ReportList& report = *list_.Window();
  // Columns already there are removed, so that the indexes 0 to 3 used here are the ones WriteRow
  // fills.
  while (report.columnCount() > 0)
    report.deleteColumn(0);
  report.insertColumn(0, "Style", 70);
  report.insertColumn(1, "UniFont", 140);
  report.insertColumn(2, "BigFont", 140);
  report.insertColumn(3, "한글코드", 150);
  setChecked(kRename, renameStyles != 0);
  BuildStyleList(false);
}

// Rebuilds the entries from the drawing, which drops fonts chosen but not yet converted. With
// `all` false, only styles with a font or big font missing from the combos are kept.
void CTextConvDlg::BuildStyleList(bool all) {
  entries_.clear();
  host::db::Database* db = rxWorkingDatabase();
  // Without a database the table is null, the loop below runs over an empty vector, and ShowRows
  // displays the empty state.
  const auto* table =
      db ? host::db::objectCast<host::db::SymbolTable>(db->peek(db->textStyleTableId())) : nullptr;
  const auto* fonts = get<host::ui::ComboBox>(kFont);
  const auto* bigFonts = get<host::ui::ComboBox>(kBigFont);
  for (host::db::ObjectId id : table ? table->records() : std::vector<host::db::ObjectId>{}) {
    const auto* style = host::db::objectCast<host::db::TextStyleTableRecord>(db->peek(id));
    // Records without a name are passed over, such as those a drawing keeps for shape files;
    // ApplyStyleFonts finds a style by its name.
    if (!style || id.isErased() || style->name().empty()) continue;
    TextStyleEntry entry;
    entry.name = style->name();
    host::db::TrueTypeFont face;
    entry.font = host::db::trueTypeFontOf(*style, face) ? face.face : shapeName(style->fileName());
    entry.bigFont = shapeName(style->bigFontFileName());
    // A style with a listed font and no big font is left out. If it has a big font, that must be
    // listed too, or the style stays in.
    if (!all && listed(fonts, entry.font) &&
        (entry.bigFont.empty() || listed(bigFonts, entry.bigFont)))
      continue;
    // -1 stands for a style without a big font. It differs from 0, the code OnConvert reports as
    // unknown and skips.
    entry.code = entry.bigFont.empty() ? -1 : qv::textconv::FindHangulCodeOfBigFont(entry.bigFont);
    entry.textHeight = style->textSize();
    entry.widthFactor = style->widthFactor();
    // Sorted by name without case; an equal name goes after the others.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                                     [](const TextStyleEntry& a, const TextStyleEntry& b) {
                                       return lower(a.name) < lower(b.name);
                                     });
    entries_.insert(at, std::move(entry));
  }
  ShowRows();
}

// Row n shows entries_[n]. The handlers index entries_ by row number, so any change to the order
// or number of entries must be followed by this call.
void CTextConvDlg::ShowRows() {
  host::ui::ReportList& report = *list_.Window();
  report.deleteAllItems();
  const bool empty = entries_.empty();
  enable(kConvert, !empty);
  show(kEmpty, empty);
  show(kList, !empty);
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    report.insertItem(static_cast<int>(row), entries_[row].name);
    WriteRow(static_cast<int>(row), false);
  }
}

// Builds the four cell texts but also settles the entry: a new TrueType font drops the chosen big
// font and sets the target code to Wansung. For "a.shx" with big font "b.shx" and new font
// "Gulim", the cells read "a.shx->Gulim" and "b.shx->삭제". `updating` is true after a choice in a
// combo and false when the list is first filled.
std::vector<std::string> CTextConvDlg::RowTexts(TextStyleEntry& e, bool updating) const {
  std::string font = e.font;
  if (!e.newFont.empty()) {
    font += "->" + e.newFont;
    if (isTrueTypeFont(e.newFont)) {
      e.newBigFont.clear();
      e.targetCode = qv::textconv::kWansung;
    }
  }
  std::string bigFont;
  if (!e.bigFont.empty()) {
    bigFont = e.bigFont;
    if (!e.newFont.empty() && isTrueTypeFont(e.newFont)) {
      bigFont += "->삭제";
      e.targetCode = qv::textconv::kWansung;
    } else if (!e.newBigFont.empty()) {
      bigFont += "->" + e.newBigFont;
    } else if (updating && (e.newFont.empty() || isTrueTypeFont(e.newFont))) {
      bigFont += "->삭제";
      e.targetCode = qv::textconv::kWansung;
    }
  } else if (!e.newBigFont.empty() && !e.newFont.empty() && !isTrueTypeFont(e.newFont)) {
    bigFont = "->" + e.newBigFont;
  }
  std::string code = " ";
  // The code cell stays a single space for a style that has no big font now. A negative target
  // code means that none is set, so no arrow is added.
  if (!e.bigFont.empty()) {
    code = hangulCodeName(e.code);
    if (e.targetCode >= 0) code += std::string("->") + hangulCodeName(e.targetCode);
  }
  // The order must match the columns inserted in OnInit.
  return {e.name, font, bigFont, code};
}

void CTextConvDlg::WriteRow(int row, bool updating) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  const std::vector<std::string> texts =
      RowTexts(entries_[static_cast<std::size_t>(row)], updating);
  for (int c = 0; c < 4; ++c)
    list_.Window()->setItemText(row, c, texts[static_cast<std::size_t>(c)]);
}

// Selected rows carry the list-view selected state; the list's own selection is the row
// moved to last.
std::vector<int> CTextConvDlg::SelectedRows() const {
  const host::ui::ReportList* report = list_.Window();
  std::vector<int> rows;
  // The loop stops at the shorter of list and entries_, so each row returned is a valid index into
  // entries_. Without a list window the result is empty.
  for (int row = 0; report && row < std::min(report->count(), int(entries_.size())); ++row)
    if (row == report->selectedRow() || report->itemState(row, qv::LVIS_SELECTED))
      rows.push_back(row);
  return rows;
}

// Sets or clears the state on every row, so an earlier selection does not linger. The mask limits
// the change to the selected state.
void CTextConvDlg::SelectRows(int first, int last) {
  host::ui::ReportList& report = *list_.Window();
  for (int row = 0; row < report.count(); ++row)
    report.setItemState(row, row >= first && row <= last ? unsigned(qv::LVIS_SELECTED) : 0u,
                        qv::LVIS_SELECTED);
}

// Picking a row drops any range and makes that row the anchor from which Shift and the keys
// extend.
void CTextConvDlg::OnRowPicked() {
  anchor_ = list_.Window()->selectedRow();
  SelectRows(anchor_, anchor_);
  OnItemChanged();
}

bool CTextConvDlg::OnListKey(const host::ui::KeyEvent& key) {
  host::ui::ReportList* report = list_.Window();
  // While a cell editor is open its keys are left alone, and an empty list has no row to move to.
  if (!report || list_.Editor() || report->count() == 0) return false;
  const int last = report->count() - 1, at = report->selectedRow();
  int to = 0;
  switch (key.key) {
    case host::ui::VK_UP:
      // With no row selected `at` is -1, and both Up and Down then land on row 0.
      to = std::max(0, at - 1);
      break;
    case host::ui::VK_DOWN:
      to = std::min(last, at + 1);
      break;
    case host::ui::VK_HOME:
      to = 0;
      break;
    case host::ui::VK_END:
      to = last;
      break;
    default:
      return false;
  }
  list_.OnKeyDown(key.key);
  // With Shift the anchor stays put: from anchor 2, two presses of Down select rows 2 to 4.
  // Without Shift, or when the anchor no longer fits the list, it moves to the new row.
  if (!key.shift || anchor_ < 0 || anchor_ > last) anchor_ = to;
  SelectRows(std::min(anchor_, to), std::max(anchor_, to));
  report->selectRow(to);
  OnItemChanged();
  return true;
}

// Brings the combos in line with the current row, showing a chosen font before the style's own. A
// font missing from a combo leaves that combo as it was. The entry itself is not changed.
void CTextConvDlg::OnItemChanged() {
  const int row = list_.Window() ? list_.Window()->selectedRow() : -1;
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  const TextStyleEntry& e = entries_[static_cast<std::size_t>(row)];
  auto* fonts = get<host::ui::ComboBox>(kFont);
  const int font = fonts->findString(-1, e.newFont.empty() ? e.font : e.newFont);
  if (font >= 0) fonts->setCurSel(font);
  auto* bigFonts = get<host::ui::ComboBox>(kBigFont);
  if (bigFonts->enabled()) {
    const int big = bigFonts->findString(-1, e.newBigFont.empty() ? e.bigFont : e.newBigFont);
    if (big >= 0) bigFonts->setCurSel(big);
  }
}

void CTextConvDlg::OnBigFontChosen(const std::string& text) {
  for (int row : SelectedRows()) {
    TextStyleEntry& e = entries_[static_cast<std::size_t>(row)];
    e.newBigFont = text;
    // The target code is set before WriteRow, because RowTexts may replace it with Wansung.
    e.targetCode = qv::textconv::FindHangulCodeOfBigFont(text);
    WriteRow(row, true);
  }
}

// Gives the font to every selected row. The effects of a TrueType choice on big font and code come
// from RowTexts through WriteRow, so the row must be written for the entry to be complete.
void CTextConvDlg::OnFontChosen(const std::string& text) {
  for (int row : SelectedRows()) {
    entries_[static_cast<std::size_t>(row)].newFont = text;
    WriteRow(row, true);
  }
}

void CTextConvDlg::OnConvert() {
  if (entries_.empty()) return;
  for (TextStyleEntry& e : entries_) {
    // Without a known source code the texts cannot be re-encoded, so the style's fonts are left as
    // they are too.
    if (e.code == 0) {
      qv::print("\n[ " + e.bigFont + " ] 정보가 없는 한글은 Convert하지 않았습니다..");
      continue;
    }
    if (e.newFont.empty() && e.newBigFont.empty()) continue;
    // The order counts: the fonts are applied first, and a style that could not be opened keeps
    // its texts as they are. Equal codes need no re-encoding, so only the fonts change.
    if (!qv::textconv::ApplyStyleFonts(e) || e.targetCode == e.code) continue;
    const int failed = qv::textconv::ConvertStyleTexts(e.name, e.code, e.targetCode);
    if (failed > 0) qv::print("\n>>> 변환하지 못한 한글 " + std::to_string(failed) + "자");
  }
  qv::print("\n>>> Text convert 완료.!");
  // The trailing space ends the command name on the command line as Enter would.
  qv::textconv::SendCommandKeys("regen ");
  // Comes last because it clears entries_ and takes the window down; nothing here may use the
  // dialog after it.
  Close();
}

}  // namespace qv::textconv
