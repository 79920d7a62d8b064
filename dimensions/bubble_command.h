// QvBubbleDraw: axis bubbles on centre lines already drawn, picked one by one or caught by a
// window, numbered as they go, with the settings of dialog 172.
#pragma once

#include <string>

namespace qv::dim {

// A bubble's label: the prefix and, when the typed text ended in digits, the number after it.
struct BubbleLabel {
  std::string prefix;
  bool digits = true;
  int number = 1;

  // "X12" gives X and 12, "12" no prefix and 12, "A" the prefix A without digits.
  static BubbleLabel From(const std::string& typed);
  std::string Text() const;
  // The number up by one; without digits a one-character prefix moves to the next character,
  // a letter past Z going on at AA, AB ...
  void Next();

 private:
  int letters_ = 0;  // a letter label's count A = 1 ... once it passed Z
};

}  // namespace qv::dim

extern "C" void BubbleDraw();
