// A list of names with their object ids (layers, blocks, dictionary entries) for dialogs:
// added at the head, the tail or in order, found by name or by id.
#pragma once

#include <list>
#include <string>
#include <string_view>

#include "host/db/object_id.h"

class RxStrList {
 public:
  struct Entry {
    std::string name;
    std::string key;  // the code page 949 form the comparisons use
    host::db::ObjectId id;
  };
  using Position = std::list<Entry>::const_iterator;

  // A non-zero flag orders AddSorted case-sensitively, 0 ignoring case.
  explicit RxStrList(int caseSensitive = 0) : caseSensitive_(caseSensitive) {}
  virtual ~RxStrList() { RemoveAll(); }
  RxStrList(const RxStrList&) = delete;
  RxStrList& operator=(const RxStrList&) = delete;

  virtual Position AddHead(const std::string& name, host::db::ObjectId id);
  virtual Position AddTail(const std::string& name, host::db::ObjectId id);
  // Inserts before the first entry whose name compares greater; equal names keep their order.
  virtual Position AddSorted(const std::string& name, host::db::ObjectId id);
  // True and the entry at the index.
  virtual bool GetAt(int index, std::string& name, host::db::ObjectId& id) const;
  // True and the index of the first entry with the id.
  virtual bool FindId(host::db::ObjectId id, int& index) const;
  // True and the index of the first entry whose name equals `name` ignoring case.
  virtual bool FindName(std::string_view name, int& index) const;
  virtual bool GetIdOf(std::string_view name, host::db::ObjectId& id) const;
  virtual bool GetNameOf(host::db::ObjectId id, std::string& name) const;
  // The first entry named exactly `oldName` takes `newName`; the order is left as it is.
  virtual bool Rename(std::string_view oldName, const std::string& newName);
  virtual void RemoveAll();

  int GetCount() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  const std::list<Entry>& Entries() const { return entries_; }

 private:
  Position InsertBefore(Position pos, const std::string& name, host::db::ObjectId id);
  // The first entry whose name equals `name` ignoring case; end when none.
  Position FindNoCase(std::string_view name, int* index) const;

  std::list<Entry> entries_;
  int caseSensitive_;
};

// Walks an RxStrList (not owned) from the head.
class RxStrListIterator {
 public:
  explicit RxStrListIterator(const RxStrList& list);
  virtual ~RxStrListIterator() = default;
  virtual void First();
  virtual void Last();
  virtual void Prev();
  virtual void Next();
  // Copies the entry at the position; false when done.
  virtual bool GetItem(std::string& name, host::db::ObjectId& id) const;
  virtual bool IsDone() const;

 private:
  const std::list<RxStrList::Entry>& entries_;
  RxStrList::Position pos_;
};
