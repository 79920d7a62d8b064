// CListColumnSet: the columns a list can show (labels, widths, alignment, cell kinds) and the
// order of those shown, saved in the registry store under "<key>\ColumnManager".
// CListCategorySet: the rows of a list grouped under heading rows.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/os/registry.h"
#include "host/ui/list_controls.h"

namespace qv {

// Kind flags of a column.
enum ColumnKind : int {
  kColumnDropList = 0x1,
  kColumnDropDown = 0x2,
  kColumnEdit = 0x4,
  kColumnNumeric = 0x8,
  kColumnCurrency = 0x10,
  kColumnSortable = 0x20,
  kColumnImage = 0x40,
  kColumnNoSortArrow = 0x80,
  kColumnFixedWidth = 0x100,
  kColumnImageHeader = 0x200,
};

// The masks by column id (bit = id) that applying a column set builds.
struct ColumnMasks {
  unsigned dropList = 0, dropDown = 0, edit = 0, numeric = 0, currency = 0, image = 0;
  unsigned sortable = 0, noSortArrow = 0, fixedWidth = 0, imageHeader = 0;
};

}  // namespace qv

class CListColumnSet {
 public:
  struct Column {
    int id = 0;
    int align = 0;  // 0 left, 1 right, 2 centre
    int width = 0;
    int image = -1;
    int kind = 0;
    std::optional<std::string> text, text2, description;
    int runtimeValue = 0, runtimeIndex = -1;
  };

  virtual ~CListColumnSet() = default;

  int AddColumn(int id, const char* text, const char* text2, int align, int width, int kind,
                int image = -1, const char* description = nullptr);
  bool SetDefaultColumns(int count, const int* ids);
  int FindColumn(int id) const;
  bool IsShown(int id) const;
  // The label the column dialogs show: the description of an image column that has one, else
  // the text.
  std::string Label(int index) const;

  // Rebuilds the list's columns from the shown order; the masks follow the kinds.
  bool ApplyToList(host::ui::ReportList& list, qv::ColumnMasks* masks = nullptr) const;
  // The order and widths the user left in the list's header.
  void ReadFromList(const host::ui::ReportList& list);

  // Texts are kept whole (the original read them into 128 bytes). False, said with the store's
  // file and why, when the store could not take them.
  bool SaveToRegistry(host::os::Hive root, const std::string& key) const;
  void LoadFromRegistry(host::os::Hive root, const std::string& key);
  // The same layout in the program's profile (qv::applicationProfile()). Loading leaves the set
  // as built while the profile holds no "NumDef"; the list name is not used.
  void LoadFromProfile(const std::string& listName);
  void SaveToProfile(const std::string& listName) const;

  std::vector<Column>& Columns() { return columns_; }
  const std::vector<Column>& Columns() const { return columns_; }
  std::vector<int>& Shown() { return shown_; }
  const std::vector<int>& Shown() const { return shown_; }

 private:
  std::vector<Column> columns_;
  std::vector<int> shown_;
};

class CListCategorySet {
 public:
  struct Category {
    std::string name;
    std::vector<std::intptr_t> rows;
    int count = 0;
    bool expanded = true;
    std::string key;  // what FindCategory matches
  };
  // Puts one row (its item data) into its category; without it the rebuild callback gets all
  // rows at once. The owner supplies each row's text.
  using Categorise = std::function<void(CListCategorySet&, std::intptr_t data)>;
  using RebuildAll = std::function<void(CListCategorySet&)>;
  using RowText = std::function<std::string(std::intptr_t data)>;

  virtual ~CListCategorySet() = default;
  void SetCallbacks(Categorise categorise, RebuildAll rebuild, RowText text);

  int AddCategory(std::string name, bool expanded = true);
  // A closed category with its heading and key texts.
  int AddCategory(std::string heading, std::string key);
  // The first category whose key equals `key` (letter case counts), or -1.
  int FindCategory(const std::string& key) const;
  // Files a row under a category (for the callbacks).
  void Put(int category, std::intptr_t data);
  void AddRowToCategory(int category, std::intptr_t data) { Put(category, data); }
  // Takes the row out of the stored rows and out of its categories, so that no later
  // flattening or regrouping brings it back.
  void RemoveData(std::intptr_t data);

  void FillList(host::ui::ReportList& list) const;
  int FindCategoryIndex(std::intptr_t data) const;
  void Flatten(host::ui::ReportList& list);
  void Rebuild(host::ui::ReportList& list);
  void ExpandCategory(int category, int heading, host::ui::ReportList& list) const;
  void CollapseCategory(int heading, host::ui::ReportList& list) const;
  int AddRow(host::ui::ReportList& list, std::intptr_t data);

  static std::string HeadingText(const Category& c);
  std::deque<Category>& Categories() { return categories_; }
  const std::vector<std::intptr_t>& Rows() const { return rows_; }

 private:
  bool IsHeading(std::intptr_t data) const { return FindCategoryIndex(data) >= 0; }
  int InsertRow(host::ui::ReportList& list, int at, std::intptr_t data) const;

  std::vector<std::intptr_t> rows_;
  std::deque<Category> categories_;  // stable: headings carry their record's address
  Categorise categorise_;
  RebuildAll rebuild_;
  RowText text_;
};
