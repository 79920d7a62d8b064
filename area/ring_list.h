// CRingList<T>: a circular doubly linked list with a cursor, owning its elements. Node indexes
// run 0..count-1 from the first node.
#pragma once

#include <memory>

namespace qv::area {

template <class T>
class CRingList {
 public:
  CRingList() = default;
  ~CRingList() { RemoveAll(); }
  CRingList(const CRingList&) = delete;
  CRingList& operator=(const CRingList&) = delete;

  int GetCount() const { return first_ ? first_->prev->index + 1 : 0; }

  T* GoFirst() {
    cur_ = first_;
    return element(cur_);
  }
  T* GoLast() {
    cur_ = first_ ? first_->prev : nullptr;
    return element(cur_);
  }
  // Null, the cursor unchanged, at the last node.
  T* GoNext() {
    if (!cur_ || cur_->next == first_) return nullptr;
    cur_ = cur_->next;
    return element(cur_);
  }
  // Null, the cursor unchanged, at the first node.
  T* GoPrev() {
    if (!cur_ || cur_ == first_) return nullptr;
    cur_ = cur_->prev;
    return element(cur_);
  }
  T* Current() const { return element(cur_); }

  // The element of node `index`, which becomes current; null (cursor unchanged) when none.
  T* GetAt(int index) {
    const int count = GetCount();
    if (index < 0 || index >= count) return nullptr;
    Node* n = first_;
    if (index < count / 2) {
      while (n->index != index)
        n = n->next;
    } else {
      n = first_->prev;
      while (n->index != index)
        n = n->prev;
    }
    cur_ = n;
    return element(n);
  }

  // A new node after (before) the cursor, made current; the list takes the element.
  void InsertAfter(T* element) { insert(element, true); }
  void InsertBefore(T* element) { insert(element, false); }
  // Puts the cursor on the last node and appends there.
  void Append(T* element) {
    GoLast();
    InsertAfter(element);
  }

  // Removes the current node and its element; the cursor goes to the previous node (the new
  // first when the first was removed). The new count.
  int RemoveCurrent() {
    if (!cur_) return GetCount();
    Node* n = cur_;
    if (n->next == n) {
      first_ = cur_ = nullptr;
    } else {
      n->prev->next = n->next;
      n->next->prev = n->prev;
      if (n == first_) {
        first_ = n->next;
        cur_ = first_;
      } else {
        cur_ = n->prev;
      }
    }
    delete n;
    renumber();
    return GetCount();
  }

  void Mark() {
    if (cur_) cur_->mark = 1;
  }
  bool isMarked() const { return cur_ && cur_->mark; }
  // Removes every marked node; how many.
  int RemoveMarked() {
    int removed = 0;
    for (bool again = true; again && first_;) {
      again = false;
      Node* n = first_;
      do {
        if (n->mark) {
          cur_ = n;
          RemoveCurrent();
          ++removed;
          again = true;
          break;
        }
        n = n->next;
      } while (n != first_);
    }
    return removed;
  }

  void RemoveAll() {
    while (first_) {
      cur_ = first_->prev;
      RemoveCurrent();
    }
  }

 private:
  struct Node {
    std::unique_ptr<T> element;
    int index = 0;
    int mark = 0;
    Node* next = nullptr;
    Node* prev = nullptr;
  };
  static T* element(Node* n) { return n ? n->element.get() : nullptr; }

  void insert(T* element, bool after) {
    Node* n = new Node;
    n->element.reset(element);
    if (!first_) {
      n->next = n->prev = n;
      first_ = cur_ = n;
      return;
    }
    if (!cur_) cur_ = first_->prev;
    Node* before = after ? cur_ : cur_->prev;
    Node* behind = before->next;
    const bool appended = after && cur_ == first_->prev;
    n->prev = before;
    n->next = behind;
    before->next = n;
    behind->prev = n;
    if (!after && cur_ == first_) first_ = n;
    cur_ = n;
    if (appended)
      n->index = before->index + 1;
    else
      renumber();
  }
  void renumber() {
    if (!first_) return;
    int i = 0;
    Node* n = first_;
    do {
      n->index = i++;
      n = n->next;
    } while (n != first_);
  }

  Node* first_ = nullptr;
  Node* cur_ = nullptr;
};

}  // namespace qv::area
