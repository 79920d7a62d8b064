// Result-buffer chains: items, copies, point chains, the readable dump and RxResbufList.
#include "rxResbufList.h"

#include <cstdio>
#include <cstdlib>

#include "host/editor/session.h"

using host::geom::Point3d;

namespace {

std::string format(const char* fmt, auto... args) {
  int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string s(n > 0 ? n : 0, '\0');
  std::snprintf(s.data(), s.size() + 1, fmt, args...);
  return s;
}

long nameNumber(const RxResbuf& rb) {
  if (auto* id = std::get_if<host::db::ObjectId>(&rb.value))
    return static_cast<long>(id->handle().value);
  return 0;
}

// The number in the host's set name "<Selection set: N>" (hexadecimal).
long setNumber(const RxResbuf& rb) {
  auto* name = std::get_if<std::string>(&rb.value);
  if (!name) return 0;
  std::size_t colon = name->find(':');
  return colon == std::string::npos ? 0 : std::strtol(name->c_str() + colon + 1, nullptr, 16);
}

double real(const RxResbuf& rb) {
  if (auto* d = std::get_if<double>(&rb.value)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&rb.value)) return double(*i);
  return 0;
}

std::int64_t integer(const RxResbuf& rb) {
  if (auto* i = std::get_if<std::int64_t>(&rb.value)) return *i;
  if (auto* d = std::get_if<double>(&rb.value)) return std::int64_t(*d);
  return 0;
}

Point3d point(const RxResbuf& rb) {
  auto* p = std::get_if<Point3d>(&rb.value);
  return p ? *p : Point3d();
}

const std::string* text(const RxResbuf& rb) {
  return std::get_if<std::string>(&rb.value);
}

bool inChain(const RxResbuf* chain, const RxResbuf* item) {
  for (; chain; chain = chain->rbnext)
    if (chain == item) return true;
  return false;
}

}  // namespace

RxResbuf* rxNewResbuf(int code) {
  return new RxResbuf{nullptr, code, {}};
}

RxResbuf* rxNewResbuf(int code, RxResbuf::Value value) {
  return new RxResbuf{nullptr, code, std::move(value)};
}

void rxRelRb(RxResbuf* chain) {
  while (chain) {
    RxResbuf* next = chain->rbnext;
    delete chain;
    chain = next;
  }
}

host::db::TypedValues rxResbufChainValues(const RxResbuf* chain) {
  host::db::TypedValues out;
  for (; chain; chain = chain->rbnext) {
    host::db::TypedValue v;
    v.code = chain->restype;
    std::visit([&v](const auto& x) { v.value = x; }, chain->value);
    out.push_back(std::move(v));
  }
  return out;
}

RxResbuf* rxResbufChainOf(const host::db::TypedValues& values) {
  RxResbufList list;
  for (const host::db::TypedValue& v : values) {
    RxResbuf* rb = rxNewResbuf(v.code);
    std::visit(
        [rb](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, host::db::Handle>)
            rb->value = std::int64_t(x.value);
          else
            rb->value = x;
        },
        v.value);
    list.AddTail(rb);
  }
  return list.Detach();
}

// The utility library's own table, not the host's entget types (host::lisp::resultTypeOfGroup):
// codes it leaves out (20 to 37, 110 to 139, 290 to 299, ...) have no value here. Codes 310 to
// 369 are entity names; the binary data a drawing keeps in 310 to 319 still prints as its bytes.
int rxResbufTypeOfCode(int code) {
  using namespace host::editor;
  constexpr int kBinaryChunk = 1004;
  if (code >= 0 && code <= 9) return RTSTR;
  if (code >= 10 && code <= 19) return RT3DPOINT;
  if (code >= 38 && code <= 59) return RTREAL;
  if (code >= 60 && code <= 79) return RTSHORT;
  if (code >= 90 && code <= 99) return RTLONG;
  if (code == 100 || code == 102 || code == 105) return RTSTR;
  if (code >= 140 && code <= 147) return RTREAL;
  if (code >= 170 && code <= 179) return RTSHORT;
  if (code >= 210 && code <= 239) return RT3DPOINT;
  if (code >= 270 && code <= 289) return RTSHORT;
  if (code >= 300 && code <= 309) return RTSTR;
  if (code >= 310 && code <= 369) return RTENAME;
  if (code == kBinaryChunk) return kBinaryChunk;
  if (code >= 1000 && code <= 1009) return RTSTR;
  if (code >= 1010 && code <= 1013) return RT3DPOINT;
  if (code >= 1038 && code <= 1059) return RTREAL;
  if (code >= 1060 && code <= 1070) return RTSHORT;
  if (code == 1071) return RTLONG;
  if (code < 0 || code > 4999) return code;
  return host::RTNONE;
}

RxResbuf* rxCopyResbuf(const RxResbuf* item) {
  if (!item) return nullptr;
  switch (rxResbufTypeOfCode(item->restype)) {
    case 5001:
    case 5002:
    case 5003:
    case 5005:
    case 5006:
    case 5007:
    case 5009:
    case 5010:
    case 1004:
    case -1:
    case -2:
    case -4:
      return rxNewResbuf(item->restype, item->value);
    case -3:
      return rxNewResbuf(-3);
    default:
      return nullptr;
  }
}

RxResbuf* rxCopyResbufChainUntil(const RxResbuf* chain, const RxResbuf* stop) {
  RxResbufList copy;
  for (; chain && chain != stop; chain = chain->rbnext)
    if (RxResbuf* rb = rxCopyResbuf(chain)) copy.AddTail(rb);
  return copy.Detach();
}

RxResbuf* rxCopyResbufChain(const RxResbuf* chain) {
  return rxCopyResbufChainUntil(chain, nullptr);
}

RxResbuf* rxResbufChainTail(RxResbuf* chain) {
  while (chain && chain->rbnext)
    chain = chain->rbnext;
  return chain;
}

RxResbuf* rxPointsToResbuf(const std::vector<Point3d>& points) {
  RxResbufList chain;
  for (const Point3d& p : points)
    chain.AddTail(rxNewResbuf(5009, p));
  return chain.Detach();
}

std::string rxBinaryChunkText(const std::uint8_t* bytes, int length, std::string& text) {
  text.clear();
  for (int i = 0; i < length; ++i)
    text += format("%02hX", static_cast<unsigned short>(bytes[i]));
  return text;
}

void rxResbufItemText(const RxResbuf* item, std::string& codeText, std::string& valueText) {
  const RxResbuf& rb = *item;
  codeText = format("%d", rb.restype);
  int type = rxResbufTypeOfCode(rb.restype);
  Point3d p = point(rb);
  switch (type) {
    case 5001:
      valueText = format("%g", real(rb));
      return;
    case 5002:
      valueText = format("(%g, %g)", p.x, p.y);
      return;
    case 5003:
      valueText = format("%d", static_cast<int>(integer(rb)));
      return;
    case 5005:
      valueText = text(rb) ? format("\"%s\"", text(rb)->c_str()) : "(NULL)";
      return;
    case 5006:
    case -1: {
      if (auto* bytes = std::get_if<host::db::Binary>(&rb.value)) {
        std::string hex;
        rxBinaryChunkText(bytes->data(), static_cast<int>(bytes->size()), hex);
        valueText = format("Binary Chunk: \"%s\"", hex.c_str());
        return;
      }
      const char* kind = "<Entity Name: %8lx>";
      int code = rb.restype;
      if (code >= 330 && code <= 339) kind = "<Soft Pointer: %8lx>";
      if (code >= 340 && code <= 349) kind = "<Hard Pointer: %8lx>";
      if (code >= 350 && code <= 359) kind = "<Soft Ownership: %8lx>";
      if (code >= 360 && code <= 369) kind = "<Hard Ownership: %8lx>";
      valueText = format(kind, nameNumber(rb));
      return;
    }
    case 5007:
      valueText = format("<Selection Set: %8lx>", setNumber(rb));
      return;
    case 5009:
      valueText = format("(%g, %g, %g)", p.x, p.y, p.z);
      return;
    case 5010:
      valueText = format("%ld", static_cast<long>(integer(rb)));
      return;
    case 5016:
      valueText = "List Begin";
      return;
    case 5017:
      valueText = "List End";
      return;
    case 5019:
      valueText = "NIL";
      return;
    case 5021:
      valueText = "T";
      return;
    case 1004: {
      std::string hex;
      if (auto* bytes = std::get_if<host::db::Binary>(&rb.value))
        rxBinaryChunkText(bytes->data(), static_cast<int>(bytes->size()), hex);
      valueText = format("Binary Chunk: \"%s\"", hex.c_str());
      return;
    }
    case -5:
      valueText = "Persistent Reactors";
      return;
    case -4:
      valueText = format("Conditional Operator: \"%s\"", text(rb) ? text(rb)->c_str() : "");
      return;
    case -3:
      valueText = "Start of Xdata";
      return;
    case -2:
      valueText = format("<Entity Name Reference: %8lx>", nameNumber(rb));
      return;
    default:
      valueText = "Unknown Type";
  }
}

void rxPrintResbufChain(const RxResbuf* chain) {
  std::string code, value;
  if (!host::editor::Session::exists()) return;
  for (; chain; chain = chain->rbnext) {
    rxResbufItemText(chain, code, value);
    host::editor::Session::current().print(format("\n(%s . %s)", code.c_str(), value.c_str()));
  }
}

void rxCopyAdsName(const host::db::ObjectId& from, host::db::ObjectId& to) {
  to = from;
}

RxResbufList::~RxResbufList() {
  Clear();
}

void RxResbufList::Adopt(RxResbuf* chain) {
  Clear();
  m_head = chain;
  m_tail = rxResbufChainTail(chain);
}

void RxResbufList::CopyOf(const RxResbufList& other) {
  Adopt(rxCopyResbufChain(other.m_head));
}

void RxResbufList::Clear() {
  rxRelRb(m_head);
  m_head = m_tail = nullptr;
}

void RxResbufList::Assign(const RxResbufList& other) {
  if (m_head == other.m_head) return;
  CopyOf(other);
}

// A null item (what rxCopyResbuf gives for a marker) is ignored; an item that still carries a
// chain brings the whole chain, so the tail stays its last item and nothing is cut off.
bool RxResbufList::AddFirst(RxResbuf* item) {
  if (m_head || !item) return false;
  m_head = item;
  m_tail = rxResbufChainTail(item);
  return true;
}

void RxResbufList::AddHead(RxResbuf* item) {
  if (!item || AddFirst(item)) return;
  rxResbufChainTail(item)->rbnext = m_head;
  m_head = item;
}

void RxResbufList::AddTail(RxResbuf* item) {
  if (!item || AddFirst(item)) return;
  m_tail->rbnext = item;
  m_tail = rxResbufChainTail(item);
}

void RxResbufList::Append(RxResbufList& other) {
  if (&other == this || !other.m_head) return;
  if (m_head)
    m_tail->rbnext = other.m_head;
  else
    m_head = other.m_head;
  m_tail = other.m_tail;
  other.m_head = other.m_tail = nullptr;
}

int RxResbufList::Length() const {
  int n = 0;
  for (RxResbuf* rb = m_head; rb; rb = rb->rbnext)
    ++n;
  return n;
}

void RxResbufList::Replace(RxResbuf* chain) {
  Adopt(chain);
}

RxResbuf* RxResbufList::Detach() {
  RxResbuf* chain = m_head;
  m_head = m_tail = nullptr;
  return chain;
}

RxResbuf* RxResbufList::Remove(RxResbuf* item) {
  return RemoveRange(item, item);
}

RxResbuf* RxResbufList::RemoveRange(RxResbuf* first, RxResbuf* last) {
  if (!first || !last) return nullptr;
  RxResbuf* before = nullptr;
  RxResbuf* rb = m_head;
  for (; rb && rb != first; rb = rb->rbnext)
    before = rb;
  if (!rb || !inChain(first, last)) return nullptr;
  if (before)
    before->rbnext = last->rbnext;
  else
    m_head = last->rbnext;
  if (m_tail == last) m_tail = before;
  last->rbnext = nullptr;
  return first;
}

void RxResbufList::RemoveAndFree(RxResbuf* item) {
  rxRelRb(Remove(item));
}
