#include "runtime/last_read.h"

#include <map>
#include <mutex>
#include <utility>

namespace qv {

namespace {

struct Memory {
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> texts;
};
Memory& memory() {
  static Memory held;
  return held;
}

}  // namespace

std::string lastReadKey(const std::filesystem::path& file, std::string_view part) {
  std::error_code ec;
  std::filesystem::path where = std::filesystem::weakly_canonical(file, ec);
  if (ec) where = file;
  std::string key = where.string();
  if (!part.empty()) key += "\n" + std::string(part);
  return key;
}

std::optional<std::string> lastRead(const std::string& key) {
  std::lock_guard<std::mutex> hold(memory().mutex);
  const auto it = memory().texts.find(key);
  if (it == memory().texts.end()) return std::nullopt;
  return it->second;
}

void rememberRead(const std::string& key, std::string text) {
  std::lock_guard<std::mutex> hold(memory().mutex);
  memory().texts[key] = std::move(text);
}

}  // namespace qv
