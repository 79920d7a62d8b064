// The product's install record in the registry (Location, ProductName, Patch) and the record
// class QVReg that reads it, in its version-keyed form and its fixed-key common form.
#pragma once

#include <filesystem>
#include <string>

#include "host/os/registry.h"
#include "runtime/write_failure.h"

namespace qv {

// A product version as the version module carries it: major.minor and the product type
// (1 full product, 2 LT product).
struct ProductVersion {
  int major = 0;
  int minor = 0;
  int type = 0;
};

// The version the shipped modules carry.
inline constexpr ProductVersion kShippedProductVersion{9, 6, 1};

inline constexpr const char* kVendorKey = "SOFTWARE\\VELNOX";
// The key the common record and the installer use.
inline constexpr const char* kProductKey = "SOFTWARE\\VELNOX\\Quarvent";

// "%d.%d" of major and minor.
std::string versionText(const ProductVersion& version);
// The product key of a version: "\Quarvent" for type 1 below 10, "\Quarvent\R<ver>" from 10;
// "\Quarvent7ks LT" for type 2 below 2, "\QuarventLT\R<ver>" from 2; "\R<ver>" for other
// types. False when the version is unusable (type not above 0): path is then the vendor key.
bool productKeyPath(const ProductVersion& version, std::string& path);

// The install folder as stored in Location, read as a host path (backslashes become '/'),
// without one trailing separator.
std::string installFolderFromLocation(const std::string& location);
// The install folder of a Location when it names one: an absolute path without "..", of a
// folder that exists; "" otherwise, with the reason in `why` (a damaged record names nothing,
// and a relative path would put the data files wherever the program was started).
std::string usableInstallFolder(const std::string& location, std::string* why = nullptr);

// The module folder name in an install folder.
inline constexpr const char* kModuleFolderName = "2000";

// The product's module folder: "2000" in the install folder the common install record names.
// Empty when there is none; `why` then says so (in a line the host prints at start) when a
// record is there but its folder is gone, moved, no absolute path, or holds no "2000", and
// stays "" without a record, where the host runs without the product.
std::filesystem::path installedModuleFolder(std::string* why = nullptr);

}  // namespace qv

// The product record, built for one question. The default constructor is the common build:
// the fixed key "SOFTWARE\VELNOX\Quarvent", Location only. The versioned constructor keys the
// record by the version (as the version module does) and reads ProductName and Patch too; an
// unusable version shows "QVReg : 치명적인 에러 발생!!!" and reads the vendor key.
class QVReg {
 public:
  QVReg();
  explicit QVReg(const qv::ProductVersion& version);

  std::string GetLocation() const { return location_; }
  std::string GetProductName() const { return productName_; }
  std::string GetPatch() const { return patch_; }
  std::string GetVersion() const { return versionText_; }
  const std::string& GetKeyPath() const { return keyPath_; }
  bool IsFound() const { return found != 0; }
  // Records the patch level `version` as "Patch": 0 when that level is recorded already
  // (nothing written), -1 when the product key cannot be opened or written (said with the
  // store's file and why, or handed to `failed` when given, for a program that says it its own
  // way), 1 when written.
  int SetPatch(const std::string& version, qv::WriteResult* failed = nullptr);
  // The answer SetPatch would give, writing nothing.
  int CheckPatch(const std::string& version) const;
  // The hosts the installation was set up for, from the decimal ProductType: bit 3 the R14
  // host, bit 2 the 2000 host and its map edition, bit 0 the architectural edition; 0 or 1.
  int GetTypeBit3() const { return (productType_ >> 3) & 1; }
  int GetTypeBit2() const { return (productType_ >> 2) & 1; }
  int GetTypeBit0() const { return productType_ & 1; }

  int type = 0;   // 1 full, 2 LT (versioned build only)
  int found = 0;  // 1 when the product key was read

 private:
  void read(bool allValues);

  std::string keyPath_;
  std::string versionText_;
  std::string location_;
  std::string productName_;
  std::string patch_;
  unsigned productType_ = 0;
  host::os::Hive root_ = host::os::Hive::kLocalMachine;
};

// The install folder of the common record without one trailing separator; "" without the key.
std::string GetInstallFolder();
