// The section symbol dialog (731): the eight symbol type pictures, text style and size, the
// symbol and text layers and colours, and the default count, code and number.
#include "symbols/symbol_dialog.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

namespace {

// The type picture alone waits for OK, in type_. The text, layer and default value fields go into
// the settings at each change and remain after a cancel.
class SectionSymbolDialog : public SymbolDialog {
 public:
  enum : int {
    kIdd = 731,
    // The pictures take the eight ids 501 to 508; 509 is already the text height.
    kType0 = 501,
    kTextSize = 509,
    kStyle = 510,
    kSymbolLayer = 500,
    kSymbolColor = 498,
    kSymbolLabel = 499,
    kTextLayer = 513,
    kTextColor = 511,
    kTextLabel = 512,
    kCount = 497,
    kCode = 495,
    kNumber = 496,
  };

  explicit SectionSymbolDialog(SectionSymbolSettings& s)
      : SymbolDialog(kIdd, "단면 부호 그리기"), s_(s), type_(s.type) {
    addGroup("이미지");
    addPictureRadios(kType0, 8, type_);
    addGroup("문자");
    addTextSizeField(kTextSize, "문자 높이:", s_.text);
    addStyleList(kStyle, "문자 유형:", s_.text);
    addGroup("레이어 및 색상");
    AddLayerRow(kSymbolLayer, kSymbolColor, kSymbolLabel, "심볼(A):", s_.symbol);
    AddLayerRow(kTextLayer, kTextColor, kTextLabel, "문자(B):", s_.textLayer);
    addGroup("설정값");
    // The count stays text here, whatever is typed; the drawing routine turns it into a number
    // with symbolFieldInt and limits it to the short range.
    addTextField(kCount, "단면 갯수:", s_.count);
    addTextField(kCode, "단면 코드:", s_.code);
    addTextField(kNumber, "단면 번호:", s_.number);
    addOkCancel();
    OnInitExtra([this] {
      for (int i = 0; i < 8; ++i)
        setPicture(kType0 + i, 194 + i);
    });
    // The index stored here picks the drawing path: 2 and 5 stepped, 6 and 7 with end marks at
    // both ends, the others plain.
    OnOkExtra([this] {
      s_.type = type_;
      return true;
    });
  }

 private:
  SectionSymbolSettings& s_;
  int type_;
};

}  // namespace

bool showSectionSymbolDialog(SectionSymbolSettings& settings) {
  SectionSymbolDialog dialog(settings);
  return dialog.DoModal() == host::ui::IDOK;
}

}  // namespace qv::symbols
