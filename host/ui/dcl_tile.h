// A DCL tile as read from a .dcl file: its primitive kind, attributes and children, with every
// prototype it was made from already folded in.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host::ui {

struct DclValue {
  enum class Kind { kString, kNumber, kName };  // "text", 12.5, true / centered
  Kind kind = Kind::kString;
  std::string text;  // escapes already decoded for strings
};

struct DclTile {
  std::string kind;  // a primitive kind: "dialog", "button", "row", "edit_box", ...
  std::string name;  // the definition's name for a top-level tile, else empty
  std::map<std::string, DclValue> attributes;
  std::vector<DclTile> children;
  std::string file;  // where it was written, for messages
  int line = 0;

  const DclValue* attribute(std::string_view attr) const;
  // The attribute's text, or fallback when it is not set.
  std::string text(std::string_view attr, std::string_view fallback = "") const;
  // True for "true" (and any non-zero number), false for "false" or when not set.
  bool flag(std::string_view attr) const;
  double number(std::string_view attr, double fallback) const;
  std::string key() const { return text("key"); }
};

// Primitive kinds that hold other tiles.
bool isDclCluster(std::string_view kind);
// Every kind the reader accepts without a definition.
bool isDclPrimitive(std::string_view kind);

}  // namespace host::ui
