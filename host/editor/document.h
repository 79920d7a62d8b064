// An open drawing: its database, file, per-drawing system variables and the editor state
// that goes with it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/db/database.h"
#include "host/editor/temp_vectors.h"

namespace host::editor {

// The headless view has no window: it is taken to be 4 units wide for 3 high.
inline constexpr double kViewAspect = 4.0 / 3.0;

class Document {
 public:
  explicit Document(std::unique_ptr<db::Database> db, std::filesystem::path path = {});
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  db::Database& database() { return *db_; }
  const db::Database& database() const { return *db_; }
  // The drawing's file; empty for a new drawing never saved.
  const std::filesystem::path& path() const { return path_; }
  void setPath(std::filesystem::path p);
  // "Drawing1.dwg" style name (DWGNAME) and folder with a trailing '/' (DWGPREFIX).
  std::string name() const;
  std::string folder() const;

  // Per-document system variables (CMDNAMES, DBMOD, ERRNO, ...), upper-case names.
  std::map<std::string, db::TypedValue, std::less<>>& vars() { return vars_; }
  const std::map<std::string, db::TypedValue, std::less<>>& vars() const { return vars_; }

  TempVectors& tempVectors() { return temp_; }

  // The view (VIEWCTR, VIEWSIZE) into the drawing's active viewport record, where its file
  // keeps it; the host does so before each save. It is no change of the drawing.
  void storeView();

  // Changes since the drawing was opened or last saved (DBMOD).
  bool isModified() const { return db_->changeCount() != savedChanges_; }
  void markSaved() { savedChanges_ = db_->changeCount(); }
  // Runs work that readies the drawing for the programs using it (what modules do as it
  // opens): a drawing without changes before has none after, so that nobody is asked to save
  // what they never touched.
  template <class Work>
  void prepareUnchanged(Work&& work) {
    const bool unchanged = !isModified();
    work();
    if (unchanged) markSaved();
  }

  // State other parts of the host keep per document (LISP functions and symbols, the
  // previous selection, ...), made on first use.
  template <class T>
  T& extension() {
    auto& slot = extensions_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

 private:
  // A drawing read from a file opens at the view it was saved with, or at its extents when
  // that view shows none of it or the file keeps no view of its own.
  void takeStoredView();

  std::unique_ptr<db::Database> db_;
  std::filesystem::path path_;
  std::map<std::string, db::TypedValue, std::less<>> vars_;
  TempVectors temp_;
  std::uint64_t savedChanges_ = 0;
  std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
};

}  // namespace host::editor
