#include "host/db/font_metrics.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "host/base/program_data.h"

namespace host::db {

namespace {

bool isWide(std::uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6);
}

// "romans.shx", "C:\Fonts\ROMANS" -> "romans".
std::string stem(std::string_view font) {
  std::size_t slash = font.find_last_of("/\\");
  if (slash != std::string_view::npos) font.remove_prefix(slash + 1);
  font = font.substr(0, font.find('.'));
  std::string out;
  for (char c : font)
    out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

double FontMetrics::advance(std::uint32_t cp) const {
  if (isWide(cp)) return wide;
  if (cp < ascii.size() && ascii[cp] > 0) return ascii[cp];
  return fallback;
}

std::filesystem::path fontsFolder() {
  if (const char* dir = std::getenv("QV_FONTS_DIR"); dir && *dir) return dir;
  if (const char* dir = std::getenv("QV_SUPPORT_DIR"); dir && *dir)
    return std::filesystem::path(dir).parent_path() / "Fonts";
  return programDataFolder("Fonts");
}

FontMetrics parseFontMetrics(std::string_view text) {
  FontMetrics m;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find(';'));
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    if (key == "font") {
      words >> m.name;
      continue;
    }
    double width = 0;
    if (!(words >> width) || width <= 0) continue;
    if (key == "default") {
      m.fallback = width;
    } else if (key == "wide") {
      m.wide = width;
    } else {
      char* end = nullptr;
      long code = std::strtol(key.c_str(), &end, 10);
      if (*end == 0 && code >= 0 && code < long(m.ascii.size())) m.ascii[std::size_t(code)] = width;
    }
  }
  return m;
}

namespace {

// The table of a font stem, or false when the fonts folder has none.
bool readTable(const std::string& name, FontMetrics& out) {
  std::ifstream file{fontsFolder() / (name + ".fm")};
  if (!file) return false;
  std::stringstream text;
  text << file.rdbuf();
  out = parseFontMetrics(text.str());
  return true;
}

}  // namespace

const FontMetrics& fontMetrics(std::string_view font) {
  static std::mutex mutex;
  // Entries are never removed or changed once made, so a thread keeps the last one it used and
  // measures a run of texts in one font without the lock.
  static std::map<std::string, FontMetrics, std::less<>> cache;
  thread_local std::string lastFont;
  thread_local const FontMetrics* last = nullptr;
  if (last && font == lastFont) return *last;
  std::string name = stem(font);
  const FontMetrics* found = nullptr;
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) {
      found = &it->second;
    } else {
      FontMetrics m;
      m.name = name;
      // A font without a table measures as txt does (the plain model when even txt is missing).
      if (!readTable(name, m) && name != "txt") readTable("txt", m);
      found = &cache.emplace(name, std::move(m)).first->second;
    }
  }
  lastFont.assign(font);
  last = found;
  return *found;
}

double textWidth(std::string_view s, double height, double widthFactor, std::string_view font,
                 std::string_view bigFont) {
  const FontMetrics& f = fontMetrics(font.empty() ? "txt" : font);
  const FontMetrics* big = bigFont.empty() ? nullptr : &fontMetrics(bigFont);
  double units = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "%%") == 0 && i + 2 < s.size()) {
      // %%u and %%o switch under- and overlining and take no room; %%d, %%p, %%c, %%nnn do.
      char code = char(std::tolower(static_cast<unsigned char>(s[i + 2])));
      if (code != 'u' && code != 'o') units += f.fallback;
      i += 3;
      continue;
    }
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    std::uint32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    units += big && isWide(cp) ? big->wide : f.advance(cp);
    i += len;
  }
  return units * height * widthFactor;
}

}  // namespace host::db
