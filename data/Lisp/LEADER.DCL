// LEADER.DCL: the leader settings (nine end marks, sizes, angle and length modes, text style,
// layers and colours) and the leader type dialog (seven shapes).

mark_pic : image_button { width = 6; height = 2.5; color = 0; allow_accept = true; }
size_edit : edit_box { edit_width = 7; fixed_width = true; }
type_pic : image_button { width = 12; height = 4; color = 0; allow_accept = true; }

leader : dialog {
  label = "지시선 그리기";
  : row {
    : boxed_column {
      label = "화살표";
      : row { : mark_pic { key = "1"; } : mark_pic { key = "2"; } : mark_pic { key = "3"; } }
      : row { : mark_pic { key = "4"; } : mark_pic { key = "5"; } : mark_pic { key = "6"; } }
      : row { : mark_pic { key = "7"; } : mark_pic { key = "8"; } : mark_pic { key = "9"; } }
    }
    : column {
      : image { key = "verdraw11"; width = 24; height = 8; color = 0; }
      : button { key = "leader_type"; label = "지시선 종류..."; }
    }
  }
  : row {
    : boxed_column {
      label = "크기";
      : size_edit { key = "lea_tex_size"; label = "문자 높이:"; }
      : size_edit { key = "lea_mak_size"; label = "화살표 크기:"; }
      : size_edit { key = "led_angle"; label = "문자 각도:"; }
      : popup_list { key = "t_style"; label = "글꼴:"; width = 24; }
    }
    : column {
      : boxed_radio_row {
        label = "각도";
        : radio_button { key = "free_angle"; label = "자유"; }
        : radio_button { key = "fix_angle"; label = "고정"; }
        : size_edit { key = "lea_line_angle"; }
      }
      : boxed_radio_row {
        label = "길이";
        : radio_button { key = "lfree_length"; label = "자유"; }
        : radio_button { key = "lfix_length"; label = "고정"; }
        : size_edit { key = "lea_line_length"; }
      }
    }
  }
  : boxed_column {
    label = "레이어와 색상";
    : row {
      : button { key = "s_name1"; label = "지시선..."; width = 12; fixed_width = true; }
      : text { key = "s_name2"; width = 16; }
      : image_button { key = "sl_image"; width = 4; height = 1; color = 0; }
      : text { key = "sl_text"; width = 10; }
    }
    : row {
      : button { key = "t_name1"; label = "문자..."; width = 12; fixed_width = true; }
      : text { key = "t_name2"; width = 16; }
      : image_button { key = "tl_image"; width = 4; height = 1; color = 0; }
      : text { key = "tl_text"; width = 10; }
    }
  }
  ok_cancel;
}

led_select : dialog {
  label = "지시선 종류";
  : row { : type_pic { key = "1"; } : type_pic { key = "2"; } : type_pic { key = "3"; } : type_pic { key = "4"; } }
  : row { : type_pic { key = "5"; } : type_pic { key = "6"; } : type_pic { key = "7"; } }
  ok_cancel;
}
