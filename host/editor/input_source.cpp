#include "host/editor/input_source.h"

#include <cstdio>

namespace host::editor {

std::optional<InputToken> QueueInput::next(const std::string& prompt) {
  prompts_.push_back(prompt);
  if (tokens_.empty()) return std::nullopt;
  InputToken t = std::move(tokens_.front());
  tokens_.pop_front();
  return t;
}

std::string InputToken::describe() const {
  char buf[128];
  switch (kind) {
    case Kind::kText:
      return text;
    case Kind::kPoint:
      std::snprintf(buf, sizeof buf, "%g,%g,%g", point.x, point.y, point.z);
      return buf;
    case Kind::kReal:
      std::snprintf(buf, sizeof buf, "%.16g", real);
      return buf;
    case Kind::kInteger:
      return std::to_string(integer);
    case Kind::kEntity:
      return "<Entity name: " + entity.handle().toHex() + ">";
    case Kind::kSelectionSet:
      return selectionSet;
    case Kind::kPause:
      return "\\";
    case Kind::kCancel:
      return "*Cancel*";
  }
  return {};
}

}  // namespace host::editor
