// motool.dcl: the modify tools: corners, junctions, offsets, openings and wall ends.

motool_tile : image_button { width = 14; height = 5; color = 0; aspect_ratio = 0.66; }

motool : dialog {
  label = "수정 도구";
  : row {
    : motool_tile { key = "cor"; }
    : motool_tile { key = "bx"; }
    : motool_tile { key = "bx2"; }
  }
  : row {
    : motool_tile { key = "int"; }
    : motool_tile { key = "tee"; }
    : motool_tile { key = "opl"; }
  }
  : row {
    : motool_tile { key = "fo"; }
    : motool_tile { key = "op"; }
    : motool_tile { key = "wc"; }
  }
  : toggle { key = "cen_lay"; label = "중심선 제외"; }
  ok_cancel;
}
