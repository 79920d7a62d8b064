// SRC.DCL: the material table dialog of the structure module: concrete strengths, bar, steel
// and bolt grades with their yields, the pile and three free texts.

src_text : edit_box { edit_width = 7; }
src_list : popup_list { edit_width = 10; }

SRC : dialog {
  label = "구조 일반 사항";
  : row {
    : src_text { key = "T1"; label = "구분 1:"; edit_limit = 5; }
    : src_text { key = "T2"; label = "구분 2:"; edit_limit = 5; }
  }
  : boxed_column {
    label = "콘크리트 강도";
    : src_list { key = "C1"; label = "C1:"; list = "120\n150\n180\n210\n240\n270\n300"; }
    : src_list { key = "C2"; label = "C2:"; list = "120\n150\n180\n210\n240\n270\n300"; }
    : src_list { key = "C3"; label = "C3:"; list = "120\n150\n180\n210\n240\n270\n300"; }
    : src_list { key = "C4"; label = "C4:"; list = "120\n150\n180\n210\n240\n270\n300"; }
    : src_list { key = "C5"; label = "C5:"; list = "120\n150\n180\n210\n240\n270\n300"; }
  }
  : boxed_row {
    label = "철근";
    : src_list { key = "CH1"; label = "등급:"; list = "SD24\nSD30\nSD35\nSD40\nSD50"; }
    : src_list { key = "CH2"; label = "항복:"; list = "2400\n3000\n3500\n4000\n5000"; }
  }
  : boxed_column {
    label = "철골";
    : row {
      : src_list { key = "H1"; label = "H1:"; list = "SS41\nSWS41A\nSWS41B\nSS50\nSWS50Y\nSWS53\nSWS58"; }
      : src_list { key = "H1_1"; label = "항복:"; list = "2400\n3300\n3600\n4100"; }
    }
    : row {
      : src_list { key = "H2"; label = "H2:"; list = "SS41\nSWS41A\nSWS41B\nSS50\nSWS50Y\nSWS53\nSWS58"; }
      : src_list { key = "H2_1"; label = "항복:"; list = "2400\n3300\n3600\n4100"; }
    }
    : row {
      : src_list { key = "H3"; label = "H3:"; list = "SS41\nSWS41A\nSWS41B\nSS50\nSWS50Y\nSWS53\nSWS58"; }
      : src_list { key = "H3_1"; label = "항복:"; list = "2400\n3300\n3600\n4100"; }
    }
    : row {
      : src_list { key = "H4"; label = "H4:"; list = "SS41\nSWS41A\nSWS41B\nSS50\nSWS50Y\nSWS53\nSWS58"; }
      : src_list { key = "H4_1"; label = "항복:"; list = "2400\n3300\n3600\n4100"; }
    }
    : row {
      : src_list { key = "H5"; label = "H5:"; list = "SS41\nSWS41A\nSWS41B\nSS50\nSWS50Y\nSWS53\nSWS58"; }
      : src_list { key = "H5_1"; label = "항복:"; list = "2400\n3300\n3600\n4100"; }
    }
    : row {
      : src_list { key = "H6"; label = "H6:"; list = "SPS41\nSPSR41\nSP350\nSPSR50"; }
      : src_list { key = "H6_1"; label = "항복:"; list = "2400\n3300"; }
    }
    : src_list { key = "H7"; label = "볼트:"; list = "F8T\nF10T\nF11T"; }
  }
  : boxed_row {
    label = "파일";
    : src_list { key = "P1"; label = "지름:"; list = "300\n350\n400"; }
    : src_list { key = "P2"; label = "종류:"; list = "R.C PILE\nP.C PILE\nPHC PILE"; }
    : src_text { key = "P3"; label = "지지력:"; edit_limit = 7; }
  }
  ok_cancel;
}
