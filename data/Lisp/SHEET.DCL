// SHEET.DCL: the sheet and scale of the material table (sheet 0 A0 to 4 A4).

SHEET2 : dialog {
  label = "ฟ๋ม๖ นื รเรด";
  : edit_box { key = "SHEET"; label = "ฟ๋ม๖(0:A0 ~ 4:A4):"; edit_width = 4; edit_limit = 1; }
  : edit_box { key = "SCALE"; label = "รเรด 1/"; edit_width = 6; edit_limit = 3; }
  ok_cancel;
  errtile;
}
