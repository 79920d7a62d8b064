// bem.dcl: box cut, erase or move what lies inside a rectangle or a closed polyline.

bem_pic : image_button { width = 12; height = 5; color = 0; allow_accept = true; }

bem : dialog {
  label = "박스 절단 삭제/이동";
  : row {
    : boxed_radio_column {
      label = "작업";
      : radio_button { key = "bc_m"; label = "이동"; }
      : radio_button { key = "bc_e"; label = "삭제"; }
    }
    : boxed_column {
      label = "경계";
      : row {
        : bem_pic { key = "i_rect"; }
        : bem_pic { key = "i_poly"; }
      }
      : radio_row {
        : radio_button { key = "r_rect"; label = "사각형"; }
        : radio_button { key = "r_poly"; label = "폴리선"; }
      }
    }
  }
  : toggle { key = "c_lay"; label = "중심선 레이어 제외"; }
  : toggle { key = "i_obj"; label = "내부 객체 포함"; }
  : edit_box { key = "scale1"; label = "이동 후 축척:"; edit_width = 12; }
  ok_cancel;
}
