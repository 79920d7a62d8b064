// smd.dcl: the structural member marks (girder, slab, wall, column, footing, beam and girder
// with typed texts); a picture chooses the kind and closes the dialog.

smd_pic : image_button { width = 12; height = 5; color = 0; allow_accept = true; }

smd : dialog {
  label = "구조 부재 표시";
  : boxed_column {
    label = "부재 종류";
    : row {
      : smd_pic { key = "1"; }
      : smd_pic { key = "2"; }
      : smd_pic { key = "3"; }
      : smd_pic { key = "4"; }
    }
    : row {
      : smd_pic { key = "5"; }
      : smd_pic { key = "6"; }
      : smd_pic { key = "7"; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    cancel_button;
  }
}
