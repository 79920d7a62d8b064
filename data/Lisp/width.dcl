// width.dcl: the road corner trim's street width classes, with a picture of each street.

width : dialog {
  label = "도로 모서리 자르기";
  : row {
    : boxed_column {
      label = "도로 A";
      : image { key = "st"; width = 20; height = 6; color = 0; }
      : radio_column {
        : radio_button { key = "AStrWid0"; label = "폭 12m 미만"; }
        : radio_button { key = "AStrWid1"; label = "폭 12m 이상"; }
      }
    }
    : boxed_column {
      label = "도로 B";
      : image { key = "st1"; width = 20; height = 6; color = 0; }
      : radio_column {
        : radio_button { key = "BStrWid0"; label = "폭 12m 미만"; }
        : radio_button { key = "BStrWid1"; label = "폭 12m 이상"; }
      }
    }
  }
  ok_cancel;
}
