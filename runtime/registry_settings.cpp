/*
 * Stores and reads typed settings under a base key, opening the registry root anew for each read
 * or write. The base key is plain state that has to be set before the first access, because
 * section paths are joined to it at call time. Writes return the store's outcome, while reads fall
 * back to the caller's default. Two long-lived instances are shared by whoever asks for them.
 */
#include "runtime/registry_settings.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::optional<std::string> stringValue(const host::os::Registry& registry, const std::string& key,
                                       const std::string& name) {
  auto value = registry.query(key, name);
  // Another value type counts as missing, so a DWORD never comes back as text.
  if (!value || (value->type != host::os::RegType::kString &&
                 value->type != host::os::RegType::kExpandString))
    return std::nullopt;
  std::string text = value->bytes;
  if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

}  // namespace

void CRegistrySettings::SetBaseKey(host::os::Hive root, std::string basePath) {
  root_ = root;
  base_ = std::move(basePath);
}

std::string CRegistrySettings::keyOf(const std::string& section) const {
  return base_ + "\\" + section;
}

qv::WriteResult CRegistrySettings::WriteInt(const std::string& section, const std::string& name,
                                            int value) {
  auto registry = host::os::Registry::open(root_);
  // Negative numbers go in as their unsigned bit pattern, -1 as 0xFFFFFFFF, and ReadInt casts them
  // back.
  return qv::WriteResult::of(
      registry.file(), registry.setDword(keyOf(section), name, static_cast<std::uint32_t>(value)));
}

qv::WriteResult CRegistrySettings::WriteDouble(const std::string& section, const std::string& name,
                                               double value) {
  // The largest double needs 309 digits before the point, so with sign, point and six decimals it
  // still fits. Smaller decimals are rounded: 0.1234567 is stored as 0.123457.
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  return WriteString(section, name, text);
}

qv::WriteResult CRegistrySettings::WriteString(const std::string& section, const std::string& name,
                                               const std::string& value) {
  auto registry = host::os::Registry::open(root_);
  return qv::WriteResult::of(registry.file(), registry.setString(keyOf(section), name, value));
}

int CRegistrySettings::ReadInt(const std::string& section, const std::string& name, int def) const {
  auto registry = host::os::Registry::open(root_);
  auto value = registry.query(keyOf(section), name);
  // The size test also guards the four byte reads below.
  if (!value || value->type != host::os::RegType::kDword || value->bytes.size() != 4) return def;
  std::uint32_t v = 0;
  // The bytes are little-endian, so the loop starts at the highest: 10 27 00 00 becomes 0x2710,
  // which is 10000.
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(value->bytes[i]);
  return static_cast<int>(v);
}

double CRegistrySettings::ReadDouble(const std::string& section, const std::string& name,
                                     double def) const {
  auto text = stringValue(host::os::Registry::open(root_), keyOf(section), name);
  // The default covers a missing or non-text value only; text that is no number reads as 0.
  return text ? std::atof(text->c_str()) : def;
}

std::string CRegistrySettings::ReadString(const std::string& section, const std::string& name,
                                          const std::string& def) const {
  auto text = stringValue(host::os::Registry::open(root_), keyOf(section), name);
  return text ? *text : def;
}

namespace qv {

CRegistrySettings& moduleRegistrySettings() {
  static CRegistrySettings settings;
  return settings;
}

CRegistrySettings& applicationProfile() {
  static CRegistrySettings profile;
  return profile;
}

}  // namespace qv
