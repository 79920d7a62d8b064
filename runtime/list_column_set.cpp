// Column sets (applying to a list, the registry layout) and category rows.
#include "runtime/list_column_set.h"

#include <algorithm>
#include <cstring>

#include "runtime/registry_settings.h"
#include "runtime/write_failure.h"

// Appends a definition and returns its position, not its id. A null text leaves that optional
// unset. Duplicate ids are accepted, but FindColumn returns the first match, so a later one can be
// reached only by index.
int CListColumnSet::AddColumn(int id, const char* text, const char* text2, int align, int width,
                              int kind, int image, const char* description) {
  Column c;
  c.id = id, c.align = align, c.width = width, c.kind = kind, c.image = image;
  if (text) c.text = text;
  if (text2) c.text2 = text2;
  if (description) c.description = description;
  columns_.push_back(std::move(c));
  return int(columns_.size()) - 1;
}

// Clears the shown order before checking the arguments, so a false return leaves no column shown.
// Ids are not compared with the definitions here; ApplyToList skips unknown ones.
bool CListColumnSet::SetDefaultColumns(int count, const int* ids) {
  shown_.clear();
  if (count < 1 || !ids) return false;
  shown_.assign(ids, ids + count);
  return true;
}

int CListColumnSet::FindColumn(int id) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].id == id) return int(i);
  return -1;
}

bool CListColumnSet::IsShown(int id) const {
  return std::find(shown_.begin(), shown_.end(), id) != shown_.end();
}

std::string CListColumnSet::Label(int index) const {
  if (index < 0 || std::size_t(index) >= columns_.size()) return {};
  const Column& c = columns_[std::size_t(index)];
  if ((c.kind & qv::kColumnImage) && c.description && !c.description->empty())
    return *c.description;
  return c.text.value_or("");
}

bool CListColumnSet::ApplyToList(host::ui::ReportList& list, qv::ColumnMasks* masks) const {
  qv::ColumnMasks built;
  // Counted before inserting: new columns go in behind the old ones, so this many deletions at
  // index 0 remove just the old. With 3 old and 2 new columns, the new ones land at 3 and 4 and
  // end up at 0 and 1.
  const int before = list.columnCount();
  for (int id : shown_) {
    const int index = FindColumn(id);
    if (index < 0) continue;  // an id without a definition is skipped
    const Column& c = columns_[std::size_t(index)];
    const int at = list.insertColumn(list.columnCount(), c.text.value_or(""), c.width);
    list.setColumnFormat(at, c.align);
    list.setColumnData(at, c.id);
    // Ids 0 to 31 have a mask bit: id 5 gives 0x20. Other ids still get their column but set no
    // bit, since shifting by a negative count or by 32 is undefined.
    const unsigned bit = c.id >= 0 && c.id < 32 ? 1u << c.id : 0;
    auto set = [&](unsigned& mask, int flag) {
      if (c.kind & flag) mask |= bit;
    };
    set(built.dropList, qv::kColumnDropList);
    set(built.dropDown, qv::kColumnDropDown);
    set(built.edit, qv::kColumnEdit);
    set(built.numeric, qv::kColumnNumeric);
    set(built.currency, qv::kColumnCurrency);
    set(built.image, qv::kColumnImage);
    set(built.sortable, qv::kColumnSortable);
    set(built.noSortArrow, qv::kColumnNoSortArrow);
    set(built.fixedWidth, qv::kColumnFixedWidth);
    set(built.imageHeader, qv::kColumnImageHeader);
  }
  for (int i = 0; i < before; ++i)
    list.deleteColumn(0);
  if (masks) *masks = built;
  return true;
}

void CListColumnSet::ReadFromList(const host::ui::ReportList& list) {
  std::vector<int> order;
  // Runs from the last column to the first and puts each id in front, so the order comes out left
  // to right. An id without a definition stays in the order, but its width is not kept.
  for (int i = list.columnCount() - 1; i >= 0; --i) {
    const int id = list.columnData(i);
    order.insert(order.begin(), id);
    if (const int index = FindColumn(id); index >= 0)
      columns_[std::size_t(index)].width = list.columnWidth(i);
  }
  shown_ = order;
}

namespace {

std::string sub(const std::string& key) {
  return key + "\\ColumnManager";
}

std::string named(const char* name, std::size_t i) {
  return std::string(name) + std::to_string(i);
}

}  // namespace

bool CListColumnSet::SaveToRegistry(host::os::Hive root, const std::string& key) const {
  host::os::Registry reg = host::os::Registry::open(root);
  const std::string path = sub(key);
  // The first value the store does not take ends the save: it takes none after it.
  host::ErrorStatus status = host::ErrorStatus::eOk;
  const auto number = [&](const std::string& name, int value) {
    // A negative number, such as an image of -1, is stored as 0xFFFFFFFF and turns back into -1 in
    // LoadFromRegistry.
    if (status == host::ErrorStatus::eOk) status = reg.setDword(path, name, std::uint32_t(value));
  };
  const auto text = [&](const std::string& name, const std::optional<std::string>& value) {
    if (status == host::ErrorStatus::eOk) status = reg.setString(path, name, value.value_or(""));
  };
  // Entries left by an earlier, longer save are not deleted; LoadFromRegistry stops at the two
  // counts and so does not read them.
  number("NumDef", int(shown_.size()));
  for (std::size_t i = 0; i < shown_.size(); ++i)
    number(named("DefColId ", i), shown_[i]);
  number("DefNum", int(columns_.size()));
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    number(named("ColDef_id_", i), c.id);
    number(named("ColDef_align_", i), c.align);
    number(named("ColDef_width_", i), c.width);
    number(named("ColDef_image_", i), c.image);
    number(named("ColDef_dwdata_", i), c.kind);
    text(named("ColDef_text_", i), c.text);
    text(named("ColDef_textdt_", i), c.text2);
    text(named("ColDef_descr_", i), c.description);
  }
  return qv::WriteResult::of(reg.file(), status).report();
}

// Lays the stored layout over definitions already made with AddColumn. No column is created here,
// so the set must be built first.
void CListColumnSet::LoadFromRegistry(host::os::Hive root, const std::string& key) {
  const host::os::Registry reg = host::os::Registry::open(root);
  const std::string path = sub(key);
  if (!reg.keyExists(path)) return;
  // A missing value, another type or fewer than 4 bytes gives the default, which for a column's
  // numbers is the value it already has.
  auto dword = [&](const std::string& name, int def) {
    std::optional<host::os::RegValue> v = reg.query(path, name);
    std::uint32_t n = 0;
    if (!v || v->type != host::os::RegType::kDword || v->bytes.size() < 4) return def;
    std::memcpy(&n, v->bytes.data(), 4);
    return int(n);
  };
  auto text = [&](const std::string& name) {
    std::optional<host::os::RegValue> v = reg.query(path, name);
    if (!v || v->type != host::os::RegType::kString) return std::string();
    std::string t = v->bytes;
    if (const std::size_t zero = t.find('\0'); zero != std::string::npos) t.erase(zero);
    return t;
  };
  // A count of 0 or less keeps the present order. Otherwise the order is replaced, leaving out
  // missing and negative ids, so it may be shorter than the count.
  if (const int count = dword("NumDef", 0); count > 0) {
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
      if (const int id = dword(named("DefColId ", std::size_t(i)), -1); id >= 0)
        order.push_back(id);
    shown_ = order;
  }
  const int defs = dword("DefNum", -1);
  for (int i = 0; i < defs; ++i) {
    const std::size_t n = std::size_t(i);
    const int id = dword(named("ColDef_id_", n), -1);
    const int index = id >= 0 ? FindColumn(id) : -1;
    if (index < 0) continue;  // ids the set does not know
    Column& c = columns_[std::size_t(index)];
    c.align = dword(named("ColDef_align_", n), c.align);
    c.width = dword(named("ColDef_width_", n), c.width);
    c.image = dword(named("ColDef_image_", n), c.image);
    c.kind = dword(named("ColDef_dwdata_", n), c.kind);
    // Unlike the numbers, a text missing from the store becomes an empty string instead of keeping
    // its earlier value. Label then falls back to the text, as it also tests the description for
    // emptiness.
    c.text = text(named("ColDef_text_", n));
    c.text2 = text(named("ColDef_textdt_", n));
    c.description = text(named("ColDef_descr_", n));
  }
}

void CListColumnSet::LoadFromProfile(const std::string&) {
  const CRegistrySettings& profile = qv::applicationProfile();
  if (profile.ReadInt("ColumnManager", "NumDef", 0) == 0) return;
  LoadFromRegistry(profile.Root(), profile.BaseKey());
}

void CListColumnSet::SaveToProfile(const std::string&) const {
  const CRegistrySettings& profile = qv::applicationProfile();
  SaveToRegistry(profile.Root(), profile.BaseKey());
}

void CListCategorySet::SetCallbacks(Categorise categorise, RebuildAll rebuild, RowText text) {
  categorise_ = std::move(categorise);
  rebuild_ = std::move(rebuild);
  text_ = std::move(text);
}

int CListCategorySet::AddCategory(std::string name, bool expanded) {
  categories_.push_back({name, {}, 0, expanded, name});
  return int(categories_.size()) - 1;
}

// The key must arrive as a std::string: a bare string literal would convert to bool and select the
// overload above.
int CListCategorySet::AddCategory(std::string heading, std::string key) {
  categories_.push_back({std::move(heading), {}, 0, false, std::move(key)});
  return int(categories_.size()) - 1;
}

int CListCategorySet::FindCategory(const std::string& key) const {
  for (std::size_t i = 0; i < categories_.size(); ++i)
    if (categories_[i].key == key) return int(i);
  return -1;
}

void CListCategorySet::RemoveData(std::intptr_t data) {
  rows_.erase(std::remove(rows_.begin(), rows_.end(), data), rows_.end());
  for (Category& c : categories_) {
    // Entries beyond count are stale, since Flatten zeroes the count but leaves the vector filled;
    // they are cut off first. Removing 5 from {5, 7, 5} then leaves {7}, and count goes from 3 to
    // 1.
    c.rows.resize(std::size_t(c.count));
    const auto end = std::remove(c.rows.begin(), c.rows.end(), data);
    c.count -= int(c.rows.end() - end);
    c.rows.erase(end, c.rows.end());
  }
}

// An index out of range is ignored, so a callback can pass on FindCategory's -1; the row then
// appears under no heading. Resizing to count drops what Flatten left behind before the new row is
// appended.
void CListCategorySet::Put(int category, std::intptr_t data) {
  if (category < 0 || std::size_t(category) >= categories_.size()) return;
  Category& c = categories_[std::size_t(category)];
  c.rows.resize(std::size_t(c.count));
  c.rows.push_back(data);
  ++c.count;
}

std::string CListCategorySet::HeadingText(const Category& c) {
  return "Category: " + c.name + " (" + std::to_string(c.count) + " 개)";
}

int CListCategorySet::InsertRow(host::ui::ReportList& list, int at, std::intptr_t data) const {
  const int row = list.insertItem(at, text_ ? text_(data) : std::string());
  list.setItemData(row, data);
  return row;
}

// Each heading carries the address of its Category as item data, and IsHeading goes by that alone.
// A row's own data must therefore differ from those addresses, and the records must not move while
// the list shows them.
void CListCategorySet::FillList(host::ui::ReportList& list) const {
  list.deleteAllItems();
  for (const Category& c : categories_) {
    const int heading = list.insertItem(list.count(), HeadingText(c));
    list.setItemData(heading, reinterpret_cast<std::intptr_t>(&c));
    if (c.expanded)
      for (int i = 0; i < c.count; ++i)
        InsertRow(list, list.count(), c.rows[std::size_t(i)]);
  }
}

int CListCategorySet::FindCategoryIndex(std::intptr_t data) const {
  for (std::size_t i = 0; i < categories_.size(); ++i)
    if (reinterpret_cast<std::intptr_t>(&categories_[i]) == data) return int(i);
  return -1;
}

// Shows the rows ungrouped, in the order of rows_. Only the counts are reset; old entries stay in
// the category vectors until Put, RemoveData or Rebuild drops them.
void CListCategorySet::Flatten(host::ui::ReportList& list) {
  list.deleteAllItems();
  for (std::intptr_t data : rows_)
    InsertRow(list, list.count(), data);
  for (Category& c : categories_)
    c.count = 0;
}

// Collects the rows from the list as it stands, so rows under a closed heading, which the list
// does not hold, would drop out of rows_. Calling Flatten first puts them back in the list.
void CListCategorySet::Rebuild(host::ui::ReportList& list) {
  rows_.clear();
  for (int row = 0; row < list.count(); ++row)
    if (!IsHeading(list.itemData(row))) rows_.push_back(list.itemData(row));
  for (Category& c : categories_)
    c.count = 0, c.rows.clear();
  // The per-row callback takes precedence. With neither callback set, the categories stay empty
  // and just their headings are shown.
  if (categorise_) {
    for (std::intptr_t data : rows_)
      categorise_(*this, data);
  } else if (rebuild_) {
    rebuild_(*this);
  }
  FillList(list);
}

// `heading` is the list row of the category's heading. There is no check for rows already
// inserted, and the expanded flag is not touched, so the caller must keep it in step for the next
// FillList.
void CListCategorySet::ExpandCategory(int category, int heading, host::ui::ReportList& list) const {
  if (category < 0 || std::size_t(category) >= categories_.size()) return;
  const Category& c = categories_[std::size_t(category)];
  for (int i = 0; i < c.count; ++i)
    InsertRow(list, heading + 1 + i, c.rows[std::size_t(i)]);
}

// Deletes up to the next heading or the end of the list. The category keeps its rows, so
// ExpandCategory can insert them again.
void CListCategorySet::CollapseCategory(int heading, host::ui::ReportList& list) const {
  while (heading + 1 < list.count() && !IsHeading(list.itemData(heading + 1)))
    list.deleteItem(heading + 1);
}

int CListCategorySet::AddRow(host::ui::ReportList& list, std::intptr_t data) {
  rows_.push_back(data);
  // Comparing counts from before and after the callback shows where the row was filed. A category
  // that changed, or that the callback has just added, gets its heading updated or created.
  // Without a per-row callback no count changes and the result is -1.
  std::vector<int> before;
  for (const Category& c : categories_)
    before.push_back(c.count);
  if (categorise_) categorise_(*this, data);
  int inserted = -1;
  for (std::size_t i = 0; i < categories_.size(); ++i) {
    const Category& c = categories_[i];
    if (i < before.size() && c.count == before[i]) continue;
    const std::intptr_t key = reinterpret_cast<std::intptr_t>(&c);
    int heading = -1;
    for (int row = 0; row < list.count(); ++row)
      if (list.itemData(row) == key) heading = row;
    if (heading < 0) {
      heading = list.insertItem(list.count(), HeadingText(c));
      list.setItemData(heading, key);
    } else {
      list.setItemText(heading, 0, HeadingText(c));
    }
    // The row goes directly below the heading, although Put stored it last, so a later FillList
    // shows it at the end of its group. If several categories took it, the index of the last
    // insertion is returned.
    if (c.expanded) inserted = InsertRow(list, heading + 1, data);
  }
  return inserted;
}
