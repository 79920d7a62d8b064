// Attribute access on DCL tiles and the table of primitive tile kinds.
#include "host/ui/dcl_tile.h"

#include <array>
#include <cstdlib>

namespace host::ui {

// Looks up a tile's attributes, converting the stored text on each call, and says which kinds are
// built in and which may hold children. The typed getters go through attribute(), where null means
// not set.
const DclValue* DclTile::attribute(std::string_view attr) const {
  auto it = attributes.find(std::string(attr));
  return it == attributes.end() ? nullptr : &it->second;
}

std::string DclTile::text(std::string_view attr, std::string_view fallback) const {
  const DclValue* v = attribute(attr);
  return v ? v->text : std::string(fallback);
}

// Only a number token is tested as a number; otherwise the text must be exactly "true", so "True"
// gives false.
bool DclTile::flag(std::string_view attr) const {
  const DclValue* v = attribute(attr);
  if (!v) return false;
  if (v->kind == DclValue::Kind::kNumber) return std::atof(v->text.c_str()) != 0;
  return v->text == "true";
}

// Falls back when no number can be read at the start of the text; trailing characters are ignored,
// so "12abc" gives 12.
double DclTile::number(std::string_view attr, double fallback) const {
  const DclValue* v = attribute(attr);
  if (!v) return fallback;
  char* end = nullptr;
  double d = std::strtod(v->text.c_str(), &end);
  return end == v->text.c_str() ? fallback : d;
}

namespace {
constexpr std::array<std::string_view, 11> kClusters = {
    "dialog",    "row",          "column",          "boxed_row",          "boxed_column",
    "radio_row", "radio_column", "boxed_radio_row", "boxed_radio_column", "concatenation",
    "paragraph"};
constexpr std::array<std::string_view, 12> kLeaves = {
    "button", "edit_box",  "list_box", "popup_list",   "toggle", "radio_button",
    "text",   "text_part", "image",    "image_button", "slider", "spacer"};
}  // namespace

bool isDclCluster(std::string_view kind) {
  for (std::string_view k : kClusters)
    if (k == kind) return true;
  return false;
}

// Clusters count as primitives too, so a kind is listed in just one table.
bool isDclPrimitive(std::string_view kind) {
  if (isDclCluster(kind)) return true;
  for (std::string_view k : kLeaves)
    if (k == kind) return true;
  return false;
}

}  // namespace host::ui
