// whd.dcl: the wall hatch dialog (wall widths, where the path lies, the hatch and its layer)
// and the type dialog with the three hatch kinds.

whd_size : edit_box { edit_width = 8; fixed_width = true; }
whd_pic : image_button { width = 12; height = 5; color = 0; allow_accept = true; }

wallhat : dialog {
  label = "벽체 해치";
  : row {
    : column {
      : image_button { key = "hat_image"; width = 20; height = 8; color = 0; }
      : button { key = "whd_type"; label = "형식..."; }
    }
    : column {
      : boxed_radio_row {
        label = "벽체";
        : radio_button { key = "double"; label = "이중벽"; }
        : radio_button { key = "single"; label = "단일벽"; }
      }
      : whd_size { key = "total_width"; label = "전체 두께:"; }
      : whd_size { key = "left_width"; label = "좌측 두께:"; }
      : whd_size { key = "right_width"; label = "우측 두께:"; }
    }
  }
  : boxed_column {
    label = "기준선 위치";
    : radio_row {
      : radio_button { key = "left_loc"; label = "좌측"; }
      : radio_button { key = "center_loc"; label = "중심"; }
      : radio_button { key = "right_loc"; label = "우측"; }
    }
    : whd_size { key = "left_margin"; label = "좌측면에서:"; }
  }
  : row {
    : whd_size { key = "hat_angle"; label = "해치 각도:"; }
    : whd_size { key = "hat_space"; label = "해치 간격:"; }
  }
  : row {
    : button { key = "walh_name1"; label = "레이어..."; width = 12; fixed_width = true; }
    : text { key = "walh_name2"; width = 20; }
    : image_button { key = "walh_simage"; width = 4; height = 1; color = 0; }
    : text { key = "walh_stext"; width = 10; }
  }
  : row {
    ok_cancel;
    : button { key = "help"; label = "도움말"; width = 10; fixed_width = true; }
  }
}

wall_hatch : dialog {
  label = "벽체 해치 형식";
  : row {
    : whd_pic { key = "0"; }
    : whd_pic { key = "1"; }
    : whd_pic { key = "2"; }
  }
  : row {
    : whd_pic { key = "3"; }
    : whd_pic { key = "4"; }
    : whd_pic { key = "5"; }
  }
  : boxed_radio_row {
    key = "whd0";
    label = "해치 종류";
    : radio_button { key = "whd6"; label = "사선"; }
    : radio_button { key = "whd7"; label = "직각"; }
    : radio_button { key = "whd8"; label = "직각 + 사선"; }
  }
  cancel_button;
}
