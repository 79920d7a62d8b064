// Hangul composed from its jamo: the names other systems store decomposed read as the
// syllables typed here.
#include "host/os/hangul_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace host::os {
namespace {

TEST(HangulForms, JamoRunsBecomeTheirSyllablesAndAllElseStays) {
  struct Case {
    const char* what;
    std::string text;
    std::string composed;
  } cases[] = {
      // 평 = ㅍ ㅕ ㅇ, 면 = ㅁ ㅕ ㄴ, 도 = ㄷ ㅗ (no trailing consonant).
      {"leading, vowel, trailing", "\u1111\u1167\u11BC\u1106\u1167\u11AB\u1103\u1169.dxf",
       "평면도.dxf"},
      {"composed already", "평면도.dxf", "평면도.dxf"},
      // 가 + ㄱ (trailing) is 각.
      {"a syllable without a trailing consonant and one", "\uAC00\u11A8", "각"},
      {"a syllable with one takes no second", "\uAC01\u11A8", "\uAC01\u11A8"},
      {"a leading consonant alone", "\u1100x", "\u1100x"},
      {"a vowel alone", "\u1161\u11A8", "\u1161\u11A8"},
      {"the first and the last syllable", "\u1100\u1161 \u1112\u1175\u11C2", "\uAC00 \uD7A3"},
      {"compatibility jamo are letters of their own", "\u3131\u314F", "\u3131\u314F"},
      {"bytes that are no UTF-8 stay", "\xC6\xF2\u1100\u1161\xB8", "\xC6\xF2\uAC00\xB8"},
      {"cut short at the end", "\u1100", "\u1100"},
      {"empty", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(composeHangul(c.text), c.composed) << c.what;
}

}  // namespace
}  // namespace host::os
