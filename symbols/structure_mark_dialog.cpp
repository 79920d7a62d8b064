// The structure mark dialog (738): member kind pictures drawn in the outline now pressed, the
// outline pictures, group numbering, text style and height, and the layers and colours.
#include "symbols/symbol_dialog.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

namespace {

class StructureMarkDialog : public SymbolDialog {
 public:
  enum : int {
    kIdd = 738,
    kKind0 = 548,
    kShape0 = 539,
    kNumbering = 538,
    kTextSize = 554,
    kStyle = 555,
    kSymbolLayer = 547,
    kSymbolColor = 545,
    kSymbolLabel = 546,
    kTextLayer = 558,
    kTextColor = 556,
    kTextLabel = 557,
  };

  explicit StructureMarkDialog(StructureMarkSettings& s)
      : SymbolDialog(kIdd, "구조 부호 그리기"),
        s_(s),
        kind_(s.kind),
        shape_(s.shape),
        numbering_(s.numbering != 0) {
    addGroup("이미지");
    addPictureRadios(kKind0, 6, kind_);
    addGroup("심볼 유형");
    addPictureRadios(kShape0, 6, shape_);
    addGroup("설정값");
    addCheck(kNumbering, "그룹 번호 지정");
    bindCheck(kNumbering, numbering_);
    addGroup("문자 유형");
    addTextSizeField(kTextSize, "문자 높이:", s_.text);
    addStyleList(kStyle, "문자 유형:", s_.text);
    addGroup("레이어 및 색상");
    AddLayerRow(kSymbolLayer, kSymbolColor, kSymbolLabel, "심 볼:", s_.symbol);
    AddLayerRow(kTextLayer, kTextColor, kTextLabel, "문 자:", s_.textLayer);
    addOkCancel();
    for (int i = 0; i < 6; ++i)
      on(kShape0 + i, host::ui::Notify::Clicked, [this] {
        updateData(true);
        showKindPictures();
        updateData(false);
      });
    OnInitExtra([this] {
      for (int s = 0; s < 6; ++s)
        setPicture(kShape0 + s, 237 + s);
      showKindPictures();
    });
    OnOkExtra([this] {
      s_.kind = kind_;
      s_.shape = shape_;
      s_.numbering = numbering_ ? 1 : 0;
      return true;
    });
  }

 private:
  // Each kind in the outline pressed now: 207 + 6k + s for kinds 0 to 4, 243 + s for walls.
  void showKindPictures() {
    const int s = shape_ >= 0 && shape_ < 6 ? shape_ : 0;
    for (int k = 0; k < 6; ++k)
      setPicture(kKind0 + k, k < 5 ? 207 + 6 * k + s : 243 + s);
  }

  StructureMarkSettings& s_;
  int kind_, shape_;
  bool numbering_;
};

}  // namespace

bool showStructureMarkDialog(StructureMarkSettings& settings) {
  StructureMarkDialog dialog(settings);
  return dialog.DoModal() == host::ui::IDOK;
}

}  // namespace qv::symbols
