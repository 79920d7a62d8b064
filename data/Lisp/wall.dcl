// wall.dcl: the glass wall dialog (frame division, frame size, alignment and placement), and
// the old wall tool's dialogs: its methods, its settings, the wall type list and the wall type
// editor.

gwall_size : edit_box { edit_width = 8; fixed_width = true; }

gwall_data : dialog {
  label = "유리벽 그리기";
  : row {
    : boxed_radio_column {
      label = "프레임 분할";
      : radio_button { key = "l1"; label = "간격으로"; }
      : radio_button { key = "n1"; label = "개수로"; }
      : gwall_size { key = "len"; label = "간격/개수:"; }
    }
    : boxed_column {
      label = "프레임 크기";
      : gwall_size { key = "wid"; label = "폭:"; }
      : gwall_size { key = "hgt"; label = "두께:"; }
    }
  }
  : row {
    : boxed_radio_column {
      label = "정렬";
      : radio_button { key = "l"; label = "시작점 기준"; }
      : radio_button { key = "c"; label = "가운데"; }
      : radio_button { key = "r"; label = "끝점 기준"; }
    }
    : boxed_radio_column {
      label = "위치";
      : radio_button { key = "o"; label = "외부"; }
      : radio_button { key = "n"; label = "중심"; }
      : radio_button { key = "i"; label = "내부"; }
    }
  }
  ok_cancel;
}

wfd_layer : button { width = 12; fixed_width = true; value = "1"; }
wfd_layer_name : text { width = 24; }
wfd_method : button { width = 18; fixed_width = true; }
wfd_slot : image_button { width = 12; height = 4; color = 0; allow_accept = true; value = "1"; }
wfd_slot_name : text { width = 12; alignment = centered; }
wfd_number : edit_box { edit_width = 6; edit_limit = 14; fixed_width = true; }
wfd_hatch : image_button { width = 6; height = 2; color = 0; }
wfd_ctm : image_button { width = 8; height = 3; color = 0; }

wfd_layers : boxed_column {
  label = "레이어";
  : row {
    : wfd_layer { key = "fin_l"; label = "마감선..."; }
    : wfd_layer_name { key = "fin_lt"; }
  }
  : row {
    : wfd_layer { key = "col_l"; label = "벽체선..."; }
    : wfd_layer_name { key = "col_lt"; }
  }
  : row {
    : wfd_layer { key = "wal_l"; label = "내부선..."; }
    : wfd_layer_name { key = "wal_lt"; }
  }
}

wfd_options : boxed_column {
  label = "선택 사항";
  : toggle { key = "ab"; label = "교차 벽체 자동 절단"; }
  : toggle { key = "msg"; label = "절단할 때마다 확인"; }
  : toggle { key = "wh"; label = "벽체 해치"; }
  : edit_box { key = "cap_d"; label = "마감 거리:"; edit_width = 5; edit_limit = 3; }
}

wrun : dialog {
  label = "벽체 그리기 방법";
  : row {
    : column {
      wfd_layers;
      wfd_options;
    }
    : boxed_column {
      label = "그리기 방법";
      : wfd_method { key = "pd"; label = "점 지정"; }
      : wfd_method { key = "clo"; label = "중심선 선택"; }
      : wfd_method { key = "p_s"; label = "폴리선 선택"; }
      : wfd_method { key = "bd"; label = "사각 벽체"; }
      : wfd_method { key = "tpd"; label = "두 점 지정"; }
      : wfd_method { key = "cld"; label = "중심선 간격띄우기"; }
      : wfd_method { key = "cwd"; label = "기둥 사이 벽체"; }
      : wfd_method { key = "w_cap"; label = "벽체 마감"; }
      : wfd_method { key = "wc"; label = "벽체 닫기"; }
    }
  }
  : row {
    ok_cancel;
    : button { key = "help"; label = "도움말"; width = 10; fixed_width = true; }
  }
}

wset : dialog {
  label = "벽체 설정";
  wfd_layers;
  wfd_options;
  ok_cancel;
}

fwall_data : dialog {
  label = "벽체 종류";
  : row {
    : column {
      : row {
        : column { : wfd_slot { key = "sw1"; } : wfd_slot_name { key = "text1"; } }
        : column { : wfd_slot { key = "sw2"; } : wfd_slot_name { key = "text2"; } }
        : column { : wfd_slot { key = "sw3"; } : wfd_slot_name { key = "text3"; } }
      }
      : row {
        : column { : wfd_slot { key = "sw4"; } : wfd_slot_name { key = "text4"; } }
        : column { : wfd_slot { key = "sw5"; } : wfd_slot_name { key = "text5"; } }
        : column { : wfd_slot { key = "sw6"; } : wfd_slot_name { key = "text6"; } }
      }
      : row {
        : column { : wfd_slot { key = "sw7"; } : wfd_slot_name { key = "text7"; } }
        : column { : wfd_slot { key = "sw8"; } : wfd_slot_name { key = "text8"; } }
        : column { : wfd_slot { key = "sw9"; } : wfd_slot_name { key = "text9"; } }
      }
    }
    : column {
      : list_box { key = "list1"; tabs = "14"; width = 24; height = 12; }
      : row {
        : button { key = "home"; label = "처음"; value = "1"; }
        : button { key = "prev"; label = "이전"; }
        : button { key = "next"; label = "다음"; }
        : button { key = "end"; label = "끝"; }
      }
      : row {
        : button { key = "append"; label = "추가..."; }
        : button { key = "modify"; label = "수정..."; }
        : button { key = "delete"; label = "삭제"; }
      }
    }
  }
  ok_cancel;
}

wall_edit : dialog {
  label = "벽체 종류 편집";
  : row {
    : edit_box { key = "wn"; label = "이름:"; edit_width = 24; edit_limit = 24; }
    : edit_box { key = "os"; label = "기준선 위치:"; edit_width = 6; edit_limit = 4; }
  }
  : boxed_row {
    label = "모서리 형식";
    : wfd_ctm { key = "ctm1"; }
    : wfd_ctm { key = "ctm2"; }
    : wfd_ctm { key = "ctm3"; }
    : wfd_ctm { key = "ctm4"; }
  }
  : row {
    : boxed_column {
      label = "선과 간격";
      : row {
        : toggle { key = "chk1"; label = "선 1"; }
        : radio_row { : radio_button { key = "lay1_1"; label = "마감"; } : radio_button { key = "lay1_2"; label = "벽체"; } }
      }
      : row {
        : wfd_number { key = "thick1"; label = "간격 1:"; }
        : wfd_hatch { key = "0"; }
        : wfd_number { key = "hat1"; label = "축척:"; }
      }
      : row {
        : toggle { key = "chk2"; label = "선 2"; }
        : radio_row { : radio_button { key = "lay2_1"; label = "마감"; } : radio_button { key = "lay2_2"; label = "벽체"; } }
      }
      : row {
        : wfd_number { key = "thick2"; label = "간격 2:"; }
        : wfd_hatch { key = "1"; }
        : wfd_number { key = "hat2"; label = "축척:"; }
      }
      : row {
        : toggle { key = "chk3"; label = "선 3"; }
        : radio_row { : radio_button { key = "lay3_1"; label = "마감"; } : radio_button { key = "lay3_2"; label = "벽체"; } }
      }
      : row {
        : wfd_number { key = "thick3"; label = "간격 3:"; }
        : wfd_hatch { key = "2"; }
        : wfd_number { key = "hat3"; label = "축척:"; }
      }
      : row {
        : toggle { key = "chk4"; label = "선 4"; }
        : radio_row { : radio_button { key = "lay4_1"; label = "마감"; } : radio_button { key = "lay4_2"; label = "벽체"; } }
      }
      : row {
        : wfd_number { key = "thick4"; label = "간격 4:"; }
        : wfd_hatch { key = "3"; }
        : wfd_number { key = "hat4"; label = "축척:"; }
      }
      : row {
        : toggle { key = "chk5"; label = "선 5"; }
        : radio_row { : radio_button { key = "lay5_1"; label = "마감"; } : radio_button { key = "lay5_2"; label = "벽체"; } }
      }
      : row {
        : wfd_number { key = "thick5"; label = "간격 5:"; }
        : wfd_hatch { key = "4"; }
        : wfd_number { key = "hat5"; label = "축척:"; }
      }
      : row {
        : toggle { key = "chk6"; label = "선 6"; }
        : radio_row { : radio_button { key = "lay6_1"; label = "마감"; } : radio_button { key = "lay6_2"; label = "벽체"; } }
      }
    }
    : image { key = "w_image"; width = 30; height = 14; color = 0; }
  }
  ok_cancel;
}
