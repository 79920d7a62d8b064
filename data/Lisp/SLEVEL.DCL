// SLEVEL.DCL: the slab level step dialog of the structure module.

SLEVEL : dialog {
  label = "슬래브 단차 표시";
  : image { key = "IMG"; width = 30; height = 10; color = 0; }
  : edit_box { key = "LEVEL"; label = "단차:"; edit_width = 8; edit_limit = 6; }
  ok_cancel;
}
