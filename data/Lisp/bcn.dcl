// bcn.dcl: the balcony dialog (plan or elevation, placement, sizes, floor hatch and layer).

bcn : dialog {
  label = "발코니 그리기";
  : row {
    : column {
      : image { key = "sld1"; width = 30; height = 10; color = 0; }
      : boxed_radio_row {
        label = "도면";
        : radio_button { key = "pla"; label = "평면"; }
        : radio_button { key = "elv"; label = "입면"; }
      }
      : boxed_radio_row {
        label = "기준점";
        : radio_button { key = "auto"; label = "선의 중앙"; }
        : radio_button { key = "base"; label = "선택점"; }
      }
    }
    : boxed_column {
      label = "크기";
      : edit_box { key = "bw"; label = "폭(W):"; edit_width = 8; }
      : edit_box { key = "bd"; label = "깊이(D):"; edit_width = 8; }
      : edit_box { key = "bt"; label = "벽 두께(T):"; edit_width = 8; }
      : edit_box { key = "bh"; label = "높이(H):"; edit_width = 8; }
      : edit_box { key = "hw"; label = "난간 폭:"; edit_width = 8; }
      : edit_box { key = "hh"; label = "난간 높이 차:"; edit_width = 8; }
    }
  }
  : row {
    : toggle { key = "hat"; label = "바닥 해치"; }
    : edit_box { key = "size"; label = "해치 축척:"; edit_width = 8; }
  }
  : row {
    : button { key = "lay"; label = "레이어..."; width = 12; fixed_width = true; }
    : text { key = "layer"; width = 24; }
  }
  ok_cancel;
}
