/*
 * Keeps a registry store and a key path side by side once an open or create succeeds, and value
 * calls hand that path to the store. The presence of the store is the open flag, so calls on a
 * closed key return false. Sub-keys are walked over a list that FirstSubKey copies, so it has to
 * run before NextSubKey.
 */
#include "runtime/registry_key.h"

#include "runtime/write_failure.h"

namespace {

// A REG_SZ value's text up to its terminator.
std::string stringData(const host::os::RegValue& value) {
  std::string text = value.bytes;
  if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

}  // namespace

bool RegKey::Open(host::os::Hive root, std::string_view path) {
  // Closing first means a failed open leaves the object closed, not still on its earlier key.
  Close();
  auto registry = host::os::Registry::open(root);
  if (!registry.keyExists(path)) return false;
  registry_ = std::move(registry);
  root_ = root;
  path_ = path;
  return true;
}

bool RegKey::Create(host::os::Hive root, std::string_view path) {
  Close();
  auto registry = host::os::Registry::open(root);
  if (registry.createKey(path) != host::ErrorStatus::eOk) return false;
  registry_ = std::move(registry);
  root_ = root;
  path_ = path;
  return true;
}

bool RegKey::Create(const RegKey& parent, std::string_view path) {
  if (!parent.IsOpen()) return false;
  // The full path is built before the other overload closes this object, so a key may be its own
  // parent. "A" and "B" give "A\B"; an empty part adds no separator.
  std::string full = parent.path_;
  if (!full.empty() && !path.empty()) full += '\\';
  full += path;
  return Create(parent.root_, full);
}

void RegKey::Close() {
  registry_.reset();
  path_.clear();
  subKeys_.clear();
  index_ = 0;
}

bool RegKey::SetString(const std::string& text, const std::string& name) {
  if (!registry_) return false;
  return qv::WriteResult::of(registry_->file(), registry_->setString(path_, name, text)).report();
}

bool RegKey::QueryString(std::string& text, const std::string& name) const {
  text.clear();
  if (!registry_) return false;
  auto value = registry_->query(path_, name);
  if (!value) return false;
  text = stringData(*value);
  return true;
}

bool RegKey::QueryDefaultValue(std::string& text) const {
  text.clear();
  if (!registry_) return false;
  for (const auto& entry : registry_->enumValues(path_)) {
    if (!entry.name.empty()) continue;
    text = stringData(entry.value);
    return true;
  }
  return false;
}

bool RegKey::FirstSubKey(std::string& name) {
  subKeys_ = registry_ ? registry_->enumKeys(path_) : std::vector<std::string>();
  index_ = 0;
  if (subKeys_.empty()) return false;
  name = subKeys_[0];
  return true;
}

bool RegKey::NextSubKey(std::string& name) {
  // Adding to the index avoids subtracting from a zero size: with no list, 0 + 1 >= 0 ends the
  // walk.
  if (index_ + 1 >= subKeys_.size()) return false;
  name = subKeys_[++index_];
  return true;
}
