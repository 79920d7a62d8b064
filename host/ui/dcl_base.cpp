// The standard tiles every dialog file may use, read before the file itself.
#include "host/ui/dcl_reader.h"

namespace host::ui {

// Returns DCL source held in a string literal, so the view stays valid for the whole run. Tiles
// build on ones defined earlier in the text: ok_button derives from retirement_button, and
// ok_cancel uses ok_button and cancel_button, so a new tile belongs below what it names. The keys
// "accept" and "cancel" are the ones DclDialog::fire ends a dialog on when no action is attached.
// ok_only adds is_cancel to its default button, so Escape presses OK where there is no Cancel.
std::string_view dclBaseText() {
  return R"DCL(// base.dcl: standard tiles.
spacer_0 : spacer { height = 0; width = 0; horizontal_margin = none; vertical_margin = none; }
spacer_1 : spacer { height = 1; width = 1; horizontal_margin = none; vertical_margin = none; }
default_button : button { fixed_width = true; width = 8; alignment = centered; }
retirement_button : button { fixed_width = true; width = 8; alignment = centered; }
ok_button : retirement_button { label = "OK"; key = "accept"; is_default = true; }
cancel_button : retirement_button { label = "Cancel"; key = "cancel"; is_cancel = true; }
help_button : retirement_button { label = "&Help..."; key = "help"; }
info_button : retirement_button { label = "&Info..."; key = "info"; }
errtile : text { key = "error"; label = ""; width = 35; is_error_tile = true; }
image_block : image { is_tab_stop = false; }
ok_only : column {
  fixed_width = true; alignment = centered;
  : ok_button { is_cancel = true; }
}
ok_cancel : column {
  : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; } cancel_button; }
}
ok_cancel_help : column {
  : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; } cancel_button;
          : spacer { width = 2; } help_button; }
}
ok_cancel_help_info : column {
  : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; } cancel_button;
          : spacer { width = 2; } help_button; : spacer { width = 2; } info_button; }
}
ok_cancel_help_errtile : column { ok_cancel_help; errtile; }
)DCL";
}

}  // namespace host::ui
