// BLEVEL.DCL: the level mark dialog of the structure module: the four marks and their height.

lev_image : image_button { width = 12; height = 6; color = 0; fixed_width = true; fixed_height = true; }

BLEVEL : dialog {
  label = "레벨 표시";
  : row {
    : lev_image { key = "I1"; }
    : lev_image { key = "I2"; }
    : lev_image { key = "I3"; }
    : lev_image { key = "I4"; }
  }
  : edit_box { key = "HEIGHT"; label = "크기:"; edit_width = 8; edit_limit = 6; }
  ok_cancel;
}
