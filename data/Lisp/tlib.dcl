// tlib.dcl: the text library (phrases of TLIB.DAT) with boxed texts.

tlib_field : edit_box { edit_width = 6; fixed_width = true; }

tlib : dialog {
  label = "문자 라이브러리";
  : list_box { key = "fp_list"; width = 56; height = 14; tabs = "32 36 40"; }
  : edit_box { key = "name_1"; label = "문자:"; edit_width = 32; }
  : row {
    : boxed_radio_row {
      label = "정렬";
      : radio_button { key = "left"; label = "왼쪽"; }
      : radio_button { key = "cen"; label = "중심"; }
      : radio_button { key = "mid"; label = "중간"; }
      : radio_button { key = "right"; label = "오른쪽"; }
    }
    : tlib_field { key = "t_h"; label = "높이:"; }
    : popup_list { key = "t_s"; label = "글꼴:"; width = 20; }
  }
  : boxed_row {
    label = "상자";
    : toggle { key = "btd"; label = "상자 그리기"; }
    : tlib_field { key = "bt_h"; label = "높이:"; }
    : toggle { key = "fixb"; label = "폭 고정"; }
    : tlib_field { key = "bt_w"; label = "폭:"; }
  }
  : row {
    : button { key = "add_data"; label = "추가"; }
    : button { key = "ins_data"; label = "삽입"; }
    : button { key = "rem_data"; label = "삭제"; }
    : button { key = "run_data"; label = "확인"; is_default = true; }
    : button { key = "cancel"; label = "취소"; is_cancel = true; }
  }
}
