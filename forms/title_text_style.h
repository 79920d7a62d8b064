// The text style of each title style group ("Project", "Building", "Title", "Etc"): font, big
// font, height and width factor in form units, layer and colour, kept under "Config" of the
// module's registry key and edited in dialog 107.
#pragma once

#include <array>
#include <string>

#include "host/ui/dialog.h"
#include "runtime/font_combos.h"
#include "runtime/layer_combo.h"

namespace qv::forms {

struct TitleTextStyle {
  std::string font = "굴림";
  std::string bigFont;
  double height = 3.0;
  double width = 1.0;
  std::string layer = "0";
  int color = 7;
};

inline constexpr int kStyleGroupCount = 4;
// "Project", "Building", "Title", "Etc".
const char* styleGroupName(int group);

// The group's style as stored, with the defaults above for what is missing.
TitleTextStyle ReadTitleTextStyle(const std::string& group);

class CTitleTextStyleDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 107,
    kFirstFont = 139,   // row r: font 139 + 6r, big font 140, height 141, width 142, layer 143,
                        // colour 144
    kFirstLabel = 163,  // row r: 163 + r
  };
  static int fontId(int row) { return kFirstFont + 6 * row; }
  static int bigFontId(int row) { return fontId(row) + 1; }
  static int heightId(int row) { return fontId(row) + 2; }
  static int widthId(int row) { return fontId(row) + 3; }
  static int layerId(int row) { return fontId(row) + 4; }
  static int colorId(int row) { return fontId(row) + 5; }
  static int labelId(int row) { return kFirstLabel + row; }

  CTitleTextStyleDlg();
  int DoModal() { return doModal(); }
  const TitleTextStyle& Style(int row) const { return styles_[std::size_t(row)]; }

 private:
  void OnInitDialog();
  void OnColorButton(int row);
  bool OnOK();
  // The row of a combo that sent a message; -1 for any other.
  template <class Combo>
  int rowOf(const std::array<Combo, kStyleGroupCount>& combos, std::uintptr_t sender) {
    for (int r = 0; r < kStyleGroupCount; ++r)
      if (reinterpret_cast<std::uintptr_t>(&combos[std::size_t(r)]) == sender) return r;
    return -1;
  }

  std::array<TitleTextStyle, kStyleGroupCount> styles_;
  std::array<CFontCombo, kStyleGroupCount> fonts_;
  std::array<CBigFontCombo, kStyleGroupCount> bigFonts_;
  std::array<CLayerCombo, kStyleGroupCount> layers_;
};

}  // namespace qv::forms
