// CLayerChoiceDlg (155, "Layer Select"): the drawing's layers in a sorted list; OK gives the
// chosen name and its colour.
#pragma once

#include <string>

#include "host/ui/dialog.h"

namespace qv::layers {

class CLayerChoiceDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 155, kList = 1010 };

  CLayerChoiceDlg();
  int DoModal() { return doModal(); }

  std::string m_layer;
  int m_color = 7;

 private:
  bool Choose();
};

}  // namespace qv::layers
