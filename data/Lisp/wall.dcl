// wall.dcl: the glass wall dialog (frame division, frame size, alignment and placement).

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
