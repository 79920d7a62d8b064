// dtoil.dcl: toilet fixtures (family, style, cubicle side panels and partition thickness,
// layer) and the dialog of the fifteen pictured styles.

toil_pic : image_button { width = 10; height = 5; color = 0; allow_accept = true; }

dtoil : dialog {
  label = "위생기구 그리기";
  : row {
    : column {
      : boxed_radio_column {
        label = "종류";
        : radio_button { key = "washbowl"; label = "세면기"; }
        : radio_button { key = "urinal"; label = "소변기"; }
        : radio_button { key = "cubicle"; label = "대변기 칸막이"; }
      }
      : button { key = "s_style"; label = "형식 선택..."; }
    }
    : image { key = "toil_img"; width = 24; height = 8; color = 0; }
  }
  : boxed_column {
    key = "cu_box";
    label = "칸막이";
    : radio_row {
      : radio_button { key = "non"; label = "없음"; }
      : radio_button { key = "one"; label = "시작"; }
      : radio_button { key = "two"; label = "끝"; }
      : radio_button { key = "all"; label = "양쪽"; }
    }
    : edit_box { key = "p_thk"; label = "칸막이 두께:"; edit_width = 9; edit_limit = 9; }
  }
  : row {
    : button { key = "dtoil_lay"; label = "레이어..."; width = 12; fixed_width = true; }
    : text { key = "dtoil_lay_txt"; width = 24; }
  }
  ok_cancel;
}

s_style : dialog {
  label = "위생기구 형식";
  : boxed_row {
    label = "평면 (1)";
    : toil_pic { key = "s0"; }
    : toil_pic { key = "s1"; }
    : toil_pic { key = "s2"; }
    : toil_pic { key = "s3"; }
    : toil_pic { key = "s4"; }
    : toil_pic { key = "s5"; }
  }
  : boxed_row {
    label = "평면 (2)";
    : toil_pic { key = "d0"; }
    : toil_pic { key = "d1"; }
    : toil_pic { key = "d2"; }
    : toil_pic { key = "d3"; }
    : toil_pic { key = "d4"; }
    : toil_pic { key = "d5"; }
  }
  : boxed_row {
    label = "입면";
    : toil_pic { key = "e0"; }
    : toil_pic { key = "e1"; }
    : toil_pic { key = "e2"; }
  }
  ok_cancel;
}
