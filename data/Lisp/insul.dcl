// insul.dcl: insulation bands and opening marks (nine kinds), separate inserts and layer.

insul_pic : image_button { width = 12; height = 4; color = 0; allow_accept = true; }

insul : dialog {
  label = "단열재 / 개구부 표시";
  : boxed_column {
    label = "단열재";
    : row {
      : insul_pic { key = "ins0"; }
      : insul_pic { key = "ins1"; }
      : insul_pic { key = "ins2"; }
    }
    : row {
      : insul_pic { key = "ins3"; }
      : insul_pic { key = "ins4"; }
      : insul_pic { key = "ins5"; }
    }
    : toggle { key = "exp_ins"; label = "블록을 하나씩 삽입"; }
  }
  : boxed_row {
    label = "개구부 표시";
    : insul_pic { key = "ins6"; }
    : insul_pic { key = "ins7"; }
    : insul_pic { key = "ins8"; }
  }
  : row {
    : button { key = "insul_lay"; label = "레이어..."; width = 12; fixed_width = true; }
    : text { key = "insul_lay_txt"; width = 24; }
  }
  ok_cancel;
}
