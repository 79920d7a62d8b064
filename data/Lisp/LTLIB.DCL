// LTLIB.DCL: the leader text library (phrases of LTLIB.DAT: text, justification, height, style).

ltlib_field : edit_box { edit_width = 6; fixed_width = true; }

ltlib : dialog {
  label = "지시선 문자 라이브러리";
  : list_box { key = "fp_list"; width = 72; height = 14; tabs = "52 56 60"; }
  : edit_box { key = "name_1"; label = "문자:"; edit_width = 52; }
  : row {
    : boxed_radio_row {
      label = "정렬";
      : radio_button { key = "left"; label = "왼쪽"; }
      : radio_button { key = "cen"; label = "중심"; }
      : radio_button { key = "mid"; label = "중간"; }
      : radio_button { key = "right"; label = "오른쪽"; }
    }
    : ltlib_field { key = "t_h"; label = "높이:"; }
    : popup_list { key = "t_s"; label = "글꼴:"; width = 20; }
  }
  : row {
    : button { key = "add_data"; label = "추가"; }
    : button { key = "ins_data"; label = "삽입"; }
    : button { key = "rem_data"; label = "삭제"; }
    : button { key = "run_data"; label = "확인"; is_default = true; }
    : button { key = "cancel"; label = "취소"; is_cancel = true; }
  }
}
