// dtool.dcl: the water, rib and pipe line tools; a picture chooses the tool, OK starts it.

dtool_pic : image_button { width = 10; height = 4; color = 0; }

dtool : dialog {
  label = "설비 선 그리기";
  : boxed_column {
    label = "도구";
    : row {
      : dtool_pic { key = "0"; }
      : dtool_pic { key = "1"; }
      : dtool_pic { key = "2"; }
    }
    : row {
      : dtool_pic { key = "3"; }
      : dtool_pic { key = "4"; }
      : dtool_pic { key = "5"; }
    }
    : row {
      : dtool_pic { key = "6"; }
      : dtool_pic { key = "7"; }
      : dtool_pic { key = "8"; }
    }
  }
  ok_cancel_help;
}
