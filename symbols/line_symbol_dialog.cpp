// The line symbol dialog (726): the line kind pictures (stored at each click, so that a kind
// picked outlives a cancel), the four spacings and the symbol layer and colour.
#include "host/ui/host_dialogs.h"
#include "symbols/symbol_dialog.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

namespace {

class LineSymbolDialog : public SymbolDialog {
 public:
  enum : int {
    kIdd = 726,
    kType0 = 438,
    kA = 434,
    kB = 435,
    kC = 436,
    kD = 437,
    kLayer = 443,
    kColor = 432,
    kLabel = 433,
  };

  explicit LineSymbolDialog(LineSymbolSettings& s)
      : SymbolDialog(kIdd, "우수,오수,동선 그리기"), s_(s), type_(s.type) {
    addGroup("이미지");
    addPictureRadios(kType0, 5, type_);
    addGroup("간격");
    addNumberField(
        kA, "간격(A):", [this] { return s_.A; }, [this](int v) { s_.A = v; });
    addNumberField(
        kB, "간격(B):", [this] { return s_.B; }, [this](int v) { s_.B = v; });
    // The rib sizes count only for the rib line: checked at OK for that kind alone.
    addNumberField(
        kC, "높이(C):", [this] { return s_.C; }, [this](int v) { s_.C = v; }, false);
    addNumberField(
        kD, "높이(D):", [this] { return s_.D; }, [this](int v) { s_.D = v; }, false);
    addGroup("레이어 및 색상");
    AddLayerRow(kLayer, kColor, kLabel, "심볼:", s_.symbol);
    addOkCancel();
    for (int i = 0; i < 5; ++i)
      on(kType0 + i, host::ui::Notify::Clicked, [this] {
        updateData(true);
        s_.type = type_;
        enableRibSizes();
      });
    OnInitExtra([this] {
      for (int i = 0; i < 5; ++i)
        setPicture(kType0 + i, 170 + i);
      enableRibSizes();
    });
    OnOkExtra([this] {
      s_.type = type_;
      if (type_ == 3)
        for (int id : {kC, kD})
          if ((id == kC ? s_.C : s_.D) <= 0) {
            host::ui::messageBox("0보다 큰 값을 입력하십시오.");
            setFocus(id);
            return false;
          }
      return true;
    });
  }

 private:
  void enableRibSizes() {
    enable(kC, type_ == 3);
    enable(kD, type_ == 3);
  }

  LineSymbolSettings& s_;
  int type_;
};

}  // namespace

bool showLineSymbolDialog(LineSymbolSettings& settings) {
  LineSymbolDialog dialog(settings);
  return dialog.DoModal() == host::ui::IDOK;
}

}  // namespace qv::symbols
