// tsd.dcl: the tag symbols on two pages of twelve pictures; a radio turns the page, a picture
// chooses the symbol and closes the dialog.

tsd_pic : image_button { width = 12; height = 5; color = 0; allow_accept = true; }

tsd : dialog {
  label = "태그 심볼";
  : row {
    : radio_row {
      : radio_button { key = "radio_key1"; label = "1 쪽"; }
      : radio_button { key = "radio_key2"; label = "2 쪽"; }
    }
  }
  : boxed_column {
    label = "심볼";
    : row {
      : tsd_pic { key = "0"; }
      : tsd_pic { key = "1"; }
      : tsd_pic { key = "2"; }
      : tsd_pic { key = "3"; }
    }
    : row {
      : tsd_pic { key = "4"; }
      : tsd_pic { key = "5"; }
      : tsd_pic { key = "6"; }
      : tsd_pic { key = "7"; }
    }
    : row {
      : tsd_pic { key = "8"; }
      : tsd_pic { key = "9"; }
      : tsd_pic { key = "10"; }
      : tsd_pic { key = "11"; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    cancel_button;
  }
}
