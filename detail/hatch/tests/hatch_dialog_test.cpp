// The hatch command's dialogs: the own patterns' settings, the value boxes, the pattern file's
// names and pages, the island styles and methods, and the pattern kept after a cancelled page.
#include "detail/hatch/hatch.h"
#include "detail/hatch/tests/hatch_fixture.h"

#include <sys/stat.h>

#include <filesystem>

namespace hatchtest {
namespace {

using host::ui::DclDialog;

// Drives the dialogs step by step. user.then queues what is to happen in the next dialog of that
// name, and play runs the command that opens them, so the steps have to be queued first and in the
// order of opening.
class HatchDialog : public HatchTest {
 protected:
  // Opens the own pattern page from the main dialog and picks tile n.
  void pickOwn(int n) {
    // Only queues the two steps; nothing happens until a later play.
    user.then("phatch", [](DclDialog& d) { d.click("hat_pat"); });
    user.then("acad_hatch_name", [n](DclDialog& d) { d.click(std::to_string(n)); });
  }
  std::string value(const DclDialog& d, const std::string& key) {
    return draw3test::Tile(d, key).value;
  }
  bool enabled(const DclDialog& d, const std::string& key) {
    return draw3test::Tile(d, key).enabled;
  }
};

// Walks through the eight own patterns at scale 50. An empty string in the table means that the
// pattern has no use for that box.
TEST_F(HatchDialog, OwnPatternsSetTheirSettingsAtTheDrawingScale) {
  struct Case {
    int index;
    const char *pattern, *scale, *angle, *spacing1, *spacing2;
  } cases[] = {
      {0, "U", "", "45", "50.0000", ""},       {1, "U", "", "45", "60", ""},
      {2, "U", "", "0", "50.0000", ""},        {3, "RCONC", "50.0000", "0", "", ""},
      {4, "GRANI", "50.0000", "0", "", ""},    {5, "U", "", "0", "50.0000", ""},
      {6, "U", "", "0", "50.0000", "50.0000"}, {7, "BRICK1", "1", "0", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Clears what the last case left behind, since a kept spacing would carry over into this one.
    reloadHatch();
    setScale(50);
    // From the concrete pattern, whose spacings are empty.
    pickOwn(3);
    user.then("phatch", [](DclDialog& d) { d.click("hat_pat"); });
    user.then("acad_hatch_name", [&c](DclDialog& d) { d.click(std::to_string(c.index)); });
    user.then("phatch", [&](DclDialog& d) {
      EXPECT_EQ(value(d, "hatch_text"), std::string(c.pattern) + ",N");
      const std::pair<const char*, const char*> boxes[] = {{"phat_hatscale", c.scale},
                                                           {"phat_hatangle", c.angle},
                                                           {"phat_hatspacing1", c.spacing1},
                                                           {"phat_hatspacing2", c.spacing2}};
      for (const auto& [key, expected] : boxes) {
        // A box can be used exactly when the pattern gives it a value, so an empty expectation
        // also means a disabled box.
        EXPECT_EQ(enabled(d, key), *expected != 0) << key;
        // The text of a disabled box is left unchecked.
        if (*expected) {
          EXPECT_EQ(value(d, key), expected) << key;
        }
      }
      bool found = false;
      // The slides count from one and the patterns from zero, so pattern 3 shows "hat004".
      EXPECT_EQ(SlideIn(d, "h_image", &found), "QUAR1(hat00" + std::to_string(c.index + 1) + ")");
      EXPECT_TRUE(found);
    });
    play("HatchDraw\n");
  }
}

TEST_F(HatchDialog, KeptSpacingAndTypedValues) {
  setScale(50);
  // Own index 1 keeps a spacing of 100 and takes 60 for an empty one.
  user.then("phatch", [](DclDialog& d) {
    // Typed while another pattern is current, so the value is already in the settings when pattern
    // 1 is chosen.
    d.setValue("phat_hatspacing1", "100");
    d.click("hat_pat");
  });
  user.then("acad_hatch_name", [](DclDialog& d) { d.click("1"); });
  user.then("phatch", [&](DclDialog& d) {
    EXPECT_EQ(value(d, "phat_hatspacing1"), "100");
    struct Typed {
      const char *key, *text, *shown;
    } typed[] = {{"phat_hatspacing1", "0", "1.0000"}, {"phat_hatspacing1", "abc", "1.0000"},
                 {"phat_hatspacing1", "0.5", "0.5"},  {"phat_hatspacing1", "12abc", "1.0000"},
                 {"phat_hatangle", "30", "30"},       {"phat_hatangle", "abc", "30"},
                 {"phat_hatangle", "45;x", "30"}};
    for (const Typed& t : typed) {
      d.setValue(t.key, t.text);
      EXPECT_EQ(value(d, t.key), t.shown) << t.key << " " << t.text;
    }
    // The focus is on the box of the last entry, whose text was refused.
    EXPECT_EQ(d.focusKey(), "phat_hatangle");
  });
  play("HatchDraw\n");
  // Going through pattern 3 empties the spacing, so pattern 1 has nothing left to keep and takes
  // its default of 60.
  pickOwn(3);
  user.then("phatch", [](DclDialog& d) { d.click("hat_pat"); });
  user.then("acad_hatch_name", [](DclDialog& d) { d.click("1"); });
  user.then("phatch", [&](DclDialog& d) { EXPECT_EQ(value(d, "phat_hatspacing1"), "60"); });
  play("HatchDraw\n");
}

// The choice of island style depends on the method, and both have to last from one run to the
// next.
TEST_F(HatchDialog, IslandStylesAndMethods) {
  user.then("phatch", [&](DclDialog& d) {
    EXPECT_EQ(d.focusKey(), "0");
    // With an internal point the normal and outer styles cannot be chosen.
    EXPECT_FALSE(enabled(d, "phat_n_option"));
    EXPECT_FALSE(enabled(d, "phat_o_option"));
    EXPECT_TRUE(enabled(d, "phat_i_option"));
    bool found = false;
    EXPECT_EQ(SlideIn(d, "phat_icon_noi", &found), "acad(h-normal)");
    EXPECT_TRUE(found);
    for (int m = 0; m < 4; ++m) {
      // The method slides count from one: method 0 shows "hatd01".
      EXPECT_EQ(SlideIn(d, std::to_string(m), &found), "QUAR1(hatd0" + std::to_string(m + 1) + ")");
      EXPECT_TRUE(found);
    }
    // With picked objects the styles open up, and choosing the outer one changes the letter after
    // the comma in the pattern text.
    d.click("3");
    EXPECT_TRUE(enabled(d, "phat_n_option"));
    d.click("phat_o_option");
    EXPECT_EQ(value(d, "hatch_text"), "U,O");
    EXPECT_EQ(SlideIn(d, "phat_icon_noi"), "acad(h-outer)");
    d.click("1");
    // The change back to a strip closes the styles again.
    EXPECT_FALSE(enabled(d, "phat_o_option"));
  });
  play("HatchDraw\n");
  user.then("phatch", [&](DclDialog& d) {
    EXPECT_EQ(d.focusKey(), "1");  // the method and the style are kept
    // The outer style stays chosen although its button was disabled when the dialog ended.
    EXPECT_EQ(value(d, "phat_o_option"), "1");
  });
  play("HatchDraw\n");
}

// In version 13 the first method is closed and the next one takes the focus, so the dialog does
// not open on a method that cannot run.
TEST_F(HatchDialog, VersionThirteenHasNoBoundaryMethod) {
  setVersion("13.0");
  user.then("phatch", [&](DclDialog& d) {
    EXPECT_FALSE(enabled(d, "0"));
    EXPECT_EQ(d.focusKey(), "1");
  });
  play("HatchDraw\n");
}

// Both commands share one help dialog, so its first lines and its slide show whether the right
// topic was opened.
TEST_F(HatchDialog, HelpPagesOfBothCommands) {
  struct Case {
    const char *command, *dialog, *first, *second, *slide;
  } cases[] = {
      {"HatchDraw\n", "phatch", "1. Boundary Hatching", "2. Width,Height Hatching",
       "QUAR1(hatd01)"},
      {"WallHatchDraw\n", "wallhat", "   Wall Hatch Draw", "     Result", "QUARH(whdh01)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    user.then(c.dialog, [](DclDialog& d) { d.click("help"); });
    user.then("slide_help", [&](DclDialog& d) {
      EXPECT_EQ(value(d, "text1"), c.first);
      EXPECT_EQ(value(d, "text2"), c.second);
      bool found = false;
      EXPECT_EQ(SlideIn(d, "help_image1", &found), c.slide);
      EXPECT_TRUE(found);
      // The list holds the help text itself; an empty one would mean that the topic was not found.
      EXPECT_FALSE(draw3test::Tile(d, "help_list").items.empty());
    });
    play(c.command);
  }
}

TEST(HatchPatternNames, WordsAfterAStarInFileOrder) {
  // The lines cover a name in a comment, two names in one line, names that are too long in Latin
  // letters and in Hangul, and stars with no name behind them, which give nothing.
  const std::string text =
      ";; a comment *NOT, words\n"
      "*ANSI31, ANSI Iron, *brick\n45, 0,0, 0,3.175\n"
      "*NET\n0, 0,0, 0,3.175\n"
      "*A_VERY_LONG_PATTERN_NAME,x\n"
      "*가나다라마바사아자\n"
      "* *,\n";
  // Comments go to the end of their line; any other word that starts with a star is a name,
  // cut at 14 bytes of code page 949 between syllables.
  EXPECT_EQ(
      qv::detail::hatch::PatternNamesOf(text),
      (std::vector<std::string>{"ANSI31", "brick", "NET", "A_VERY_LONG_PA", "가나다라마바사"}));
  // More names than the limit of 200: the reader keeps the first ones, P0 to P199, and drops the
  // rest.
  std::string many;
  for (int i = 0; i < 250; ++i)
    many += "*P" + std::to_string(i) + "\n";
  const auto names = qv::detail::hatch::PatternNamesOf(many);
  ASSERT_EQ(names.size(), 200u);
  EXPECT_EQ(names.back(), "P199");
}

TEST_F(HatchDialog, PatternFilePagesTurnByTwelve) {
  std::string pat;
  // 25 names make two full pages and a third with a single name.
  for (int i = 0; i < 25; ++i)
    pat += "*N" + std::to_string(i) + ", pattern\n0, 0,0, 0,3\n";
  // Written before the page opens, because the names are read once and then kept.
  install.writeFile("acad.pat", pat);
  pickOwn(8);
  user.then("acad_hatch_name1", [&](DclDialog& d) {
    EXPECT_EQ(value(d, "il0"), "N0");
    EXPECT_EQ(value(d, "il11"), "N11");
    EXPECT_FALSE(enabled(d, "previous"));
    d.click("next");
    EXPECT_EQ(value(d, "il0"), "N12");
    EXPECT_EQ(SlideIn(d, "0"), "acad(N12)");
    EXPECT_TRUE(enabled(d, "previous"));
    d.click("next");
    EXPECT_EQ(value(d, "il0"), "N24");
    // The tiles after the last name must be blank and not show names or slides of the page before.
    for (int i = 1; i < 12; ++i) {
      EXPECT_EQ(value(d, "il" + std::to_string(i)), "");
      EXPECT_EQ(SlideIn(d, std::to_string(i)), "");
    }
    // A turn past the last page stays where it is and only disables the button.
    d.click("next");
    EXPECT_FALSE(enabled(d, "next"));
    EXPECT_EQ(value(d, "il0"), "N24");
    // Turning back has to enable the button again, otherwise the last page could not be reached a
    // second time.
    d.click("previous");
    EXPECT_TRUE(enabled(d, "next"));
    EXPECT_EQ(value(d, "il0"), "N12");
    d.click("previous");
    EXPECT_EQ(value(d, "il0"), "N0");
    EXPECT_FALSE(enabled(d, "previous"));
    d.click("next");
    // Tile 2 of the page that begins at 12 is entry 14.
    d.click("2");  // N14
  });
  user.then("phatch", [&](DclDialog& d) {
    EXPECT_EQ(value(d, "hatch_text"), "N14,N");
    // The scale comes from the drawing, where no other scale was set in this test.
    EXPECT_EQ(value(d, "phat_hatscale"), "1.0000");
    // A pattern from the file has no spacing of its own, so the box is closed.
    EXPECT_FALSE(enabled(d, "phat_hatspacing1"));
    EXPECT_EQ(SlideIn(d, "h_image"), "acad(N14)");
  });
  play("HatchDraw\n");
}

// Uses the delivered file, so a pattern without a slide shows up at the tile where the user would
// miss it.
TEST_F(HatchDialog, ShippedPatternFileHasSlidesAndTurnsTwice) {
  pickOwn(8);
  user.then("acad_hatch_name1", [&](DclDialog& d) {
    for (int page = 0; page < 3; ++page) {
      for (int i = 0; i < 12; ++i) {
        const std::string name = value(d, "il" + std::to_string(i));
        // Blank tiles at the end of the last page have no slide to check.
        if (name.empty()) continue;
        bool found = false;
        EXPECT_EQ(SlideIn(d, std::to_string(i), &found), "acad(" + name + ")");
        EXPECT_TRUE(found) << name;
      }
      // Two turns lead through three pages; a third turn is not needed.
      if (page < 2) {
        EXPECT_TRUE(d.click("next")) << page;
      }
    }
    // The third page must begin with a name, otherwise the second turn led to an empty page.
    EXPECT_NE(value(d, "il0"), "");
  });
  play("HatchDraw\n");
}

// A FIFO named like the pattern file was waited on for ever.
TEST_F(HatchDialog, MissingPatternFileOrAFifoInItsPlaceGivesEmptyPages) {
  // The second pass needs no reload: an empty list of names is not kept, so the file is looked for
  // again.
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo);
    std::filesystem::remove(install.root() / "acad.pat");
    if (fifo) {
      // Nobody writes to this FIFO, so the test only ends if the reader refuses to wait for it.
      ASSERT_EQ(::mkfifo((install.root() / "acad.pat").c_str(), 0600), 0);
    }
    pickOwn(8);
    user.then("acad_hatch_name1", [&](DclDialog& d) {
      for (int i = 0; i < 12; ++i)
        EXPECT_EQ(value(d, "il" + std::to_string(i)), "");
      d.click("0");  // a blank tile picks nothing
      // The dialog is still open, as a pick on a blank tile would otherwise set an empty pattern
      // name.
      EXPECT_FALSE(d.isEnded());
      d.click("next");
      // With no names there is no further page, so the first turn already disables the button.
      EXPECT_FALSE(enabled(d, "next"));
    });
    play("HatchDraw\n");
    EXPECT_TRUE(shapes("HATCH").empty());
  }
}

// A cancelled pattern page leaves the pattern that was current before the pages opened.
TEST_F(HatchDialog, CancelledPatternPageKeepsThePattern) {
  setScale(50);
  // Makes RCONC the current pattern, something other than the initial one, so that a lost choice
  // would be noticed.
  pickOwn(3);
  user.then("phatch", [](DclDialog&) {});
  play("HatchDraw\n");
  pickOwn(8);
  // Tile 8 was chosen on the way to this page, so the cancel has to bring back the own pattern
  // from before it.
  user.then("acad_hatch_name1", [](DclDialog& d) { d.close(host::ui::IDCANCEL); });
  play("HatchDraw\n");
  user.then("phatch", [&](DclDialog& d) {
    // Both the picture and the text must belong to pattern 3 again; checking one of them alone
    // could miss a half restored choice.
    EXPECT_EQ(SlideIn(d, "h_image"), "QUAR1(hat004)");
    EXPECT_EQ(value(d, "hatch_text"), "RCONC,N");
  });
  user.then("phatch", [](DclDialog& d) { d.click("hat_pat"); });
  user.then("acad_hatch_name", [](DclDialog& d) { d.close(host::ui::IDCANCEL); });
  // The first of the two runs uses the step with the checks, and the second opens the own pattern
  // page and cancels it.
  play("HatchDraw\nHatchDraw\n");
}

}  // namespace
}  // namespace hatchtest
