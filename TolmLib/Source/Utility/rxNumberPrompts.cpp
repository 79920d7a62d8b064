// The typed integer, real, distance and angle prompts and the request loop they share.
#include "rxNumberPrompts.h"
#include "rxHostCalls.h"

#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace {

using host::RTKWORD;
using host::RTNONE;
using host::RTNORM;

struct KindControl {
  int bits;
  bool range;
};

int kindIndex(int kind) {
  return kind >= 0 && kind <= 5 ? kind : 0;
}

// Input-control bits by input kind; the default variants drop "no empty input" (bit 1).
KindControl intControl(int kind, bool withDefault) {
  static const int bits[6] = {1, 5, 3, 7, 128, 1};
  int k = kindIndex(kind);
  int b = bits[k];
  if (withDefault && b != 128) b &= ~1;
  return {b, k == 5};
}

KindControl realControl(int kind, bool withDefault) {
  static const int bits[6] = {1, 5, 3, 7, 1, 1};
  int k = kindIndex(kind);
  return {withDefault ? bits[k] & ~1 : bits[k], k == 4};
}

KindControl angleControl(int kind, bool withDefault) {
  static const int bits[6] = {1, 3, 1, 1, 1, 1};
  int k = kindIndex(kind);
  return {withDefault ? bits[k] & ~1 : bits[k], k == 2};
}

// The request loop the numeric prompts share: a value outside the range is reported and asked
// again; Enter takes the default (unchecked) when there is one.
template <class V, class Request, class OnKeyword, class OnRange>
int numberLoop(V& value, const V* defaultValue, const KindControl& control, V minimum, V maximum,
               Request request, OnKeyword onKeyword, OnRange onRange) {
  for (;;) {
    int rc = request(control.bits, value);
    if (rc == RTNORM) {
      if (control.range && (value < minimum || value > maximum)) {
        onRange();
        continue;
      }
      return kRxPromptValue;
    }
    if (rc == RTKWORD) {
      onKeyword();
      return kRxPromptKeyword;
    }
    if (rc == RTNONE && defaultValue) {
      value = *defaultValue;
      return kRxPromptValue;
    }
    return kRxPromptCancel;
  }
}

std::string rangeText(const std::string& low, const std::string& high) {
  return "\nValue must be in range " + low + " to " + high + ".";
}

}  // namespace

int RxIntPrompt::Ask(const std::string& prompt, const int* defaultValue) {
  return numberLoop(
      m_value, defaultValue, intControl(m_inputKind, defaultValue != nullptr), m_min, m_max,
      [&](int bits, int& v) {
        InitGet(bits);
        return host::editor::getInt(prompt, v);
      },
      [&] { TakeKeyword(); },
      [&] { rxPrint(rangeText(std::to_string(m_min), std::to_string(m_max))); });
}

int RxIntPrompt::Go() {
  return Ask(PromptText(), nullptr);
}

int RxIntDefaultPrompt::Go() {
  return Ask(PromptText(std::to_string(m_default)), &m_default);
}

int RxBasedRealPrompt::Ask(const std::string& prompt, const double* defaultValue) {
  InputControl c = Control(m_inputKind, defaultValue != nullptr);
  return numberLoop(
      m_value, defaultValue, KindControl{c.bits, c.range}, m_min, m_max,
      [&](int bits, double& v) {
        InitGet(bits);
        return Request(prompt, v);
      },
      [&] { TakeKeyword(); }, [&] { rxPrint(rangeText(Format(m_min), Format(m_max))); });
}

int RxBasedRealPrompt::Go() {
  return Ask(PromptText(), nullptr);
}

int RxBasedRealPrompt::AskWithDefault(double defaultValue) {
  return Ask(PromptText(Format(defaultValue)), &defaultValue);
}

RxBasedRealPrompt::InputControl RxRealPrompt::Control(int inputKind, bool withDefault) const {
  KindControl c = realControl(inputKind, withDefault);
  return {c.bits, c.range};
}

int RxRealPrompt::Request(const std::string& prompt, double& value) const {
  return host::editor::getReal(prompt, value);
}

std::string RxRealPrompt::Format(double value) const {
  return host::editor::rtos(value, m_unit, m_precision);
}

int RxDistPrompt::Request(const std::string& prompt, double& value) const {
  return host::editor::getDist(BasePoint(), prompt, value);
}

RxBasedRealPrompt::InputControl RxAnglePrompt::Control(int inputKind, bool withDefault) const {
  KindControl c = angleControl(inputKind, withDefault);
  return {c.bits, c.range};
}

int RxAnglePrompt::Request(const std::string& prompt, double& value) const {
  return host::editor::getOrient(BasePoint(), prompt, value);
}

std::string RxAnglePrompt::Format(double value) const {
  return host::editor::angtos(value, m_unit, m_precision);
}
