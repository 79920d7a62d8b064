// fot.dcl: the footing dialog (sizes, piles, placement mode, repeat, trim, layer and colour)
// with its preview; the preview tile is 1.8 times as wide as high.

fot_size : edit_box { edit_width = 8; fixed_width = true; }

fot : dialog {
  label = "기초 그리기";
  : row {
    : column {
      : image_button { key = "fot_image"; width = 36; height = 10; color = 0; }
      : row {
        : boxed_column {
          label = "기초";
          : fot_size { key = "fot_h_foot"; label = "가로:"; }
          : fot_size { key = "fot_v_foot"; label = "세로:"; }
          : fot_size { key = "fot_d1"; label = "우측 거리:"; }
          : fot_size { key = "fot_d2"; label = "하단 거리:"; }
        }
        : boxed_column {
          label = "기둥";
          : fot_size { key = "fot_h_colu"; label = "가로:"; }
          : fot_size { key = "fot_v_colu"; label = "세로:"; }
        }
      }
    }
    : column {
      : boxed_column {
        label = "파일";
        : fot_size { key = "fot_p_size"; label = "지름:"; }
        : fot_size { key = "fot_p_nx"; label = "가로 개수:"; }
        : fot_size { key = "fot_p_ny"; label = "세로 개수:"; }
      }
      : boxed_radio_column {
        label = "배치";
        : radio_button { key = "fot_p_draw"; label = "점 지정"; }
        : radio_button { key = "fot_s_draw"; label = "중심선 선택"; }
      }
      : toggle { key = "fot_repeat"; label = "반복"; }
      : toggle { key = "fot_b_cut"; label = "선 자르기"; }
    }
  }
  : row {
    : button { key = "fot_l_name1"; label = "레이어..."; width = 12; fixed_width = true; }
    : text { key = "fot_l_name2"; width = 20; }
    : image_button { key = "fot_lay_image"; width = 4; height = 1; color = 0; }
    : text { key = "fot_lay_text"; width = 10; }
  }
  : row {
    ok_cancel;
    : button { key = "help"; label = "도움말"; width = 10; fixed_width = true; }
  }
}
