// The erase and purge tool: settings, the names of each category, the entity matcher and the
// routine that erases or purges what the dialog chose.
#include "modify/erase_purge.h"

#include <cstdlib>

#include "host/base/ascii_case.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/resource_store.h"
#include "host/editor/wildcard.h"
#include "host/ui/host_dialogs.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "runtime/undo_group.h"
#include "rxDatabase.h"
#include "rxSelectionSet.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"

namespace qv::modify {

namespace {

// `RunErasePurgeTools` hands this one object to the dialog by reference; the dialog's OK handler
// writes it, and the routine then reads mode and category back from it.
ModuleState<ErasePurgeSettings> erasePurgeSettings;

// The purge command's answer of each category but colour.
const char* const kPurgeKinds[] = {"_la", "_b", "_lt", "_st", "_d"};

// Looks the name up afresh in the table of its category. Dimension styles take the default branch;
// colours do not get here, as the caller keeps them away from purging.
bool stillInDrawing(int category, const std::string& name) {
  switch (category) {
    case kByLayer:
      return rxHasLayer(name) != 0;
    case kByBlock:
      return rxHasBlock(name) != 0;
    case kByLinetype:
      return rxHasLinetype(name) != 0;
    case kByTextStyle:
      return rxHasTextStyle(name) != 0;
    default:
      return rxHasDimStyle(name) != 0;
  }
}

// Reads the entity's data list for one group. Unreadable data and a missing group both give an
// empty string.
std::string groupText(const host::db::Entity& e, int code) {
  host::db::TypedValues list;
  if (host::db::entget(e.objectId(), list) != host::ErrorStatus::eOk) return {};
  const host::db::TypedValue* v = host::db::findGroup(list, code);
  return v ? v->str() : std::string();
}

// The selection comes first, so a cancelled one returns before the layer table is read or an undo
// group opened. The matcher is built once, ahead of the loop, and serves each entity.
void eraseMatching(const ErasePurgeSettings& s, const std::vector<std::string>& names) {
  RxSelectionSet set;
  if (set.UserSelect() != 0) return;
  const EraseMatcher matcher(s.category, names);
  host::db::Database* db = rxWorkingDatabase();
  // Lives until the function returns, so all the deletions of one run fall into one undo step.
  qv::UndoGroup undo;
  for (RxSelectionSetIterator it(set); !it.Done(); it.Next()) {
    host::db::ObjectId id;
    if (it.GetId(id) != 0) continue;
    const auto* e = host::db::objectCast<host::db::Entity>(db->peek(id));
    if (e && matcher.matches(*e)) host::db::entdel(id);
  }
}

// PURGE of each name; a name the host kept (still used, the current layer, a standard
// record) is reported by name.
void purgeNames(int category, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // The category indexes `kPurgeKinds`, which has entries for 0 to 4 only; colour, 5, would read
    // past its end. PURGE takes wildcards in names, hence the literal form: a name such as "A#1"
    // must stand for itself alone. "_n" declines the question about verifying each name.
    qv::command({"_.purge", kPurgeKinds[category], host::editor::wildcardLiteral(name), "_n"});
    if (stillInDrawing(category, name))
      qv::print("\n<*WARNING*> [" + name + "] 항목은 소거되지 않았습니다.");
  }
}

}  // namespace

// Colours have no table, so their numbers are made here as text, the same form in which
// `EraseMatcher` compares them.
std::vector<std::string> erasePurgeNames(int category) {
  std::vector<std::string> out;
  if (category == kByColor) {
    for (int c = 1; c <= 256; ++c)
      out.push_back(std::to_string(c));
    return out;
  }
  RxSortedStringList list(0);
  switch (category) {
    case kByLayer:
      rxListLayerNames(list);
      break;
    case kByBlock:
      rxListBlockNames(list);
      break;
    case kByLinetype:
      rxListLinetypeNames(list);
      break;
    case kByTextStyle:
      rxListTextStyleNames(list);
      break;
    default:
      rxListDimStyleNames(list);
      break;
  }
  return list.ToVector();
}

// Only linetype and colour can be left to the layer, so the layer table is read for these two
// alone; for other categories `layers_` stays empty.
EraseMatcher::EraseMatcher(int category, std::vector<std::string> names)
    : category_(category), names_(std::move(names)) {
  if (category_ != kByLinetype && category_ != kByColor) return;
  RxIdArray ids;
  rxListSymbolIds("AcDbLayerTableRecord", ids);
  for (host::db::ObjectId id : ids) {
    host::db::TypedValues list;
    if (host::db::entget(id, list) != host::ErrorStatus::eOk) continue;
    LayerLook look;
    if (const auto* lt = host::db::findGroup(list, 6)) look.linetype = lt->str();
    // A layer that is off carries its colour negated: -3 is stored as "3" and so still matches the
    // name "3".
    if (const auto* color = host::db::findGroup(list, 62))
      look.color = std::to_string(std::abs(static_cast<int>(color->integer())));
    layers_.emplace(id, std::move(look));
  }
}

// Case is ignored for ASCII letters only; other characters must be equal as they stand.
bool EraseMatcher::named(const std::string& text) const {
  for (const std::string& n : names_)
    if (host::sameIgnoringAsciiCase(n, text)) return true;
  return false;
}

// Null when the layer's data could not be read in the constructor; `matches` then takes the entity
// as not matching.
const EraseMatcher::LayerLook* EraseMatcher::layerOf(const host::db::Entity& e) const {
  auto it = layers_.find(e.layerId());
  return it == layers_.end() ? nullptr : &it->second;
}

bool EraseMatcher::matches(const host::db::Entity& e) const {
  const std::string kind = e.dxfName();
  switch (category_) {
    case kByLayer:
      return named(e.layer());
    case kByBlock: {
      const auto* insert = dynamic_cast<const host::db::BlockReference*>(&e);
      // The reference holds the block's record id, not its name, so the name is fetched from the
      // database before it is compared.
      return kind == "INSERT" && insert &&
             named(e.database()->recordName(insert->blockTableRecord()));
    }
    case kByTextStyle:
      // Only TEXT entities are tested, by the style name in group 7; dimensions below carry theirs
      // in group 3.
      return kind == "TEXT" && named(groupText(e, 7));
    case kByDimStyle:
      return kind == "DIMENSION" && named(groupText(e, 3));
    case kByLinetype: {
      // An entity without its own linetype goes by its layer's.
      // Compared as the linetype table names it: another program's file holds "ByLayer".
      if (const std::string own = e.linetype(); !host::sameIgnoringAsciiCase(own, "BYLAYER"))
        return named(own);
      // With "HIDDEN" chosen, a ByLayer entity matches when its layer's linetype is HIDDEN.
      const LayerLook* layer = layerOf(e);
      return layer && named(layer->linetype);
    }
    default: {
      // An entity's own colour decides by its number, 1 as "1"; a ByLayer entity goes by its
      // layer's stored colour.
      if (e.colorIndex() != host::db::kColorByLayer) return named(std::to_string(e.colorIndex()));
      const LayerLook* layer = layerOf(e);
      return layer && named(layer->color);
    }
  }
}

// The dialog and its resource scope end with the inner block, before any selection or PURGE
// starts, so the chosen names are copied out first.
void RunErasePurgeTools() {
  ErasePurgeSettings& s = erasePurgeSettings.get();
  std::vector<std::string> names;
  {
    host::editor::ResourceModuleScope resources(qv::moduleName());
    ErasePurgeDialog dialog(s);
    if (dialog.DoModal() != host::ui::IDOK) return;
    names = dialog.chosen();
  }
  // Purge with colour chosen falls through both branches and does nothing.
  if (s.mode == 0)
    eraseMatching(s, names);
  else if (s.category != kByColor)
    purgeNames(s.category, names);
}

}  // namespace qv::modify

extern "C" void ErasePurgeTools() {
  qv::runCommand(
      {.banner = "\n>> Erase Purge Tools", .bannerAt = qv::BannerAt::kFirst, .guard = false},
      qv::modify::RunErasePurgeTools);
}
