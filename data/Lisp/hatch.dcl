// hatch.dcl: the hatch command's main dialog, its own pattern page and the pages of the
// pattern file's patterns; the old wall tool's choice of a gap's hatch.

hat_method : image_button { width = 12; height = 4; color = 0; allow_accept = true; }
hat_own : image_button { width = 12; height = 5; color = 0; allow_accept = true; }
hat_file : image_button { width = 10; height = 4; color = 0; allow_accept = true; }
hat_name : text { width = 10; alignment = centered; }
hat_value : edit_box { edit_width = 10; fixed_width = true; }

phatch : dialog {
  label = "해치 그리기";
  : row {
    : column {
      : boxed_row {
        label = "경계 방법";
        : hat_method { key = "0"; }
        : hat_method { key = "1"; }
        : hat_method { key = "2"; }
        : hat_method { key = "3"; }
      }
      : row {
        : boxed_radio_column {
          label = "섬 처리";
          : radio_button { key = "phat_n_option"; label = "일반"; }
          : radio_button { key = "phat_o_option"; label = "외곽"; }
          : radio_button { key = "phat_i_option"; label = "무시"; }
        }
        : image { key = "phat_icon_noi"; width = 12; height = 5; color = 0; }
      }
      : toggle { key = "phat_exploded"; label = "분해하여 그리기"; }
    }
    : column {
      : image_button { key = "h_image"; width = 16; height = 7; color = 0; }
      : button { key = "hat_pat"; label = "패턴..."; }
      : text { key = "hatch_text"; width = 20; }
      : hat_value { key = "phat_hatscale"; label = "축척:"; }
      : hat_value { key = "phat_hatangle"; label = "각도:"; }
      : hat_value { key = "phat_hatspacing1"; label = "간격 1:"; }
      : hat_value { key = "phat_hatspacing2"; label = "간격 2:"; }
    }
  }
  : row {
    : button { key = "phat_l_name1"; label = "레이어..."; width = 12; fixed_width = true; }
    : text { key = "phat_l_name2"; width = 20; }
    : image_button { key = "phat_lay_image"; width = 4; height = 1; color = 0; }
    : text { key = "lay_text"; width = 10; }
  }
  : row {
    ok_cancel;
    : button { key = "help"; label = "도움말"; width = 10; fixed_width = true; }
  }
}

acad_hatch_name : dialog {
  label = "해치 패턴";
  : row {
    : hat_own { key = "0"; }
    : hat_own { key = "1"; }
    : hat_own { key = "2"; }
  }
  : row {
    : hat_own { key = "3"; }
    : hat_own { key = "4"; }
    : hat_own { key = "5"; }
  }
  : row {
    : hat_own { key = "6"; }
    : hat_own { key = "7"; }
    : hat_own { key = "8"; }
  }
  cancel_button;
}

acad_hatch_name1 : dialog {
  label = "해치 패턴 (acad.pat)";
  : row {
    : column { : hat_file { key = "0"; } : hat_name { key = "il0"; } }
    : column { : hat_file { key = "1"; } : hat_name { key = "il1"; } }
    : column { : hat_file { key = "2"; } : hat_name { key = "il2"; } }
    : column { : hat_file { key = "3"; } : hat_name { key = "il3"; } }
  }
  : row {
    : column { : hat_file { key = "4"; } : hat_name { key = "il4"; } }
    : column { : hat_file { key = "5"; } : hat_name { key = "il5"; } }
    : column { : hat_file { key = "6"; } : hat_name { key = "il6"; } }
    : column { : hat_file { key = "7"; } : hat_name { key = "il7"; } }
  }
  : row {
    : column { : hat_file { key = "8"; } : hat_name { key = "il8"; } }
    : column { : hat_file { key = "9"; } : hat_name { key = "il9"; } }
    : column { : hat_file { key = "10"; } : hat_name { key = "il10"; } }
    : column { : hat_file { key = "11"; } : hat_name { key = "il11"; } }
  }
  : row {
    : button { key = "previous"; label = "< 이전"; }
    : button { key = "next"; label = "다음 >"; }
    cancel_button;
  }
}

wall_hatch : dialog {
  label = "간격 해치";
  : row {
    : column { : hat_method { key = "0"; } : hat_name { key = "il0"; } }
    : column { : hat_method { key = "1"; } : hat_name { key = "il1"; } }
    : column { : hat_method { key = "2"; } : hat_name { key = "il2"; } }
    : column { : hat_method { key = "3"; } : hat_name { key = "il3"; } }
  }
  ok_cancel;
}
