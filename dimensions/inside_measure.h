// Inside-measure dimensions: a chain across a row of wall faces showing each registered room's
// clear width in whole hundreds and the walls between, with auxiliary lines (dialog 173
// "안목치수 설정") and, at the end, module marks.
#pragma once

#include <vector>

#include "dimensions/dimension_settings.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "host/ui/dialog.h"
#include "runtime/color_button.h"

namespace qv::dim {

// The section "Inside Measurement Dimension" of the settings file.
struct InsideMeasureSettings {
  double A = 1000;  // the points' move along the walls toward the first pick, and that line's
  double B = 1000;  // the auxiliary line's length on the other side
  int Color = 1;
  int Check = 1;  // draw the auxiliary lines
};

// The longest auxiliary line the dialog and the file take.
inline constexpr double kMostInsideLength = 1e13;

inline constexpr auto kInsideIni = iniTable(
    "Inside Measurement Dimension",
    [](std::string_view) {
      return IniNumberRange{0, kMostInsideLength, false};
    },
    [](auto& s, auto&& f) {
      f("A", s.A);
      f("B", s.B);
      f("COLOR", s.Color);
      f("CHECK", s.Check);
    });

// Dialog 173 "안목치수 설정".
class CInsideMeasureDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 173,
    kPicture = 1135,
    kColor = 1020,
    kA = 1134,
    kB = 1136,
    kColorName = 1137,
    kCheck = 1138,
  };

  explicit CInsideMeasureDlg(InsideMeasureSettings& settings);

 private:
  void OnInitDialog();
  bool OnOK();
  void OnColor();
  void refreshColor();

  InsideMeasureSettings& settings_;
  InsideMeasureSettings values_;
  bool check_ = true;
  CColorButton color_;
};

// Distance from q to the line through p in direction a, to four decimals, a whole multiple of n.
bool IsMultipleOf(const host::geom::Point3d& p, const host::geom::Point3d& q, double a, double n);

// The command body, inside the module's command frame.
void DrawInsideMeasureDimensions(const MensorSettings& launcher);

}  // namespace qv::dim
