// A dialog with lists, an image, radios and the standard buttons.
@include "base.dcl"
names_list : list_box { height = 6; width = 20; }
main : dialog {
  label = "Main";
  : edit_box { key = "name"; label = "&Name:"; edit_limit = 5; value = "old"; allow_accept = true; }
  : names_list { key = "names"; list = "alpha\nbeta\tx\ngamma"; }
  : list_box { key = "multi"; multiple_select = true; tabs = "4 8"; }
  : popup_list { key = "style"; list = "A\nB"; }
  : boxed_radio_column { key = "side"; label = "Side";
    : radio_button { key = "left"; }
    : radio_button { key = "right"; value = "1"; }
  }
  : image_button { key = "pic"; width = 20; aspect_ratio = 1.5; color = dialog_background; }
  : slider { key = "size"; min_value = 1; max_value = 100; }
  : paragraph { : text_part { label = "one"; } : text_part { label = "two"; } }
  : concatenation { : text { label = "x"; } }
  ok_cancel_help_info;
  errtile;
}
