// String lists for the dialogs' combo and list boxes: a list with a virtual add, a sorted list
// ordered as the Korean code page orders its characters, and an iterator over either.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

// Compares two UTF-8 texts as the multibyte run time compares their code page 949 forms:
// character by character, a double-byte character by its two bytes; without `caseSensitive`
// single-byte letters compare as lower case (trail bytes are never folded). <0, 0 or >0.
int rxMbsCompare(std::string_view a, std::string_view b, bool caseSensitive);

// The code page 949 form that the comparison works on; characters outside the code page sort
// after every character inside it.
std::string rxMbsKey(std::string_view text);
int rxMbsCompareKeys(std::string_view a, std::string_view b, bool caseSensitive);

class RxStringList {
 public:
  struct Node {
    std::string text;
    std::string key;  // rxMbsKey(text)
  };
  using Position = std::list<Node>::const_iterator;

  RxStringList() = default;
  virtual ~RxStringList() = default;

  // Adds a text where the list keeps it; the position of the new string.
  virtual Position Add(const std::string& text) = 0;
  // True and a copy of the string at the index; false outside the list.
  virtual bool GetAt(int index, std::string& text) const;
  // The first string equal to `name` ignoring case, from the head or after `after`; none
  // (IsNone) when there is no such string.
  virtual Position Find(std::string_view name) const;
  virtual Position Find(std::string_view name, Position after) const;

  int GetCount() const { return static_cast<int>(list_.size()); }
  bool IsEmpty() const { return list_.empty(); }
  bool IsNone(Position pos) const { return pos == list_.end(); }
  Position None() const { return list_.end(); }
  Position GetHeadPosition() const { return list_.begin(); }
  Position GetTailPosition() const;
  const std::string& GetAt(Position pos) const { return pos->text; }
  Position AddHead(const std::string& text);
  Position AddTail(const std::string& text);
  Position InsertBefore(Position pos, const std::string& text);
  void RemoveAt(Position pos) { list_.erase(pos); }
  void RemoveAll() { list_.clear(); }
  // The strings in list order.
  std::vector<std::string> ToVector() const;

 private:
  std::list<Node> list_;
};

class RxSortedStringList : public RxStringList {
 public:
  // A non-zero flag compares case-sensitively, 0 ignoring case.
  explicit RxSortedStringList(int caseSensitive = 0) : caseSensitive_(caseSensitive) {}
  // Inserts before the first string that compares greater; equal ones stay before it.
  Position Add(const std::string& text) override;
  int IsCaseSensitive() const { return caseSensitive_; }

 private:
  int caseSensitive_;
};

// Walks a string list (not owned) from the head.
class StringListIterator {
 public:
  explicit StringListIterator(const RxStringList& list);
  virtual ~StringListIterator() = default;
  virtual void First();
  virtual void Last();
  virtual void Prev();
  virtual void Next();
  virtual std::string GetCurrent() const;
  virtual bool IsDone() const;

 private:
  const RxStringList& list_;
  RxStringList::Position pos_;
};
