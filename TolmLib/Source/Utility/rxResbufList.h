// Result-buffer chains (group or type code, value, link) and RxResbufList, their owner: copying,
// linking and unlinking items, point chains for polygon selections, and a readable dump.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "host/db/object_id.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

// One item. Shorts and longs hold an integer, reals a double, 2-D and 3-D points a Point3d,
// texts a string (nothing for a null text), entity names an id, selection-set names the host's
// set name, binary chunks their bytes.
struct RxResbuf {
  using Value = std::variant<std::monostate, std::int64_t, double, std::string, host::geom::Point3d,
                             host::db::ObjectId, host::db::Binary>;
  RxResbuf* rbnext = nullptr;
  int restype = 5000;
  Value value;
};

// A new unlinked item of the code without a value; rxRelRb releases a whole chain.
RxResbuf* rxNewResbuf(int code);
RxResbuf* rxNewResbuf(int code, RxResbuf::Value value);
void rxRelRb(RxResbuf* chain);

// Filters and extended data travel to the host as typed values.
host::db::TypedValues rxResbufChainValues(const RxResbuf* chain);
RxResbuf* rxResbufChainOf(const host::db::TypedValues& values);

// The value type of a group code (5001 real, 5003 short, 5005 text, 5006 name, 5009 3-D point,
// 5010 long, 1004 binary chunk, 5000 none; codes below 0 and above 4999 stand for themselves).
int rxResbufTypeOfCode(int code);
// A deep copy of one item (without its link); null for list markers, nil, true and codes
// without a value.
RxResbuf* rxCopyResbuf(const RxResbuf* item);
// Copies of the items in order, skipping those rxCopyResbuf does not copy.
RxResbuf* rxCopyResbufChain(const RxResbuf* chain);
// The same up to, not including, the stop item.
RxResbuf* rxCopyResbufChainUntil(const RxResbuf* chain, const RxResbuf* stop);
RxResbuf* rxResbufChainTail(RxResbuf* chain);
// A chain of 3-D point items in array order.
RxResbuf* rxPointsToResbuf(const std::vector<host::geom::Point3d>& points);
// Two upper-case hexadecimal digits a byte, no separators.
std::string rxBinaryChunkText(const std::uint8_t* bytes, int length, std::string& text);
// "%d" of the code and the value's text by the code's type.
void rxResbufItemText(const RxResbuf* item, std::string& codeText, std::string& valueText);
// Every item as "\n(%s . %s)" on the command line.
void rxPrintResbufChain(const RxResbuf* chain);
void rxCopyAdsName(const host::db::ObjectId& from, host::db::ObjectId& to);

class RxResbufList {
 public:
  RxResbufList() = default;
  RxResbufList(const RxResbufList& other) { CopyOf(other); }
  RxResbufList& operator=(const RxResbufList& other) {
    Assign(other);
    return *this;
  }
  virtual ~RxResbufList();

  RxResbuf* Head() const { return m_head; }
  RxResbuf* Tail() const { return m_tail; }
  bool IsEmpty() const { return m_head == nullptr; }

  // Takes ownership of a chain.
  void Adopt(RxResbuf* chain);
  // Replaces the chain by a deep copy of the other's.
  void CopyOf(const RxResbufList& other);
  void Clear();
  // Unless both hold the same chain: clear and copy the other's.
  void Assign(const RxResbufList& other);
  // The item becomes head and tail of an empty list; false, nothing changed, otherwise. Null
  // items are ignored; an item carrying a chain links the whole chain.
  bool AddFirst(RxResbuf* item);
  void AddHead(RxResbuf* item);
  void AddTail(RxResbuf* item);
  // Moves the other's chain behind the tail; the other becomes empty.
  void Append(RxResbufList& other);
  int Length() const;
  // Releases the chain held and takes the new one.
  void Replace(RxResbuf* chain);
  // Hands back the chain unreleased; the list becomes empty.
  RxResbuf* Detach();
  // Unlinks the item and clears its link; null when it is not in the chain.
  RxResbuf* Remove(RxResbuf* item);
  // Unlinks the run from first to last (last at or after first), clears the last link and
  // returns first; null when the run is not in the chain.
  RxResbuf* RemoveRange(RxResbuf* first, RxResbuf* last);
  void RemoveAndFree(RxResbuf* item);

 private:
  RxResbuf* m_head = nullptr;
  RxResbuf* m_tail = nullptr;
};
