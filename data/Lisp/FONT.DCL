// FONT.DCL: the font utility's source choice and font list.

font : dialog {
  label = "Font Utility";
  : boxed_column {
    label = "폰트 위치";
    : image_button { key = "font_acad"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font_quar"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font1"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font2"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font3"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font4"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font5"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font6"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font7"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font8"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font9"; width = 32; height = 1.5; color = -15; }
    : image_button { key = "font10"; width = 32; height = 1.5; color = -15; }
  }
  ok_cancel;
}

font_sub : dialog {
  label = "폰트 선택";
  : list_box { key = "list"; multiple_select = true; width = 32; height = 14; }
  ok_cancel;
}
