#include "runtime/window_position.h"

#include <cstdio>

#include "runtime/registry_settings.h"

namespace qv {

std::string formatWindowPos(const host::ui::WindowPlacement& p) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX,
                p.minY, p.maxX, p.maxY, p.normal.left, p.normal.top, p.normal.right,
                p.normal.bottom);
  return buf;
}

bool parseWindowPos(const std::string& text, host::ui::WindowPlacement& out) {
  host::ui::WindowPlacement p;
  int used = 0;
  if (std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d%n", &p.flags, &p.showCmd, &p.minX,
                  &p.minY, &p.maxX, &p.maxY, &p.normal.left, &p.normal.top, &p.normal.right,
                  &p.normal.bottom, &used) != 10 ||
      std::size_t(used) != text.size())
    return false;
  out = p;
  return true;
}

bool saveWindowPos(const host::ui::Dialog& window, CRegistrySettings& store,
                   const std::string& section) {
  host::ui::WindowPlacement p = window.placement();
  if (window.isZoomed()) p.flags |= 2;
  return store.WriteString(section, "WindowPos", formatWindowPos(p)).report();
}

bool restoreWindowPos(host::ui::Dialog& window, const CRegistrySettings& store,
                      const std::string& section) {
  host::ui::WindowPlacement stored;
  if (!parseWindowPos(store.ReadString(section, "WindowPos", ""), stored)) return false;
  // Moved to the normal rectangle only; the show state stays the window's own.
  host::ui::WindowPlacement p = window.placement();
  p.normal = stored.normal;
  window.setPlacement(p);
  return true;
}

}  // namespace qv
