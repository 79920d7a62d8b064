// Reading the bitmap name tables beside the modules' bitmaps.
#include "host/ui/bitmap_names.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "host/base/blanks.h"
#include "host/editor/resource_store.h"
#include "host/os/atomic_file.h"
#include "host/render/image.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTableName = "bitmap_names.txt";

// Keys are "ID", or "ID.N" for image N of a bitmap cut into images.
std::map<std::string, std::string> readTable(const fs::path& file) {
  std::map<std::string, std::string> names;
  std::string text;
  if (os::readWholeFile(file, text) != ErrorStatus::eOk) return names;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmedLine(text.substr(at, end - at));
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    std::size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || digits > 9) continue;
    if (line[digits] == '.') {
      const std::size_t image = line.find_first_not_of("0123456789", digits + 1);
      if (image == digits + 1 || image == std::string::npos || image > digits + 4) continue;
      digits = image;
    }
    const std::string name = trimmedLine(line.substr(digits));
    if (!name.empty()) names.emplace(line.substr(0, digits), name);
  }
  return names;
}

// The name under `key` in the table of `folder`, read again when the file changed; empty when
// it has none.
std::string nameIn(const fs::path& folder, const std::string& key) {
  struct Read {
    fs::file_time_type time;
    std::map<std::string, std::string> names;
  };
  static std::mutex guard;
  static std::map<fs::path, Read> tables;
  const std::lock_guard<std::mutex> lock(guard);
  const fs::path file = folder / kTableName;
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(file, ec);
  Read& read = tables[file];
  if (ec) {
    read = {};
  } else if (read.time != time || read.names.empty()) {
    read.time = time;
    read.names = readTable(file);
  }
  auto it = read.names.find(key);
  return it == read.names.end() ? std::string() : it->second;
}

}  // namespace

std::string bitmapWords(int id) {
  const fs::path* file = editor::resources().findBitmap(id);
  if (file)
    if (std::string name = nameIn(file->parent_path(), std::to_string(id)); !name.empty())
      return name;
  // A module's dialog naming a bitmap the module lacks says so, in place of its picture.
  if (!file && !editor::currentResourceModule().empty())
    return editor::resources().missingBitmap(id);
  return "bitmap " + std::to_string(id);
}

std::string bitmapImageWords(int id, int image) {
  if (const fs::path* file = editor::resources().findBitmap(id))
    return nameIn(file->parent_path(), std::to_string(id) + "." + std::to_string(image));
  return {};
}

std::string bitmapAddress(int id) {
  const fs::path* file = editor::resources().findBitmap(id);
  const std::optional<render::Image> pixels = file ? render::readBmpFile(*file) : std::nullopt;
  if (!pixels) return {};
  return "data:image/bmp;base64," + render::base64(render::encodeBmpFile(*pixels));
}

}  // namespace host::ui
