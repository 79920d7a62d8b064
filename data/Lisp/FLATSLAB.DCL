// FLATSLAB.DCL: the flat slab mark dialog of the structure module: the four edge types, the
// label parts, the position word and the text height.

fs_image : image_button { width = 12; height = 6; color = 0; fixed_width = true; fixed_height = true; }
fs_edit : edit_box { edit_width = 8; edit_limit = 7; }

FLATSLAB : dialog {
  label = "플랫 슬래브 표시";
  : row {
    : fs_image { key = "I1"; }
    : fs_image { key = "I2"; }
    : fs_image { key = "I3"; }
    : fs_image { key = "I4"; }
  }
  : boxed_radio_row {
    key = "POS";
    label = "위치";
    : radio_button { key = "T"; label = "상부(T)"; }
    : radio_button { key = "B"; label = "하부(B)"; }
    : radio_button { key = "A"; label = "상하부(T&B)"; }
  }
  : row {
    : fs_edit { key = "E1"; label = "문자 1:"; }
    : fs_edit { key = "E2"; label = "문자 2:"; }
    : fs_edit { key = "E3"; label = "문자 3:"; }
  }
  : fs_edit { key = "TXT_HEI"; label = "문자 크기:"; }
  ok_cancel;
}
