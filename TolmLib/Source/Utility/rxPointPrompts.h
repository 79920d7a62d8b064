// Prompts for a point (optionally rubber-banded from a base point) and for the opposite
// corner of a rectangle. Points are answered in the current UCS, as the host gives them.
#pragma once

#include <string>

#include "host/geom/point.h"
#include "rxPromptBase.h"

class RxPointPrompt : public RxPrompt {
 public:
  RxPointPrompt(const std::string& message, const std::string& keywords)
      : RxPrompt(message, keywords) {}
  // `extraBits` are added to the input control of every request.
  RxPointPrompt(const std::string& message, const std::string& keywords,
                const host::geom::Point3d& basePoint, int extraBits)
      : RxPrompt(message, keywords), m_base(basePoint), m_hasBase(true), m_extraBits(extraBits) {}
  int Go() override;

  const host::geom::Point3d& GetPoint() const { return m_point; }
  void SetBasePoint(const host::geom::Point3d& basePoint) {
    m_base = basePoint;
    m_hasBase = true;
  }
  void SetAllowNone(bool allow) { m_allowNone = allow; }
  void SetInitGetFlags(int extraBits) { m_extraBits = extraBits; }
  void SetDashed(bool dashed) { m_dashed = dashed; }
  void SetNoLimits(bool noLimits) { m_noLimits = noLimits; }

 private:
  host::geom::Point3d m_point;
  host::geom::Point3d m_base;
  bool m_hasBase = false;
  bool m_dashed = false;
  bool m_noLimits = false;
  bool m_allowNone = false;
  int m_extraBits = 0;
};

class RxCornerPrompt : public RxPrompt {
 public:
  RxCornerPrompt(const std::string& message, const std::string& keywords,
                 const host::geom::Point3d& firstCorner)
      : RxPrompt(message, keywords), m_first(firstCorner) {}
  int Go() override;

  const host::geom::Point3d& GetPoint() const { return m_point; }
  void SetDashed(bool dashed) { m_dashed = dashed; }
  void SetNoLimits(bool noLimits) { m_noLimits = noLimits; }

 private:
  host::geom::Point3d m_point;
  host::geom::Point3d m_first;
  bool m_dashed = false;
  bool m_noLimits = false;
};
