// Prompts for an integer, a real, a distance and an angle, each with an input kind that sets
// the input control (and whether a range is checked) and a variant with a default for Enter.
//
// Input kinds: 0 plain, 1 no negative (angles: no zero), 2 no zero (angles: range), 3 neither,
// 4 any text for integers (reals and distances: range), 5 range for integers. Any other kind
// is plain. The prompts without a default refuse empty input.
#pragma once

#include <string>

#include "host/geom/point.h"
#include "rxPromptBase.h"

class RxIntPrompt : public RxPrompt {
 public:
  RxIntPrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxPrompt(message, keywords), m_inputKind(inputKind) {}
  int Go() override;
  virtual void SetRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
  }
  virtual void SetInputKind(int kind) { m_inputKind = kind; }
  int GetValue() const { return m_value; }

 protected:
  int Ask(const std::string& prompt, const int* defaultValue);

  int m_inputKind = 0;
  int m_value = 0;
  int m_min = 0;
  int m_max = 0;
};

class RxIntDefaultPrompt : public RxIntPrompt {
 public:
  RxIntDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                     int defaultValue)
      : RxIntPrompt(message, keywords, inputKind), m_default(defaultValue) {}
  int Go() override;

 private:
  int m_default = 0;
};

// What the real, distance and angle prompts share: a real value in a range, the input kind,
// the number format and an optional base point. Each prompt supplies its request, the input
// control of its kinds and how it shows a number. Unit and precision go to the host's number
// formatter; -1 means the drawing's setting.
class RxBasedRealPrompt : public RxPrompt {
 public:
  int Go() override;
  void SetRange(double minimum, double maximum) {
    m_min = minimum;
    m_max = maximum;
  }
  void SetInputKind(int kind) { m_inputKind = kind; }
  double GetValue() const { return m_value; }

  int m_unit = -1;
  int m_precision = -1;

 protected:
  struct InputControl {
    int bits;
    bool range;  // the value is checked against the range
  };

  RxBasedRealPrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxPrompt(message, keywords), m_inputKind(inputKind) {}
  RxBasedRealPrompt(const std::string& message, const std::string& keywords, int inputKind,
                    const host::geom::Point3d& basePoint)
      : RxPrompt(message, keywords), m_inputKind(inputKind), m_base(basePoint), m_hasBase(true) {}

  // Asks until a value in range, a keyword, a default taken by Enter or a cancel.
  int Ask(const std::string& prompt, const double* defaultValue);
  // The prompt with `defaultValue` shown and taken by Enter.
  int AskWithDefault(double defaultValue);
  const host::geom::Point3d* BasePoint() const { return m_hasBase ? &m_base : nullptr; }

  virtual InputControl Control(int inputKind, bool withDefault) const = 0;
  virtual int Request(const std::string& prompt, double& value) const = 0;
  virtual std::string Format(double value) const = 0;

  double m_value = 0;
  double m_min = 0;
  double m_max = 0;
  int m_inputKind = 0;
  host::geom::Point3d m_base;
  bool m_hasBase = false;
};

// A number typed.
class RxRealPrompt : public RxBasedRealPrompt {
 public:
  RxRealPrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxBasedRealPrompt(message, keywords, inputKind) {}

 protected:
  RxRealPrompt(const std::string& message, const std::string& keywords, int inputKind,
               const host::geom::Point3d& basePoint)
      : RxBasedRealPrompt(message, keywords, inputKind, basePoint) {}

  InputControl Control(int inputKind, bool withDefault) const override;
  int Request(const std::string& prompt, double& value) const override;
  std::string Format(double value) const override;
};

// A number, or two points (the second from the base point when one is given).
class RxDistPrompt : public RxRealPrompt {
 public:
  RxDistPrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxRealPrompt(message, keywords, inputKind) {}
  RxDistPrompt(const std::string& message, const std::string& keywords, int inputKind,
               const host::geom::Point3d& basePoint)
      : RxRealPrompt(message, keywords, inputKind, basePoint) {}

 protected:
  int Request(const std::string& prompt, double& value) const override;
};

// A direction in radians counter-clockwise from east (the host's orientation input).
class RxAnglePrompt : public RxBasedRealPrompt {
 public:
  RxAnglePrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxBasedRealPrompt(message, keywords, inputKind) {}
  RxAnglePrompt(const std::string& message, const std::string& keywords, int inputKind,
                const host::geom::Point3d& basePoint)
      : RxBasedRealPrompt(message, keywords, inputKind, basePoint) {}

 protected:
  InputControl Control(int inputKind, bool withDefault) const override;
  int Request(const std::string& prompt, double& value) const override;
  std::string Format(double value) const override;
};

// A real, distance or angle prompt whose default is shown and taken by Enter.
template <class Prompt>
class RxBasedDefaultPrompt : public Prompt {
 public:
  RxBasedDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                       double defaultValue)
      : Prompt(message, keywords, inputKind), m_default(defaultValue) {}
  RxBasedDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                       const host::geom::Point3d& basePoint, double defaultValue)
      : Prompt(message, keywords, inputKind, basePoint), m_default(defaultValue) {}
  int Go() override { return this->AskWithDefault(m_default); }

 private:
  double m_default = 0;
};

using RxRealDefaultPrompt = RxBasedDefaultPrompt<RxRealPrompt>;
using RxDistDefaultPrompt = RxBasedDefaultPrompt<RxDistPrompt>;
using RxAngleDefaultPrompt = RxBasedDefaultPrompt<RxAnglePrompt>;
