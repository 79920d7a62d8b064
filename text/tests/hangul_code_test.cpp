// Hangul codes must convert between KS완성형 and the combination codes as the published tables
// and field rules give them, round trip for every KS X 1001 syllable, and leave what they cannot
// convert whole. The tables are checked against glibc's converters where iconv has JOHAB.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

#include "text/hangul_code.h"

namespace hangulcodetest {
namespace {

using namespace qv::textconv;

std::uint16_t combination(int initial, int vowel, int final) {
  return static_cast<std::uint16_t>(0x8000 + initial * 1024 + vowel * 32 + final);
}

TEST(HangulCode, FixedExamplesConvertBothWays) {
  struct Case {
    int from, to;
    std::uint16_t code, result;
  } cases[] = {
      {2, 1, 0x8861, 0xB0A1},  // 가
      {1, 2, 0xB0A1, 0x8861},
      {1, 2, 0xA1A1, 0xD931},  // the first symbol
      {2, 1, 0xD931, 0xA1A1},
      {1, 2, 0xA2A1, 0xD9A1},
      {2, 1, 0xD9A1, 0xA2A1},
      {2, 1, 0x8841, 0xA4A1},  // the letter ㄱ
      {1, 2, 0xA4A1, 0xDAA1},  // ... while row 0xA4 takes the symbol rule
      {2, 1, 0xDAA1, 0xA4A1},
      {1, 2, 0xCAA1, 0xE031},  // the first Hanja
      {2, 1, 0xE031, 0xCAA1},
      {2, 1, combination(2, 8, 1), 0},  // vowel field 8 is no vowel
      {2, 3, combination(2, 8, 1), 0},
      {1, 2, 0xB0A0, 0},  // a trail below 0xA1
      {1, 2, 0xC9A1, 0},  // no row of its own
      {2, 1, 0xD920, 0},
      {3, 3, 0x1234, 0x1234},
      // 진한글: the initial field 25 is ㅈ, as 14 is.
      {7, 2, combination(25, 3, 1), combination(14, 3, 1)},
      {7, 2, combination(14, 3, 1), combination(14, 3, 1)},
      {2, 7, combination(14, 3, 1), combination(14, 3, 1)},
      // 가 in the other types: ㄱ, ㅏ and no final by their fields.
      {2, 3, 0x8861, combination(10, 2, 1)},
      {2, 4, 0x8861, combination(1, 3, 0)},
      {2, 5, 0x8861, combination(1, 2, 0)},
      {5, 2, combination(0, 31, 0), combination(1, 2, 1)},  // the fill letters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " " << std::hex << c.code);
    EXPECT_EQ(ConvertHangulCode(c.from, c.to, c.code), c.result);
  }
  EXPECT_STREQ(hangulCodeName(2), "상용조합형");
  EXPECT_STREQ(hangulCodeName(9), "정보없음");
}

TEST(HangulCode, EverySyllableRoundTripsThroughEachCombinationType) {
  for (int type = 2; type <= 7; ++type) {
    for (int i = 0; i < 2350; ++i) {
      const auto wansung = static_cast<std::uint16_t>(0xB0A1 + (i / 94) * 256 + i % 94);
      const std::uint16_t code = ConvertHangulCode(kWansung, type, wansung);
      ASSERT_NE(code, 0) << type << " " << i;
      ASSERT_EQ(ConvertHangulCode(type, kWansung, code), wansung) << type << " " << i;
      if (type == kJohab) {
        ASSERT_EQ(code, kWansungSyllables[static_cast<std::size_t>(i)]);
      }
    }
  }
  for (std::size_t j = 0; j < kWansungLetters.size(); ++j)
    EXPECT_EQ(JohabToWansung(kWansungLetters[j]), 0xA4A1 + j);
}

TEST(HangulCode, TextsKeepWhatTheyCannotConvert) {
  struct Case {
    int from, to;
    std::string in, out;
    int failed;
  } cases[] = {
      {2, 1,
       "\x88\x61"
       "A",
       "\xB0\xA1"
       "A",
       0},
      {1, 2, "{\\F\xB1\xBC;\xB0\xA1}", "{\\F\x8A\x89;\x88\x61}", 0},  // codes stay ASCII
      {2, 1, "\x89\x01\x88\x61", "\x89\x01\xB0\xA1", 1},              // kept whole
      {2, 1, "A\x88", "A\x88", 0},                                    // a last lead byte
      {1, 2, "\xB0\xA1\xA0", "\x88\x61\xA0", 0},                      // not a 완성형 lead
      {2, 2, "\x89\x01", "\x89\x01", 0},
      {1, 1, "\xB0\xA1", "\xB0\xA1", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(ConvertHangulText(c.from, c.to, text), c.failed);
    EXPECT_EQ(text, c.out);
  }
}

// The generated tables against glibc's converters. Skipped where iconv lacks JOHAB.
TEST(HangulCode, TablesMatchTheConverters) {
  iconv_t cd = iconv_open("JOHAB", "CP949");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no JOHAB here";
  auto johab = [&](unsigned lead, unsigned trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)}, out[8];
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 2, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
        outLeft != sizeof out - 2)
      return 0u;
    return static_cast<unsigned>(static_cast<unsigned char>(out[0])) << 8 |
           static_cast<unsigned char>(out[1]);
  };
  for (int i = 0; i < 2350; ++i)
    ASSERT_EQ(kWansungSyllables[static_cast<std::size_t>(i)], johab(0xB0 + i / 94, 0xA1 + i % 94))
        << i;
  for (std::size_t j = 0; j < kWansungLetters.size(); ++j)
    ASSERT_EQ(kWansungLetters[j], johab(0xA4, 0xA1 + j)) << j;
  iconv_close(cd);
}

}  // namespace
}  // namespace hangulcodetest
