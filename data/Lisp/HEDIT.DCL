// HEDIT.DCL: the hall mark dialog of the structure module.

h_edit : edit_box { edit_width = 8; edit_limit = 6; }

HEDIT : dialog {
  label = "»¶ «•Ω√";
  : h_edit { key = "HEIGHT"; label = "≥Ù¿Ã:"; }
  : h_edit { key = "WIDTH"; label = "∆¯:"; }
  : h_edit { key = "DEPTH"; label = "±Ì¿Ã:"; }
  ok_cancel;
}
