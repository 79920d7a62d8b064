// plot_mng.dcl: the plot manager and its user-defined plotter dialog.

plot_mng : dialog {
  label = "Plot Manager";
  : row {
    : column {
      : list_box { key = "dwg"; label = "도면"; width = 48; height = 12; }
      : row {
        : button { key = "sdwg"; label = "도면 추가..."; }
        : button { key = "ddwg"; label = "도면 삭제"; }
      }
    }
    : column {
      : popup_list { key = "wplt"; label = "플로터:"; width = 32; }
      : row {
        : button { key = "pc"; label = "새로 만들기..."; }
        : button { key = "pm"; label = "수정..."; }
        : button { key = "pd"; label = "삭제"; }
      }
      : boxed_row {
        label = "축척";
        : edit_box { key = "xs"; label = "출력 단위:"; edit_width = 8; }
        : edit_box { key = "ys"; label = "도면 단위:"; edit_width = 8; }
      }
      : toggle { key = "fs"; label = "용지에 맞춤"; }
      : boxed_row {
        label = "원점";
        : edit_box { key = "ox"; label = "X:"; edit_width = 8; }
        : edit_box { key = "oy"; label = "Y:"; edit_width = 8; }
      }
      : boxed_radio_row {
        label = "회전";
        : radio_button { key = "r0"; label = "0"; }
        : radio_button { key = "r90"; label = "90"; }
        : radio_button { key = "r180"; label = "180"; }
        : radio_button { key = "r270"; label = "270"; }
      }
      : boxed_radio_row {
        label = "출력 영역";
        : radio_button { key = "d"; label = "Display"; }
        : radio_button { key = "e"; label = "Extents"; }
        : radio_button { key = "l"; label = "Limits"; }
      }
    }
  }
  ok_cancel;
}

plot_usr : dialog {
  label = "사용자 플로터";
  : row {
    : text { key = "cpd"; label = "설명:"; }
    : edit_box { key = "pd"; edit_width = 30; }
  }
  : row {
    : text { key = "cpfn"; label = "템플릿 이름:"; }
    : edit_box { key = "pfn"; edit_width = 30; }
  }
  : list_box { key = "ps"; label = "응답"; width = 40; height = 12; }
  : row {
    : edit_box { key = "in"; edit_width = 20; }
    : button { key = "ins"; label = "삽입"; }
    : button { key = "del"; label = "삭제"; }
  }
  : row {
    : button { key = "fn"; label = "<file_name>"; }
    : button { key = "pw"; label = "<plot_what>"; }
    : button { key = "or"; label = "<origin>"; }
    : button { key = "ro"; label = "<rotate>"; }
    : button { key = "ff"; label = "<fit_flag>"; }
  }
  ok_cancel;
}
