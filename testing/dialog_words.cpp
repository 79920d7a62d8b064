/*
 * Picks out the visible clickable controls that have neither a picture nor a label longer than one
 * letter.
 */
#include "testing/dialog_words.h"

namespace qvtest {

namespace {

bool clickable(const std::string& kind) {
  return kind == "button" || kind == "defbutton" || kind == "radio" || kind == "picture" ||
         kind == "image" || kind == "image_button";
}

// Letters, not bytes: "S" and "문" are one each.
std::size_t letters(const std::string& text) {
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so the three bytes of "문" count
  // once, by their lead byte; "&S" also counts 1.
  std::size_t n = 0;
  for (unsigned char c : text)
    if (c != ' ' && c != '&' && (c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::vector<std::string> wordlessControls(const host::ui::DialogView& dialog) {
  std::vector<std::string> out;
  for (const host::ui::ControlView& c : dialog.controls())
    if (c.visible && clickable(c.kind) && c.picture.empty() && letters(c.label) <= 1)
      out.push_back(c.key + (c.label.empty() ? "" : " \"" + c.label + "\""));
  return out;
}

}  // namespace qvtest
