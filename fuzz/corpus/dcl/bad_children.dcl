d : dialog {
  : button { : text { } }
}
@include "x.dcl"
