/*
 * Converts values between the types system variables are read as and the form the drawing header
 * stores. Most values keep their content and change only their code. The colour is the exception:
 * a number in the header and text outside, so reading goes through colorText and writing through
 * parseColorText. Those two agree on 0 to 256, though a colour name comes back as its number: RED
 * is stored as 1 and reads as "1".
 */
#include "host/editor/sysvar_header_value.h"

#include <charconv>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/sysvars.h"

namespace host::editor {

namespace {
constexpr int kColorCode = 62;
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
}  // namespace

// On false `out` is untouched, so a caller can load a default first and ignore the result.
bool headerToResult(int type, const db::TypedValue& header, db::TypedValue& out) {
  bool numeric = header.isInt() || header.isDouble();
  switch (type) {
    case RTSHORT:
    case RTLONG:
      if (!numeric) return false;
      out = db::TypedValue(type, header.integer());
      return true;
    case RTREAL:
      if (!numeric) return false;
      out = db::TypedValue(type, header.real());
      return true;
    case RTPOINT:
    case RT3DPOINT: {
      if (!header.isPoint()) return false;
      geom::Point3d p = header.point();
      if (type == RTPOINT) p.z = 0;
      out = db::TypedValue(type, p);
      return true;
    }
    case RTSTR:
      if (header.isString()) {
        out = db::TypedValue(type, header.str());
        return true;
      }
      if (header.code != kColorCode || !numeric) return false;
      out = db::TypedValue(type, colorText(int(header.integer())));
      return true;
  }
  return false;
}

db::TypedValue resultToHeader(int headerCode, const db::TypedValue& result) {
  db::TypedValue v = result;
  v.code = headerCode;
  // Text that is no colour is stored as 256; this function has no way to report failure.
  if (headerCode == kColorCode && result.isString())
    v.value = std::int64_t(parseColorText(result.str()).value_or(kByLayer));
  return v;
}

std::optional<int> parseColorText(std::string_view text) {
  if (sameIgnoringAsciiCase(text, "BYLAYER")) return kByLayer;
  if (sameIgnoringAsciiCase(text, "BYBLOCK")) return kByBlock;
  static const char* const kNames[] = {"RED",  "YELLOW",  "GREEN", "CYAN",
                                       "BLUE", "MAGENTA", "WHITE"};
  // The position gives the index: GREEN, at 2, is colour 3.
  for (int i = 0; i < 7; ++i)
    if (sameIgnoringAsciiCase(text, kNames[i])) return i + 1;
  int index = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  // The whole text must be digits, so "12a" and "" are refused. So are "0" and "256", which are
  // accepted by name only.
  if (ec != std::errc() || end != text.data() + text.size() || index < 1 || index > 255)
    return std::nullopt;
  return index;
}

std::string colorText(int index) {
  if (index == kByLayer) return "BYLAYER";
  if (index == kByBlock) return "BYBLOCK";
  return std::to_string(index);
}

}  // namespace host::editor
