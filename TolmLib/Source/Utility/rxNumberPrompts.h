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

// Unit and precision go to the host's number formatter; -1 means the drawing's setting.
class RxRealPrompt : public RxPrompt {
 public:
  RxRealPrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxPrompt(message, keywords), m_inputKind(inputKind) {}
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
  int Ask(const std::string& prompt, const double* defaultValue);

  double m_value = 0;
  double m_min = 0;
  double m_max = 0;
  int m_inputKind = 0;
};

class RxRealDefaultPrompt : public RxRealPrompt {
 public:
  RxRealDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                      double defaultValue)
      : RxRealPrompt(message, keywords, inputKind), m_default(defaultValue) {}
  int Go() override;

 private:
  double m_default = 0;
};

// A number, or two points (the second from the base point when one is given).
class RxDistPrompt : public RxPrompt {
 public:
  RxDistPrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxPrompt(message, keywords), m_inputKind(inputKind) {}
  RxDistPrompt(const std::string& message, const std::string& keywords, int inputKind,
               const host::geom::Point3d& basePoint)
      : RxPrompt(message, keywords), m_inputKind(inputKind), m_base(basePoint), m_hasBase(true) {}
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
  int Ask(const std::string& prompt, const double* defaultValue);

  double m_value = 0;
  double m_min = 0;
  double m_max = 0;
  int m_inputKind = 0;
  host::geom::Point3d m_base;
  bool m_hasBase = false;
};

class RxDistDefaultPrompt : public RxDistPrompt {
 public:
  RxDistDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                      double defaultValue)
      : RxDistPrompt(message, keywords, inputKind), m_default(defaultValue) {}
  RxDistDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                      const host::geom::Point3d& basePoint, double defaultValue)
      : RxDistPrompt(message, keywords, inputKind, basePoint), m_default(defaultValue) {}
  int Go() override;

 private:
  double m_default = 0;
};

// A direction in radians counter-clockwise from east (the host's orientation input).
class RxAnglePrompt : public RxPrompt {
 public:
  RxAnglePrompt(const std::string& message, const std::string& keywords, int inputKind)
      : RxPrompt(message, keywords), m_inputKind(inputKind) {}
  RxAnglePrompt(const std::string& message, const std::string& keywords, int inputKind,
                const host::geom::Point3d& basePoint)
      : RxPrompt(message, keywords), m_inputKind(inputKind), m_base(basePoint), m_hasBase(true) {}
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
  int Ask(const std::string& prompt, const double* defaultValue);

  double m_value = 0;
  double m_min = 0;
  double m_max = 0;
  int m_inputKind = 0;
  host::geom::Point3d m_base;
  bool m_hasBase = false;
};

class RxAngleDefaultPrompt : public RxAnglePrompt {
 public:
  RxAngleDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                       double defaultValue)
      : RxAnglePrompt(message, keywords, inputKind), m_default(defaultValue) {}
  RxAngleDefaultPrompt(const std::string& message, const std::string& keywords, int inputKind,
                       const host::geom::Point3d& basePoint, double defaultValue)
      : RxAnglePrompt(message, keywords, inputKind, basePoint), m_default(defaultValue) {}
  int Go() override;

 private:
  double m_default = 0;
};
