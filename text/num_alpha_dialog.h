// NumAlphaDraw's settings, kept in the section "Number & Alphabet DIALOG" of QV90DLG.CFG, its
// dialog 129 "영문 & 숫자 그리기", and the run of texts it draws.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "runtime/layer_color_combo.h"
#include "runtime/picture_button.h"

namespace qv::letterkit {

struct NumAlphaSettings {
  double ANGLE = 0;    // degrees, the steps' direction in continuous mode
  int DRAWMETHOD = 0;  // 0 a point for every text, 1 continuous
  int DRAWTYPE = 0;    // 0 numbers, 1 letters
  double GAB = 300;    // the step in continuous mode
  std::string START = "1", END = "10";
  std::string DIGITSTART = "1", DIGITEND = "10";
  std::string ALPHASTART = "A", ALPHAEND = "Z";
  int INC = 0;
  double TEXTHEIGHT = 3.0;  // on paper: times LTSCALE
  std::string TEXTLAYER;

  // Every key read from the settings file; a missing or empty one takes its default (the layer
  // of code C17 in the install folder's layer table for TEXTLAYER).
  void Load();
  // Every key written, in the file's order.
  void Save() const;
};

class CNumAlphaDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kType = 1000,
    kPick = 1003,
    kContinuous = 1004,
    kGap = 1005,
    kAngle = 1006,
    kLayer = 1007,
    kIncrement = 1008,
    kHeight = 1009,
    kStart = 1010,
    kEnd = 1011,
  };
  static constexpr int kNumbersBitmap = 130;  // + DRAWTYPE

  CNumAlphaDlg();
  NumAlphaSettings values;

 private:
  void OnInit();
  void OnType();
  void OnMethod();
  bool OnOK();
  // A stop box, the focus to `id`; false, which keeps the dialog open.
  bool Refuse(const char* text, int id, int icon);

  CBButton type_;
  CLayerColorCombo layers_;
};

// The run drawn as the settings say, a point asked for each text (or the first one only); the
// layer of the texts made current, created first when the drawing lacks it.
void drawNumAlpha(const NumAlphaSettings& s);
// The number of a run's digits, 0 for none; held at 10^15 at most.
long long runNumber(const std::string& digits);
// The value after `v` in a run of letters: a value passing "Z" goes on at "a".
long long nextLetter(long long v, int increment);

}  // namespace qv::letterkit
