#include "rxPointPrompts.h"

#include "host/editor/prompts.h"

namespace ed = host::editor;

int RxPointPrompt::Go() {
  int bits = m_allowNone ? 0 : ed::kNoNull;
  if (m_noLimits) bits |= ed::kNoLimits;
  if (m_dashed) bits |= ed::kDashed;
  InitGet(bits | m_extraBits);
  host::geom::Point3d p;
  int rc = ed::getPoint(m_hasBase ? &m_base : nullptr, PromptText(), p);
  switch (rc) {
    case host::RTNORM:
      m_point = p;
      return kRxPromptValue;
    case host::RTNONE:
      return kRxPromptNone;
    case host::RTKWORD:
      TakeKeyword();
      return kRxPromptKeyword;
    default:
      return kRxPromptCancel;
  }
}

int RxCornerPrompt::Go() {
  int bits = ed::kNoNull;
  if (m_noLimits) bits |= ed::kNoLimits;
  if (m_dashed) bits |= ed::kDashed;
  InitGet(bits);
  host::geom::Point3d p;
  int rc = ed::getCorner(m_first, PromptText(), p);
  if (rc == host::RTNORM) {
    m_point = p;
    return kRxPromptValue;
  }
  if (rc == host::RTKWORD) {
    TakeKeyword();
    return kRxPromptKeyword;
  }
  return kRxPromptCancel;
}
