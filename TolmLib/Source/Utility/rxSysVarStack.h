// Typed reads and writes of system variables, and a stack that restores the variables a
// command changed, newest first, when it goes out of scope.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "host/base/status.h"
#include "host/geom/point.h"
#include "host/lisp/resbuf.h"

// One saved variable: its value when the object was made, put back when it is destroyed.
class RxSysVar {
 public:
  // Saves the current value and, when `newValue` is given, sets it. A variable that cannot be
  // read is reported, left alone and not restored.
  RxSysVar(const std::string& name, const host::lisp::ResBuf* newValue);
  virtual ~RxSysVar();
  RxSysVar(const RxSysVar&) = delete;
  RxSysVar& operator=(const RxSysVar&) = delete;

  const std::string& GetName() const { return m_name; }
  bool IsSaved() const { return m_saved != nullptr; }

 private:
  std::string m_name;
  std::unique_ptr<host::lisp::ResBuf> m_saved;
};

class RxSysVarStack {
 public:
  RxSysVarStack() = default;
  // Restores every pushed variable, the newest first.
  virtual ~RxSysVarStack();
  RxSysVarStack(const RxSysVarStack&) = delete;
  RxSysVarStack& operator=(const RxSysVarStack&) = delete;

  // Saves `name` and sets `value` (none: only saves).
  void Push(const std::string& name, const host::lisp::ResBuf* value);
  void PushInt(const std::string& name, short value);
  void PushReal(const std::string& name, double value);
  void PushString(const std::string& name, const std::string& value);
  void PushPoint3d(const std::string& name, const host::geom::Point3d& value);
  void PushPoint2d(const std::string& name, const host::geom::Point2d& value);
  void PushCurrent(const std::string& name);
  // Restores and drops the newest entry of `name` (case-sensitive); nothing when absent.
  void Pop(const std::string& name);

 private:
  std::list<std::unique_ptr<RxSysVar>> m_vars;  // newest first
};

// acedSetVar: eOk, or eInvalidInput after the box "Could not set system variable ...".
host::ErrorStatus rxSetVar(const std::string& name, const host::lisp::ResBuf& value);

// Readers: eInvalidInput, output untouched, when the variable cannot be read.
host::ErrorStatus rxGetVarInt(const std::string& name, int& value);
host::ErrorStatus rxGetVarReal(const std::string& name, double& value);
host::ErrorStatus rxGetVarString(const std::string& name, std::string& value);
host::ErrorStatus rxGetVarPoint2d(const std::string& name, host::geom::Point2d& value);
host::ErrorStatus rxGetVarPoint3d(const std::string& name, host::geom::Point3d& value);

host::ErrorStatus rxSetVarInt(const std::string& name, short value);
host::ErrorStatus rxSetVarReal(const std::string& name, double value);
host::ErrorStatus rxSetVarString(const std::string& name, const std::string& value);
host::ErrorStatus rxSetVarPoint3d(const std::string& name, const host::geom::Point3d& value);
host::ErrorStatus rxSetVarPoint2d(const std::string& name, const host::geom::Point2d& value);
