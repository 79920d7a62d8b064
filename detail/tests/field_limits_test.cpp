// Dialog fields whose limit counts code page 949 bytes: a Korean syllable is kept whole or left
// out, never halved, and the field shows what was kept.
#include "detail/tests/draw2_fixture.h"

namespace draw2test {
namespace {

class FieldLimits : public Draw2Test {};

TEST_F(FieldLimits, KoreanTextIsCutBetweenSyllables) {
  const struct {
    const char* what;
    const char* opening;  // directives up to the field
    const char* field;
    const char* typed;
    const char* shown;
    const char* command;
  } cases[] = {
      {"hidden line scale", "#dialog hline\n", "ll", "12.5미터", "12.5미", "HiddenLineDraw\n"},
      {"toilet partition",
       "#dialog dtoil\n#click s_style\n#dialog s_style\n#click d3\n"
       "#click accept\n#click all\n",
       "p_thk", "30밀리미터", "30밀리미", "ToiletDraw\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out =
        run(std::string(c.opening) + "#set " + c.field + " " + c.typed + "\n#wait " + c.field +
            " " + c.shown + " 1\n#click cancel\n" + c.command);
    EXPECT_FALSE(host.presenter().failed())
        << ::testing::PrintToString(host.presenter().errors()) << out;
    EXPECT_TRUE(shapes().empty());
  }
}

TEST_F(FieldLimits, AHatchPatternNameCountsCodePageBytes) {
  // Nine syllables are 18 bytes of the 19 a name may have; ten are too many.
  const std::string out =
      run("#dialog insul\n#click ins5\n#click accept\nInsulationOpenMarkDraw\n60\n"
          "가나다라마바사아자차\n가나다라마바사아자\n");
  EXPECT_EQ(out.find("\n<*ERROR*> 해치 패턴명은 19자를 넘을 수 없습니다."),
            out.rfind("\n<*ERROR*> 해치 패턴명은 19자를 넘을 수 없습니다."))
      << out;
  EXPECT_NE(out.find("\n해치 패턴 축척"), std::string::npos) << out;
}

}  // namespace
}  // namespace draw2test
