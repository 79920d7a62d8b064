// String lists ordered by the code page 949 comparison of the multibyte run time.
#include "rxStringList.h"

#include "host/os/codepage.h"

namespace {

bool isLeadByte(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}

// The next character of a code page 949 text, as its code (lead * 256 + trail for a pair).
unsigned nextChar(std::string_view s, std::size_t& i, bool caseSensitive) {
  auto c = static_cast<unsigned char>(s[i++]);
  if (isLeadByte(c) && i < s.size()) return c * 256u + static_cast<unsigned char>(s[i++]);
  if (!caseSensitive && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  return c;
}

}  // namespace

std::string rxMbsKey(std::string_view text) {
  if (host::os::isAscii(text)) return std::string(text);
  std::string out;
  // Characters the code page lacks sort last, by code point, after a 0xFF byte that no
  // code page 949 character has.
  host::os::utf8ToCp949(text, out, [](char32_t c, std::string& o) {
    o += '\xFF';
    o += static_cast<char>((c >> 16) & 0xFF);
    o += static_cast<char>((c >> 8) & 0xFF);
    o += static_cast<char>(c & 0xFF);
  });
  return out;
}

int rxMbsCompareKeys(std::string_view a, std::string_view b, bool caseSensitive) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    unsigned ca = nextChar(a, i, caseSensitive);
    unsigned cb = nextChar(b, j, caseSensitive);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int rxMbsCompare(std::string_view a, std::string_view b, bool caseSensitive) {
  return rxMbsCompareKeys(rxMbsKey(a), rxMbsKey(b), caseSensitive);
}

// ---- RxStringList ----

bool RxStringList::GetAt(int index, std::string& text) const {
  if (index < 0 || index >= GetCount()) return false;
  auto it = list_.begin();
  std::advance(it, index);
  text = it->text;
  return true;
}

RxStringList::Position RxStringList::Find(std::string_view name) const {
  return Find(name, list_.end());
}

RxStringList::Position RxStringList::Find(std::string_view name, Position after) const {
  std::string key = rxMbsKey(name);
  Position it = after == list_.end() ? list_.begin() : std::next(after);
  for (; it != list_.end(); ++it)
    if (rxMbsCompareKeys(it->key, key, false) == 0) return it;
  return list_.end();
}

RxStringList::Position RxStringList::GetTailPosition() const {
  return list_.empty() ? list_.end() : std::prev(list_.end());
}

RxStringList::Position RxStringList::AddHead(const std::string& text) {
  return InsertBefore(list_.begin(), text);
}

RxStringList::Position RxStringList::AddTail(const std::string& text) {
  return InsertBefore(list_.end(), text);
}

RxStringList::Position RxStringList::InsertBefore(Position pos, const std::string& text) {
  return list_.insert(pos, Node{text, rxMbsKey(text)});
}

std::vector<std::string> RxStringList::ToVector() const {
  std::vector<std::string> out;
  out.reserve(list_.size());
  for (const Node& n : list_)
    out.push_back(n.text);
  return out;
}

// ---- RxSortedStringList ----

RxStringList::Position RxSortedStringList::Add(const std::string& text) {
  std::string key = rxMbsKey(text);
  for (Position it = GetHeadPosition(); !IsNone(it); ++it)
    if (rxMbsCompareKeys(it->key, key, caseSensitive_ != 0) > 0) return InsertBefore(it, text);
  return AddTail(text);
}

// ---- StringListIterator ----

StringListIterator::StringListIterator(const RxStringList& list)
    : list_(list), pos_(list.GetHeadPosition()) {}

void StringListIterator::First() {
  pos_ = list_.GetHeadPosition();
}

void StringListIterator::Last() {
  pos_ = list_.GetTailPosition();
}

void StringListIterator::Prev() {
  if (list_.IsNone(pos_)) return;
  pos_ = pos_ == list_.GetHeadPosition() ? list_.None() : std::prev(pos_);
}

void StringListIterator::Next() {
  if (!list_.IsNone(pos_)) ++pos_;
}

std::string StringListIterator::GetCurrent() const {
  return list_.IsNone(pos_) ? std::string() : list_.GetAt(pos_);
}

bool StringListIterator::IsDone() const {
  return list_.IsNone(pos_);
}
