// hline.dcl: the hidden line dialog (six drawing methods, linetype scale and layer).

hline_pic : image_button { width = 12; height = 4; color = 0; allow_accept = true; }

hline : dialog {
  label = "숨은선 그리기";
  : boxed_column {
    label = "그리기 방법";
    : row {
      : hline_pic { key = "hline1"; }
      : hline_pic { key = "hline2"; }
      : hline_pic { key = "hline3"; }
    }
    : row {
      : hline_pic { key = "hline4"; }
      : hline_pic { key = "hline5"; }
      : hline_pic { key = "hline6"; }
    }
  }
  : row {
    : edit_box { key = "ll"; label = "선 축척:"; edit_width = 7; edit_limit = 7; }
  }
  : row {
    : button { key = "ss"; label = "레이어..."; width = 12; fixed_width = true; }
    : text { key = "ss_txt"; width = 24; }
  }
  ok_cancel;
}
