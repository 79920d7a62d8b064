// UNIT.DCL: the unit plan (rooms with their areas, unit names, table sizes, layers and style).

unit_pic : image_button { width = 14; height = 5; color = 0; }
unit_edit : edit_box { edit_width = 8; fixed_width = true; }

unit : dialog {
  label = "세대 면적표";
  : row {
    : boxed_column {
      label = "실";
      : list_box { key = "k_un_lst1"; width = 40; height = 10; tabs = "14 24"; }
      : row {
        : edit_box { key = "k_un_akey1"; label = "실명:"; edit_width = 12; }
        : unit_edit { key = "k_un_akey2"; label = "㎡:"; }
        : unit_edit { key = "k_un_akey3"; label = "평:"; }
      }
      : row {
        : button { key = "k_un_add1"; label = "추가"; }
        : button { key = "k_un_del1"; label = "삭제"; }
        : button { key = "k_un_up1"; label = "수정"; }
        : button { key = "k_un_area1"; label = "면적<"; }
      }
    }
    : boxed_column {
      label = "세대";
      : list_box { key = "k_un_lst2"; width = 20; height = 10; }
      : edit_box { key = "k_un_akey"; label = "세대명:"; edit_width = 14; }
      : row {
        : button { key = "k_un_add"; label = "추가"; }
        : button { key = "k_un_del"; label = "삭제"; }
        : button { key = "k_un_up"; label = "수정"; }
      }
    }
  }
  : row {
    : unit_pic { key = "unit_01"; }
    : unit_pic { key = "unit_02"; }
    : boxed_column {
      label = "크기";
      : unit_edit { key = "k_un_size"; label = "문자 크기:"; }
      : unit_edit { key = "k_un_row"; label = "행 높이:"; }
      : unit_edit { key = "k_un_col"; label = "열 너비:"; }
    }
  }
  : row {
    : button { key = "unit_tlayer"; label = "문자 레이어..."; width = 16; fixed_width = true; }
    : text { key = "unit_tlay_txt"; width = 16; }
    : button { key = "unit_slayer"; label = "선 레이어..."; width = 16; fixed_width = true; }
    : text { key = "unit_slay_txt"; width = 16; }
  }
  : popup_list { key = "u_style"; label = "글꼴:"; width = 30; }
  ok_cancel;
}
