// ume.dcl: the user macro editor.

ume : dialog {
  label = "User Macro Edit";
  : list_box { key = "ky_LisBx"; width = 40; height = 14; }
  : edit_box { key = "ky_EdiBx"; label = "명령:"; edit_width = 32; edit_limit = 99; }
  : row {
    : button { key = "ky_Update"; label = "수정"; }
    : button { key = "ky_Insert"; label = "삽입"; }
    : button { key = "ky_Del"; label = "삭제"; }
    : button { key = "ky_Clear"; label = "모두 지움"; }
  }
  : row {
    : edit_box { key = "ky_Pass"; label = "파일:"; edit_width = 32; }
    : button { key = "ky_Open"; label = "열기..."; }
    : button { key = "ky_Save"; label = "저장..."; }
  }
  ok_cancel;
}
