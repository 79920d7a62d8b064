/* c */ d : dialog { : row { : column { : boxed_row { : boxed_column { : toggle { key = "t"; is_enabled = false; } } } } } ok_only; }
