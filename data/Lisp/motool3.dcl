// motool3.dcl: the offset, opening and wall end tools.

motool_tile : image_button { width = 14; height = 5; color = 0; aspect_ratio = 0.66; }

motool3 : dialog {
  label = "수정 도구 3";
  : row {
    : motool_tile { key = "fo"; }
    : motool_tile { key = "op"; }
    : motool_tile { key = "wc"; }
  }
  : toggle { key = "cen_lay"; label = "중심선 제외"; }
  ok_cancel;
}
