// QvTextEdit: create or modify, the picked texts read in reading order, the settings from the
// first picked text or the text style, the editor, and the writing of its lines.
#include <algorithm>
#include <cstdint>
#include <numbers>

#include "host/db/entity_data.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "runtime/command_frame.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"
#include "runtime/text_style_helpers.h"
#include "rxDatabase.h"
#include "text/scribepad.h"
#include "text/text_editor_dialog.h"

namespace qv::scribepad {

using host::db::findGroup;
using host::db::TypedValue;
using host::db::TypedValues;

namespace {

ModuleState<Scribepad> state;

// The picked texts in selection order, read into `records`; the first one's data in `first`.
void readPickedTexts(TextEditSettings& s, std::int64_t count) {
  s.records.clear();
  for (std::int64_t i = 0; i < count; ++i) {
    ObjectId id;
    TypedValues data;
    // A text that cannot be read is passed over, as is one with an empty string below, so
    // `records` can hold fewer texts than were picked.
    if (host::editor::ssName(s.selection, i, id) != host::RTNORM ||
        host::db::entget(id, data) != host::ErrorStatus::eOk)
      continue;
    TextEditRecord r;
    r.text = textOfData(data);
    if (r.text.empty()) continue;
    if (const TypedValue* at = findGroup(data, 10)) r.insertion = at->point();
    r.entity = id;
    // Each record goes straight to its sorted place, so the order of picking does not survive in
    // `records`.
    insertInReadingOrder(s.records, std::move(r));
  }
}

// Without a picked text: the colour from the layer, the height and width factor from the style.
void takeSettingsFromStyle(TextEditSettings& s) {
  s.color = -1;
  const ObjectId style = FindTextStyleId(s.styleName);
  const auto* record =
      style.isNull()
          ? nullptr
          : host::db::objectCast<host::db::TextStyleTableRecord>(style.database()->peek(style));
  if (!record) return;
  // A height left from an earlier run wins over the style's. A style without a fixed height
  // reports 0, and 3.0 is used then. The width factor below follows the same rule, without a
  // fallback.
  if (!(s.height > 0)) s.height = record->textSize();
  if (s.height == 0) s.height = 3.0;
  if (!(s.widthFactor > 0)) s.widthFactor = record->widthFactor();
}

void copyIntoDialog(const TextEditSettings& s, CTextEditorDlg& dlg, TextEditMode mode) {
  // Only the TextProperties part is copied into the dialog. editTexts copies it back after OK, so
  // a cancelled dialog leaves the settings unchanged.
  dlg.values = static_cast<const TextProperties&>(s);
  dlg.SetMode(mode);
}

void editTexts() {
  TextEditSettings& s = scribepad().settings;
  std::string answer;
  host::editor::initGet(0, "C M");
  const int rc = host::editor::getKword("\n<생성(C)>/수정(M): ", answer);
  if (rc != host::RTNORM && rc != host::RTNONE) return;
  TextEditMode mode = kCreate;
  s.selection.clear();
  if (rc == host::RTNORM && answer == "M") {
    // The -4 groups bracket an OR, so the selection takes both TEXT and MTEXT and nothing else.
    const TypedValues filter{{-4, "<or"}, {0, "TEXT"}, {0, "MTEXT"}, {-4, "or>"}};
    const int picked = host::editor::ssGet("", nullptr, nullptr, &filter, s.selection);
    if (picked == host::RTNORM) {
      std::int64_t count = 0;
      if (host::editor::ssLength(s.selection, count) != host::RTNORM) {
        host::editor::ssFree(s.selection);
        return;
      }
      readPickedTexts(s, count);
      // The mode follows the number of picked entities, not the number of records read. A
      // selection that ended in RTERROR falls through and leaves the mode at create.
      mode = count == 0 ? kCreate : count == 1 ? kModifyOne : kModifyMany;
    } else if (picked != host::RTERROR) {
      print(" 선택 오류.\n");
      return;
    }
  }

  const double scale = sysReal("LTSCALE");
  ObjectId first;
  TypedValues data;
  // If the first picked entity cannot be read, the settings come from the style, as they do for a
  // new text.
  if (mode != kCreate && host::editor::ssName(s.selection, 0, first) == host::RTNORM &&
      host::db::entget(first, data) == host::ErrorStatus::eOk)
    takeSettingsFrom(data, scale, s);
  else
    takeSettingsFromStyle(s);

  CTextEditorDlg& dlg = *scribepad().dialog;
  copyIntoDialog(s, dlg, mode);
  const bool ok = dlg.doModal() == host::ui::IDOK;
  // Creating with no lines counts as nothing to do, but in the modify modes an empty list of lines
  // still goes to WriteEditedTexts. When nothing is written, the selection set is freed here.
  if (ok && !(mode == kCreate && s.lines.empty())) {
    static_cast<TextProperties&>(s) = dlg.values;
    s.apply = dlg.apply;
    WriteEditedTexts(s, mode);
  } else if (!s.selection.empty()) {
    host::editor::ssFree(s.selection);
  }
  // The settings live on in the module's state between commands. What belongs to this run is
  // cleared, while style, height and the other properties stay as the next run's starting values.
  s.selection.clear();
  s.lines.clear();
  s.records.clear();
}

}  // namespace

Scribepad::Scribepad() : dialog(std::make_unique<CTextEditorDlg>(settings)) {}
Scribepad::~Scribepad() = default;
// The dialog is not moved along, because it was built on the other object's settings. A new one is
// built on this object's, and only `apply` is carried over. The assignment below does the same.
Scribepad::Scribepad(Scribepad&& other) noexcept
    : settings(std::move(other.settings)), dialog(std::make_unique<CTextEditorDlg>(settings)) {
  dialog->apply = other.dialog->apply;
}
Scribepad& Scribepad::operator=(Scribepad&& other) noexcept {
  settings = std::move(other.settings);
  dialog = std::make_unique<CTextEditorDlg>(settings);
  dialog->apply = other.dialog->apply;
  return *this;
}

Scribepad& scribepad() {
  return state.get();
}

// Makes one line of MTEXT contents: a \P becomes a space, except at the very start or end, where
// it is dropped. "\PA\PB\P" gives "A B". Other codes are copied as written.
std::string flattenParagraphs(const std::string& contents) {
  std::string out;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    if (contents[i] != '\\' || i + 1 >= contents.size()) {
      out += contents[i];
      continue;
    }
    const char next = contents[i + 1];
    ++i;
    if (next != 'P') {
      out += '\\';
      out += next;  // an escaped backslash stays whole
      continue;
    }
    // `i` already stands on the P, so 1 means that the code opened the contents, and i + 1 equal
    // to the size means that it closed them.
    if (i != 1 && i + 1 != contents.size()) out += ' ';
  }
  return out;
}

std::string textOfData(const TypedValues& data) {
  const TypedValue* kind = findGroup(data, 0);
  const TypedValue* one = findGroup(data, 1);
  if (!kind || !one) return {};
  if (kind->str() != "MTEXT") return one->str();
  std::string contents;
  // Long MTEXT contents are split: the leading pieces come in group 3, in order, and the last in
  // group 1. They are joined before flattening, so that a code cut between two pieces is whole
  // again.
  for (const TypedValue& v : data)
    if (v.code == 3) contents += v.str();
  return flattenParagraphs(contents + one->str());
}

// Higher texts come first, then those further left, then those with the lower z. The record goes
// in front of the first one it precedes, or at the end if there is none. At the same point, the
// later arrival goes in front.
void insertInReadingOrder(std::vector<TextEditRecord>& records, TextEditRecord record) {
  const Point3d p = record.insertion;
  auto before = [&](const TextEditRecord& r) {
    const Point3d q = r.insertion;
    if (p.y != q.y) return p.y > q.y;
    if (p.x != q.x) return p.x < q.x;
    return p.z <= q.z;
  };
  records.insert(std::find_if(records.begin(), records.end(), before), std::move(record));
}

void takeSettingsFrom(const TypedValues& data, double scale, TextEditSettings& s) {
  auto real = [&](int code, double otherwise) {
    const TypedValue* v = findGroup(data, code);
    return v ? v->real() : otherwise;
  };
  auto integer = [&](int code, int otherwise) {
    const TypedValue* v = findGroup(data, code);
    return v ? static_cast<int>(v->integer()) : otherwise;
  };
  const TypedValue* kind = findGroup(data, 0);
  if (const TypedValue* style = findGroup(data, 7)) s.styleName = style->str();
  // Heights are kept without the drawing scale: 250 at a scale of 100 is stored as 2.5. A scale of
  // 0 divides by 1 instead.
  s.height = real(40, 0) / (scale != 0 ? scale : 1);
  if (kind && kind->str() == "MTEXT") {
    // In MTEXT data group 41 is the width of the text's frame, not a width factor, so it is not
    // read here.
    s.widthFactor = 1.0;
    const int attachment = integer(71, 1);
    // Attachments 1 to 9 reduce to their column: 8 gives 1, the centre. TEXT has its horizontal
    // justification in group 72, used below as it is.
    s.align = attachment >= 1 && attachment <= 9 ? (attachment - 1) % 3 : 0;
  } else {
    s.align = integer(72, 0);
    s.widthFactor = real(41, 1.0);
  }
  s.angle = RadiansToDegrees(real(50, 0));
  if (const TypedValue* layer = findGroup(data, 8)) s.layerName = layer->str();
  // Data without a colour group means by layer, which is colour 256.
  s.color = integer(62, 256);
}

}  // namespace qv::scribepad

extern "C" void TextEdit() {
  qv::runCommand(
      {.banner = "\n>> Text Create/Modify.", .guard = true, .keepVars = true, .undoStep = true},
      qv::scribepad::editTexts);
}
