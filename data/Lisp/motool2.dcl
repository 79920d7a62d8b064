// motool2.dcl: the junction tools.

motool_tile : image_button { width = 14; height = 5; color = 0; aspect_ratio = 0.66; }

motool2 : dialog {
  label = "수정 도구 2";
  : row {
    : motool_tile { key = "int"; }
    : motool_tile { key = "tee"; }
    : motool_tile { key = "opl"; }
  }
  : toggle { key = "cen_lay"; label = "중심선 제외"; }
  ok_cancel;
}
