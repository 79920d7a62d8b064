#include "rxSysVarStack.h"

#include <algorithm>

#include "host/db/typed_value.h"
#include "host/editor/session.h"
#include "rxMessageBoxes.h"

using host::ErrorStatus;
using host::lisp::ResBuf;

namespace {

host::editor::Document* activeDocument() {
  return host::editor::Session::exists() ? host::editor::Session::current().currentDocument()
                                         : nullptr;
}

// acedGetVar: RTNORM and the value, RTERROR for a name the host cannot read.
int getVar(const std::string& name, ResBuf& out) {
  if (!host::editor::Session::exists()) return host::RTERROR;
  host::db::TypedValue tv;
  if (!host::ok(host::editor::Session::current().sysvars().get(activeDocument(), name, tv)))
    return host::RTERROR;
  out = ResBuf{};
  out.type = tv.code;
  if (tv.isInt())
    out.value = tv.integer();
  else if (tv.isDouble())
    out.value = tv.real();
  else if (tv.isString())
    out.value = tv.str();
  else if (tv.isPoint())
    out.value = tv.point();
  return host::RTNORM;
}

int setVar(const std::string& name, const ResBuf& value) {
  if (!host::editor::Session::exists()) return host::RTERROR;
  host::db::TypedValue tv;
  tv.code = value.type;
  if (value.isInt())
    tv.value = value.integer();
  else if (value.isReal())
    tv.value = value.realValue();
  else if (value.isString())
    tv.value = value.text();
  else if (value.isPoint())
    tv.value = value.pointValue();
  else
    return host::RTERROR;
  return host::ok(host::editor::Session::current().sysvars().set(activeDocument(), name, tv))
             ? host::RTNORM
             : host::RTERROR;
}

}  // namespace

RxSysVar::RxSysVar(const std::string& name, const ResBuf* newValue) : m_name(name) {
  auto saved = std::make_unique<ResBuf>();
  if (getVar(name, *saved) != host::RTNORM) {
    rxAlertError("Could not save state of system variable \"" + name + "\".");
    return;
  }
  m_saved = std::move(saved);
  if (newValue) rxSetVar(name, *newValue);
}

RxSysVar::~RxSysVar() {
  if (m_saved) rxSetVar(m_name, *m_saved);
}

RxSysVarStack::~RxSysVarStack() {
  // Front to back: the newest entry restores first, so the oldest value wins.
  while (!m_vars.empty())
    m_vars.pop_front();
}

void RxSysVarStack::Push(const std::string& name, const ResBuf* value) {
  m_vars.push_front(std::make_unique<RxSysVar>(name, value));
}

void RxSysVarStack::PushInt(const std::string& name, short value) {
  ResBuf rb = ResBuf::shortInt(value);
  Push(name, &rb);
}

void RxSysVarStack::PushReal(const std::string& name, double value) {
  ResBuf rb = ResBuf::real(value);
  Push(name, &rb);
}

void RxSysVarStack::PushString(const std::string& name, const std::string& value) {
  ResBuf rb = ResBuf::str(value);
  Push(name, &rb);
}

void RxSysVarStack::PushPoint3d(const std::string& name, const host::geom::Point3d& value) {
  ResBuf rb = ResBuf::point3d(value);
  Push(name, &rb);
}

void RxSysVarStack::PushPoint2d(const std::string& name, const host::geom::Point2d& value) {
  ResBuf rb = ResBuf::point(host::geom::Point3d(value.x, value.y, 0));
  Push(name, &rb);
}

void RxSysVarStack::PushCurrent(const std::string& name) {
  Push(name, nullptr);
}

void RxSysVarStack::Pop(const std::string& name) {
  auto it = std::find_if(m_vars.begin(), m_vars.end(),
                         [&](const std::unique_ptr<RxSysVar>& v) { return v->GetName() == name; });
  if (it != m_vars.end()) m_vars.erase(it);
}

ErrorStatus rxSetVar(const std::string& name, const ResBuf& value) {
  if (setVar(name, value) == host::RTNORM) return ErrorStatus::eOk;
  rxAlertError("Could not set system variable \"" + name + "\".");
  return ErrorStatus::eInvalidInput;
}

ErrorStatus rxGetVarInt(const std::string& name, int& value) {
  ResBuf rb;
  if (getVar(name, rb) != host::RTNORM) return ErrorStatus::eInvalidInput;
  value = static_cast<int>(rb.integer());
  return ErrorStatus::eOk;
}

ErrorStatus rxGetVarReal(const std::string& name, double& value) {
  ResBuf rb;
  if (getVar(name, rb) != host::RTNORM) return ErrorStatus::eInvalidInput;
  value = rb.realValue();
  return ErrorStatus::eOk;
}

ErrorStatus rxGetVarString(const std::string& name, std::string& value) {
  ResBuf rb;
  if (getVar(name, rb) != host::RTNORM) return ErrorStatus::eInvalidInput;
  value = rb.text();
  return ErrorStatus::eOk;
}

ErrorStatus rxGetVarPoint2d(const std::string& name, host::geom::Point2d& value) {
  ResBuf rb;
  if (getVar(name, rb) != host::RTNORM) return ErrorStatus::eInvalidInput;
  host::geom::Point3d p = rb.pointValue();
  value = host::geom::Point2d(p.x, p.y);
  return ErrorStatus::eOk;
}

ErrorStatus rxGetVarPoint3d(const std::string& name, host::geom::Point3d& value) {
  ResBuf rb;
  if (getVar(name, rb) != host::RTNORM) return ErrorStatus::eInvalidInput;
  value = rb.pointValue();
  return ErrorStatus::eOk;
}

ErrorStatus rxSetVarInt(const std::string& name, short value) {
  return rxSetVar(name, ResBuf::shortInt(value));
}

ErrorStatus rxSetVarReal(const std::string& name, double value) {
  return rxSetVar(name, ResBuf::real(value));
}

ErrorStatus rxSetVarString(const std::string& name, const std::string& value) {
  return rxSetVar(name, ResBuf::str(value));
}

ErrorStatus rxSetVarPoint3d(const std::string& name, const host::geom::Point3d& value) {
  return rxSetVar(name, ResBuf::point3d(value));
}

ErrorStatus rxSetVarPoint2d(const std::string& name, const host::geom::Point2d& value) {
  return rxSetVar(name, ResBuf::point(host::geom::Point3d(value.x, value.y, 0)));
}
