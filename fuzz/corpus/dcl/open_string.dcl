d : dialog {
  label = "open;
}
