// LIBR.DCL: the block library browser (a group's slides 16 to a page, their titles, paging).

lib_pic : image_button { width = 12; height = 4; aspect_ratio = 1; color = 0; allow_accept = true; }

libr : dialog {
  label = "블럭 라이브러리";
  : row {
    : column {
      : text { key = "libr_tit"; width = 28; }
      : popup_list { key = "mode_sel"; label = "분류:"; width = 28; }
      : list_box { key = "list_files"; width = 28; height = 15; }
      : row {
        : button { key = "simple"; label = "Simple"; }
        : button { key = "detail"; label = "Detail"; }
        : button { key = "treeD"; label = "3D"; }
      }
      : toggle { key = "msgonoff"; label = "삽입 옵션 묻기"; }
    }
    : column {
      : row { : lib_pic { key = "pica"; } : lib_pic { key = "picb"; } : lib_pic { key = "picc"; } : lib_pic { key = "picd"; } }
      : row { : lib_pic { key = "pice"; } : lib_pic { key = "picf"; } : lib_pic { key = "picg"; } : lib_pic { key = "pich"; } }
      : row { : lib_pic { key = "pici"; } : lib_pic { key = "picj"; } : lib_pic { key = "pick"; } : lib_pic { key = "picl"; } }
      : row { : lib_pic { key = "picm"; } : lib_pic { key = "picn"; } : lib_pic { key = "pico"; } : lib_pic { key = "picp"; } }
      : row {
        : button { key = "vmnyprev"; label = "< 이전"; }
        : text { key = "pagecount"; width = 24; }
        : button { key = "vmnynext"; label = "다음 >"; }
      }
      : text { key = "dfilnavn"; width = 48; }
    }
  }
  : button { key = "exit"; label = "닫기"; is_cancel = true; fixed_width = true; alignment = centered; }
}
