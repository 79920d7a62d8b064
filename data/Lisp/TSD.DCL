// tsd.dcl: the tag symbols on two pages of twelve pictures; a radio turns the page, a picture
// chooses the symbol and closes the dialog; the text under each picture names its symbol.

tsd_pic : image_button { width = 12; height = 5; color = 0; allow_accept = true; }
tsd_name : text { width = 12; alignment = centered; }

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
      : column { : tsd_pic { key = "0"; } : tsd_name { key = "name0"; } }
      : column { : tsd_pic { key = "1"; } : tsd_name { key = "name1"; } }
      : column { : tsd_pic { key = "2"; } : tsd_name { key = "name2"; } }
      : column { : tsd_pic { key = "3"; } : tsd_name { key = "name3"; } }
    }
    : row {
      : column { : tsd_pic { key = "4"; } : tsd_name { key = "name4"; } }
      : column { : tsd_pic { key = "5"; } : tsd_name { key = "name5"; } }
      : column { : tsd_pic { key = "6"; } : tsd_name { key = "name6"; } }
      : column { : tsd_pic { key = "7"; } : tsd_name { key = "name7"; } }
    }
    : row {
      : column { : tsd_pic { key = "8"; } : tsd_name { key = "name8"; } }
      : column { : tsd_pic { key = "9"; } : tsd_name { key = "name9"; } }
      : column { : tsd_pic { key = "10"; } : tsd_name { key = "name10"; } }
      : column { : tsd_pic { key = "11"; } : tsd_name { key = "name11"; } }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    cancel_button;
  }
}
