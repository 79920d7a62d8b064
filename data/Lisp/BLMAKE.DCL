// BLMAKE.DCL: the block making tools' dialogs.

blmake : dialog {
  label = "Block Make Tool";
  : edit_box { key = "bname"; label = "블럭 이름:"; edit_width = 24; }
  : row {
    : button { key = "bi"; label = "Block + Insert"; }
    : button { key = "wbi"; label = "Wblock + Insert"; }
    : button { key = "wxi"; label = "Wblock + Xref"; }
  }
  : button { key = "exit"; label = "종료"; is_cancel = true; fixed_width = true; alignment = centered; }
}

b_repl : dialog {
  label = "블럭 재정의";
  : text { label = "같은 이름의 블럭이 있습니다. 다시 정의하시겠습니까?"; }
  : row {
    : button { key = "yes"; label = "예"; is_default = true; }
    : button { key = "no"; label = "아니오"; is_cancel = true; }
  }
}

b_exists : dialog {
  label = "블럭 삽입";
  : text { label = "같은 이름의 블럭이 있습니다. 새 정의로 삽입하시겠습니까?"; }
  : row {
    : button { key = "yes"; label = "예"; is_default = true; }
    : button { key = "no"; label = "아니오"; is_cancel = true; }
  }
}
