// QUARHLP.DCL: the help viewer of the commands, with and without the help slides.
help_slide : image { width = 36; height = 14; color = 0; }

slide_help : dialog {
  label = "쿼벤트 도움말";
  : row {
    : column {
      : help_slide { key = "help_image1"; }
      : text { key = "text1"; width = 36; }
    }
    : column {
      : help_slide { key = "help_image2"; }
      : text { key = "text2"; width = 36; }
    }
  }
  : row {
    : button { key = "prev"; label = "< 이전"; }
    : button { key = "next"; label = "다음 >"; }
  }
  : list_box { key = "help_list"; height = 10; width = 74; }
  ok_only;
}

no_slide_help : dialog {
  label = "쿼벤트 도움말";
  : list_box { key = "help_list"; height = 16; width = 74; }
  ok_only;
}
