// Layer combo: the table's rows and the drawing's layers, exact names, colours.
#include "runtime/layer_combo.h"

#include <cstdlib>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/ui/dialog.h"
#include "runtime/color_tools.h"
#include "runtime/info_data_file.h"
#include "runtime/install_record.h"
#include "runtime/lah_table.h"
#include "runtime/shared_text_file.h"
#include "runtime/system_colors.h"
#include "runtime/text_lines.h"

namespace {

// The table's lines as a reader with a 100-byte buffer sees them (long lines in pieces of 99);
// a line past the table's line limit is no row.
std::vector<std::string> tableLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const std::string& line : qv::textLines(bytes)) {
    if (line.size() > qv::kLahLineLimit) continue;
    for (std::size_t at = 0; at < line.size() || at == 0; at += 99) {
      lines.push_back(line.substr(at, 99));
      if (line.empty()) break;
    }
  }
  return lines;
}

// Bytes that are not code page 949 (a character cut at the column's end) read as U+FFFD.
std::string field(const std::string& line, std::size_t from, std::size_t length) {
  if (from >= line.size()) return {};
  std::string utf8;
  host::os::cp949ToUtf8(qv::trimTrailingBlanks(line.substr(from, length)), utf8);
  return utf8;
}

}  // namespace

namespace qv {

std::vector<std::pair<std::string, int>> layerComboRows(std::string_view bytes) {
  std::vector<std::pair<std::string, int>> rows;
  // Blank lines are passed over (the original stopped at the first one).
  for (const std::string& line : tableLines(bytes)) {
    std::string name = field(line, 36, 15);
    if (!name.empty()) rows.emplace_back(std::move(name), std::atoi(field(line, 51, 12).c_str()));
  }
  return rows;
}

}  // namespace qv

bool CLayerCombo::SubclassItem(int id, host::ui::Dialog& parent) {
  combo_ = parent.get<host::ui::ComboBox>(id);
  if (!combo_) return false;
  parent.on(id, host::ui::Notify::SelChanged, [this] { OnSelChange(); });
  return true;
}

void CLayerCombo::Add(const std::string& name, int color) {
  // Exact names: a layer "WAL" is its own item beside "WAL1" (the original's prefix search
  // dropped it).
  const int found = combo_->findStringExact(-1, name);
  if (found < 0) {
    combo_->setItemData(combo_->addString(name), color);
  } else if (combo_->itemData(found) != color) {
    combo_->setItemData(found, color);
  }
}

void CLayerCombo::FillLayers(const std::string& layer, int color, int colorButtonId, int labelId,
                             host::ui::Dialog& owner) {
  owner_ = &owner;
  if (!combo_) return;
  if (colorButtonId) {
    colorButton_ = std::make_unique<CColorButton>();
    const bool blackFace = qv::GetSysColor(qv::COLOR_BTNFACE) == 0;
    if (!colorButton_->Attach(colorButtonId, owner, qv::GetSysColor(qv::COLOR_BTNFACE),
                              qv::GetSysColor(qv::COLOR_WINDOWTEXT), blackFace ? 1 : 0, 2))
      colorButton_.reset();
  }
  if (labelId) label_ = owner.control(labelId);

  // The table of the install folder; without an install record there is none to read (the
  // original then read "\Info\default.lah" at the root of the drive).
  const std::string install = GetInstallFolder();
  if (!install.empty()) {
    const std::filesystem::path table = qv::infoDataFilePath(install, "default.lah");
    std::string bytes;
    qv::readTextFileAsCp949(table, bytes);
    for (const auto& [name, color] : qv::layerComboRows(bytes))
      Add(name, color);
  }

  auto& session = host::editor::Session::current();
  if (host::db::Database* db = session.workingDatabase())
    if (const auto* table = host::db::objectCast<host::db::SymbolTable>(
            db->peek(db->tableId(host::db::Database::kLayerTable))))
      for (host::db::ObjectId id : table->records()) {
        const auto* record = host::db::objectCast<host::db::LayerTableRecord>(db->peek(id));
        if (!record || record->isErased()) continue;
        const std::string name = db->recordName(id);
        if (!name.empty()) Add(name, record->colorIndex());
      }

  int found = combo_->findStringExact(-1, layer);
  if (found < 0) found = layer.empty() ? -1 : combo_->findString(-1, layer);
  combo_->setCurSel(found >= 0 ? found : 0);
  const int sel = combo_->curSel();
  layer_ = sel >= 0 ? combo_->itemText(sel) : "";
  layerColor_ = sel >= 0 ? int(combo_->itemData(sel)) : 7;
  SetLayerColor(color);
}

void CLayerCombo::SetLayerColor(int color) {
  shownColor_ = color == 0 || color == 256 ? layerColor_ : color;
  if (owner_)
    owner_->sendMessage(qv::kMsgColorShown, reinterpret_cast<std::uintptr_t>(this), shownColor_);
  if (label_) {
    label_->setLabel("bylayer");
    label_->setVisible(shownColor_ == layerColor_);
  }
  if (colorButton_) {
    // ByBlock is said as such; a colour shown as its layer's stands for ByLayer, as the label
    // beside the button says.
    colorButton_->SetColor(AciToColorref(shownColor_), color == 0 || color == 256   ? color
                                                       : shownColor_ == layerColor_ ? 256
                                                                                    : shownColor_);
  }
}

void CLayerCombo::OnSelChange() {
  const int sel = combo_ ? combo_->curSel() : -1;
  layer_ = sel >= 0 ? combo_->itemText(sel) : "";
  layerColor_ = sel >= 0 ? int(combo_->itemData(sel)) : layerColor_;
  SetLayerColor(layerColor_);
  if (owner_)
    owner_->sendMessage(qv::kMsgLayerChosen, reinterpret_cast<std::uintptr_t>(this),
                        reinterpret_cast<std::intptr_t>(layer_.c_str()));
}

void CLayerCombo::DrawItem(host::ui::Canvas& canvas, int index, const host::ui::Rect& r,
                           bool selected) const {
  if (!combo_ || index < 0 || index >= combo_->count()) return;
  const std::uint32_t back = qv::GetSysColor(selected ? qv::COLOR_HIGHLIGHT : qv::COLOR_WINDOW);
  const std::uint32_t ink =
      qv::GetSysColor(selected ? qv::COLOR_HIGHLIGHTTEXT : qv::COLOR_WINDOWTEXT);
  canvas.fill(r, host::ui::fromColorRef(back));
  const host::ui::Rect swatch{r.left + 2, r.top + 2, r.left + 2 + (r.height() - 4), r.bottom - 2};
  canvas.fillFramed(swatch, host::ui::fromColorRef(AciToColorref(int(combo_->itemData(index)))),
                    host::ui::Rgb{0, 0, 0});
  canvas.text({swatch.right + 4, r.top, r.right, r.bottom}, combo_->itemText(index),
              host::ui::fromColorRef(ink), host::ui::kAlignVCenter);
}
