// RENT.DCL: the entity recovery tools (circle from an arc, broken line, joins in a window).

rent_tile : image_button { width = 14; height = 5; color = 0; aspect_ratio = 0.66; }

rent : dialog {
  label = "객체 복구";
  : row {
    : rent_tile { key = "rci"; }
    : rent_tile { key = "lj"; }
    : rent_tile { key = "rli"; }
  }
  : row {
    : text { label = "원 복구"; width = 14; }
    : text { label = "선 결합"; width = 14; }
    : text { label = "선 복구"; width = 14; }
  }
  : toggle { key = "cen_lay"; label = "중심선 제외"; }
  : row {
    ok_cancel;
    : button { key = "help"; label = "도움말"; width = 10; fixed_width = true; }
  }
}
