// motool1.dcl: the corner tools.

motool_tile : image_button { width = 14; height = 5; color = 0; aspect_ratio = 0.66; }

motool1 : dialog {
  label = "수정 도구 1";
  : row {
    : motool_tile { key = "cor"; }
    : motool_tile { key = "bx"; }
    : motool_tile { key = "bx2"; }
  }
  : toggle { key = "cen_lay"; label = "중심선 제외"; }
  ok_cancel;
}
