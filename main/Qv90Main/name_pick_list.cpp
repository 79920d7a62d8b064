// The names get_layer (runtime/pick_list.h) hands back to LISP.
#include <cctype>
#include <cstdlib>

#include "host/base/status.h"
#include "host/os/text_columns.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/dcl_helpers.h"
#include "runtime/pick_list.h"

namespace qv::main {

std::vector<std::string> pickListResult(const std::string& current, const std::string& mode) {
  const PickListState& list = pickList();
  if (!list.accepted) return {current};
  auto nameAt = [&](int i) -> const std::string* {
    return i >= 0 && i < int(list.names.size()) ? &list.names[i] : nullptr;
  };
  if (host::os::compareCp949NoCase(mode, "M") != 0) {
    const std::string* name = nameAt(list.picked);
    return {name ? *name : current};
  }
  std::vector<std::string> names;
  const std::string& text = list.pickedText;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
      ++end;
    if (const std::string* name = nameAt(std::atoi(text.substr(i, end - i).c_str())))
      names.push_back(*name);
    i = end;
  }
  return names;
}

}  // namespace qv::main
