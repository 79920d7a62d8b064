// The project manager's message boxes: Korean texts under the program's caption.
#pragma once

#include <cstdio>
#include <string>

#include "host/ui/presenter.h"

namespace qv::pm {

// The button pressed (IDOK, IDYES, ...).
inline int projectMessage(const std::string& text, int flags = host::ui::MB_OK) {
  return host::ui::currentPresenter().messageBox(text, "QvProject", flags);
}

// A message pattern with up to two "%s" filled in.
inline std::string formatted(const char* pattern, const std::string& a, const std::string& b = {}) {
  const int n = std::snprintf(nullptr, 0, pattern, a.c_str(), b.c_str());
  std::string out(std::size_t(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), pattern, a.c_str(), b.c_str());
  out.resize(std::size_t(n));
  return out;
}

}  // namespace qv::pm
