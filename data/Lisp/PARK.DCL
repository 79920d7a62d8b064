// PARK.DCL: the parking layout tool (layout type, layer and colour, angle, numbering, stall
// size and where the stalls sit along the stretch) and its layout type dialog.

park_pic : image_button { width = 12; height = 4; color = 0; allow_accept = true; }
place_pic : image_button { width = 8; height = 3; color = 0; }
park_edit : edit_box { edit_width = 7; fixed_width = true; }

parkdraw : dialog {
  label = "주차 배치";
  : row {
    : column {
      : image { key = "h_image"; width = 24; height = 8; color = 0; }
      : button { key = "pkdr_sel_type"; label = "배치 형식..."; }
    }
    : column {
      : boxed_column {
        label = "레이어와 색상";
        : row {
          : button { key = "pkdr_l_name1"; label = "레이어..."; width = 12; fixed_width = true; }
          : text { key = "pkdr_l_name2"; width = 20; }
        }
        : row {
          : image_button { key = "pkdr_lay_image"; width = 4; height = 1; color = 0; }
          : text { key = "lay_text"; width = 12; }
        }
      }
      : park_edit { key = "pkdr_angle"; label = "각도:"; }
    }
  }
  : row {
    : boxed_column {
      label = "번호";
      : toggle { key = "pkdr_auto_nber"; label = "번호 붙이기"; }
      : park_edit { key = "pkdr_start_nber"; label = "시작 번호:"; }
      : park_edit { key = "pkdr_start_incr"; label = "증가:"; }
    }
    : boxed_column {
      label = "주차면";
      : park_edit { key = "pkdr_width"; label = "폭:"; }
      : park_edit { key = "pkdr_height"; label = "길이:"; }
    }
  }
  : boxed_column {
    label = "위치";
    : row {
      : place_pic { key = "pkdr_draw_left"; }
      : place_pic { key = "pkdr_draw_center"; }
      : place_pic { key = "pkdr_draw_right"; }
    }
    : text { key = "pkdr_draw_text"; width = 10; }
  }
  ok_cancel_help;
}

parktype : dialog {
  label = "주차 배치 형식";
  : row { : park_pic { key = "0"; } : park_pic { key = "1"; } : park_pic { key = "2"; } }
  : row { : park_pic { key = "3"; } : park_pic { key = "4"; } : park_pic { key = "5"; } }
  : row { : park_pic { key = "6"; } : park_pic { key = "7"; } : park_pic { key = "8"; } }
  ok_cancel;
}
