// The eleven title fields of a drawing form: the key of the box file and the .dwi, the form
// window's button, edit and check, the word of the box prompt and the text style group.
#pragma once

#include <span>
#include <string>

namespace qv::forms {

struct TitleField {
  int code;  // 1 to 11
  const char* key;
  int button;  // its caption is the Korean name
  const char* name;
  int edit;
  int check;
  const char* promptWord;
  const char* styleGroup;
};

inline constexpr int kTitleFieldCount = 11;

// In code order.
std::span<const TitleField> titleFields();
// Null for a code outside 1 to 11.
const TitleField* titleFieldByCode(int code);
const TitleField* titleFieldByKey(const std::string& key);

// The field of the scale: its value is a number, its title "1 / %g".
inline constexpr int kScaleField = 10;

}  // namespace qv::forms
