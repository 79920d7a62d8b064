// The area in pyeong: one area measured by points or by a picked closed entity, shown in
// square metres and pyeong in the dialog CHanmetDlg, and written as two texts where the user
// points. Two builds share it: the calculation tools' (dialog 600) and the older module
// Hanmet's (dialog 200, lightweight polylines only).
#pragma once

#include <string>

#include "host/geom/point.h"
#include "host/ui/dialog.h"

namespace qv::calc {

// What differs between the two builds.
struct HanmetBuild {
  int dialogId;
  int pointButton, selectButton, area, label1, label2, value1, value2, decimals1, decimals2;
  int style, height, layer, color;
  const char* selectLabel;
  bool polylinesOnly;  // the older build picks lightweight polylines only
  const char* defaultStyle;
};
extern const HanmetBuild kCalcToolsHanmet;
extern const HanmetBuild kOlderHanmet;

// The dialog's values, kept from one use to the next while the module is loaded.
struct HanmetValues {
  std::string area = "0";  // square drawing units, as shown
  std::string label1 = "면적(M2) : ";
  std::string label2 = "면적(PY) : ";
  std::string squareMetres = "0.00";
  std::string pyeong = "0.00";
  int decimals1 = 2;
  int decimals2 = 2;
  std::string style;  // the build's default until chosen
  double height = 150.0;
  std::string layer = "0";
  int color = 256;
};

class CHanmetDlg : public host::ui::Dialog {
 public:
  CHanmetDlg(const HanmetBuild& build, HanmetValues& values);

  // The area of points picked one after another, closed back to the first; false when none
  // was measured.
  bool MeasurePoints(double& area);
  // The area of a picked entity; false when none was measured.
  bool MeasureEntity(double& area);
  // The area shown in LUPREC decimals and the values worked out from what is shown.
  void ShowArea(double area);
  void ComputeValues();
  // The fields into the values.
  void TakeFields();

 protected:
  void initDialog() override;

 private:
  void showValues();
  void showColor();
  void pickColor();
  int layerColor() const;

  const HanmetBuild& build_;
  HanmetValues& values_;
};

// A TEXT at `at` (current UCS), left and top aligned, along the UCS X axis, in the style found
// by name (the drawing's current text style when there is none), on the layer (left on the
// current one when missing) in the colour.
void AddHanmetText(const host::geom::Point3d& at, const std::string& text, const std::string& style,
                   double height, const std::string& layer, int color);

// The command's body after its banner: the dialog, then the place of the two texts.
void runHanmet(const HanmetBuild& build);
// The command of each build: the calculation tools' refused while another drawing runs it.
void hanmetCommand();
void olderHanmetCommand();
// The values of the module's build (made on first use, dropped at unload).
HanmetValues& hanmetValues(const HanmetBuild& build);

}  // namespace qv::calc
