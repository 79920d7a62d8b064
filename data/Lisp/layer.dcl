// layer.dcl: pick lists of layer, entity-type, linetype, text style and block names.

slayer : dialog {
  label = "레이어 선택";
  : list_box { key = "layer_lst"; height = 14; width = 32; }
  : edit_box { key = "layer_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

mlayer : dialog {
  label = "레이어 선택 (여러 개)";
  : list_box { key = "layer_lst"; multiple_select = true; height = 14; width = 32; }
  : edit_box { key = "layer_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

mentity : dialog {
  label = "객체 종류 선택";
  : list_box { key = "et_list"; multiple_select = true; height = 14; width = 32; }
  : edit_box { key = "et_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

sltype : dialog {
  label = "선 종류 선택";
  : list_box { key = "lt_list"; height = 14; width = 32; }
  : edit_box { key = "lt_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

mltype : dialog {
  label = "선 종류 선택 (여러 개)";
  : list_box { key = "lt_list"; multiple_select = true; height = 14; width = 32; }
  : edit_box { key = "lt_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

sstyle : dialog {
  label = "문자 스타일 선택";
  : list_box { key = "ts_list"; height = 14; width = 32; }
  : edit_box { key = "ts_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

mstyle : dialog {
  label = "문자 스타일 선택 (여러 개)";
  : list_box { key = "ts_list"; multiple_select = true; height = 14; width = 32; }
  : edit_box { key = "ts_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

sblock : dialog {
  label = "블럭 선택";
  : list_box { key = "bk_list"; height = 14; width = 32; }
  : edit_box { key = "bk_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}

mblock : dialog {
  label = "블럭 선택 (여러 개)";
  : list_box { key = "bk_list"; multiple_select = true; height = 14; width = 32; }
  : edit_box { key = "bk_name"; label = "이름:"; edit_width = 24; }
  ok_cancel;
}
