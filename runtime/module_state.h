// State a module keeps from its load to its unload (settings of its commands, what a command
// remembers for the next run): made on first use and dropped at unload by the module frame, so
// that a module loaded again starts afresh. Each module keeps its own list.
#pragma once

#include <memory>

namespace qv {

class ModuleStateBase {
 public:
  ModuleStateBase();
  virtual ~ModuleStateBase();
  ModuleStateBase(const ModuleStateBase&) = delete;
  ModuleStateBase& operator=(const ModuleStateBase&) = delete;
  virtual void reset() = 0;
};

// Drops every state of the module (moduleEntryPoint does it at unload).
void resetModuleStates();

template <class T>
class ModuleState : public ModuleStateBase {
 public:
  // `make` gives a fresh value (its defaults may read the drawing); T{} when null.
  explicit ModuleState(T (*make)() = nullptr) : make_(make) {}
  // Null until first made.
  T* current() const { return value_.get(); }
  // The value, made on first use.
  T& get() { return value_ ? *value_ : remake(); }
  // A fresh value in place of the current one.
  T& remake() {
    value_ = std::make_unique<T>(make_ ? make_() : T{});
    return *value_;
  }
  void reset() override { value_.reset(); }

 private:
  T (*make_)();
  std::unique_ptr<T> value_;
};

}  // namespace qv
