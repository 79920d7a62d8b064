// The module's resources made current for the life of one dialog, the previous ones back after.
#pragma once

#include <string>

class ModuleResourceScope {
 public:
  ModuleResourceScope();
  virtual ~ModuleResourceScope();
  ModuleResourceScope(const ModuleResourceScope&) = delete;
  ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;

  // The resource module that was current when the scope was made.
  const std::string& Saved() const { return saved_; }

 private:
  std::string saved_;
};
