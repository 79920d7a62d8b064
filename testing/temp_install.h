// A throw-away install folder for tests: a copy of the project's data/ and a registry store of
// its own whose install record points at it.
#pragma once

#include <filesystem>
#include <string>

namespace qvtest {

class TempInstall {
 public:
  // Copies data/ into a fresh temporary folder, points QV_REGISTRY at <folder>/registry and
  // writes the install record (HKLM "SOFTWARE\VELNOX\Quarvent": Location, ProductName, Patch).
  // withRecord false leaves the registry empty.
  explicit TempInstall(bool withRecord = true);
  ~TempInstall();
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path info() const { return root_ / "Info"; }
  std::filesystem::path lisp() const { return root_ / "Lisp"; }
  std::filesystem::path libr() const { return root_ / "Libr"; }
  std::filesystem::path registryFolder() const { return root_ / "registry"; }

  // Writes `text` (UTF-8) to `relative` under the install folder, making its folders.
  void writeFile(const std::filesystem::path& relative, const std::string& text) const;
  // The file's bytes ("" when missing).
  std::string readFile(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path root_;
  std::string savedRegistry_;
  bool hadRegistry_ = false;
};

// The bytes of a file ("" when missing).
std::string readBytes(const std::filesystem::path& file);

}  // namespace qvtest
