// -LAYER and LAYER: the sequences the modules send, typed and as scripted calls, with the
// layers, the current layer and the prompts they leave behind.
#include <optional>

#include "host/commands/tests/settings_fixture.h"
#include "host/db/layer_table_record.h"

namespace host::commands {
namespace {

// Runs conversations with the layer command and compares the layer table, CLAYER and the
// transcript with what each should leave. The table of cases is used twice: one test types the
// sequences, the other sends them as scripted calls, and checkCase judges both by the same rules.
// Every case gets a new SettingsHost, so no layer carries over. The remaining tests cover what the
// table cannot express: echoed prompts, a question left open, refused and cancelled calls, a
// person who is asked again, and the listing.
struct LayerExpect {
  std::string name;
  int color = 7;
  std::string linetype = "CONTINUOUS";
  bool off = false, frozen = false, locked = false;
};

// Only the layers listed are checked; others may exist. Left out, current means that layer 0 is
// still current, and an empty message means that nothing is looked for in the transcript.
struct LayerCase {
  const char* what;
  std::vector<std::string> setup;     // typed first
  std::vector<std::string> sequence;  // the command with its answers
  std::vector<LayerExpect> layers;
  std::string current = "0";
  std::string message = {};  // printed somewhere
};

// Typed as setup by the cases that give HIDDEN to a layer, so that the linetype is in the drawing
// first.
const std::vector<std::string> kLoadHidden = {"-linetype", "l", "HIDDEN", "", ""};

// Some cases hold more than their names say. A colour of -2 gives the layer colour 2 and turns it
// off. In the list "W1, W2,X1" the blank after the comma is not part of the name, and W* then
// freezes W1 and W2 but not X1.
std::vector<LayerCase> layerCases() {
  return {
      {"new layer with colour and linetype",
       kLoadHidden,
       {"-layer", "n", "C17", "c", "3", "C17", "l", "HIDDEN", "C17", ""},
       {{"C17", 3, "HIDDEN"}, {"0"}}},
      {"new layer with colour only, colour by name",
       {},
       {"-layer", "n", "C12", "c", "red", "C12", ""},
       {{"C12", 1}}},
      {"thaw and set a frozen layer",
       {"-layer", "n", "F1", "f", "F1", ""},
       {"-layer", "t", "F1", "S", "F1", ""},
       {{"F1"}},
       "F1"},
      {"linetype of an existing layer",
       kLoadHidden,
       {"-layer", "l", "HIDDEN", "0", ""},
       {{"0", 7, "HIDDEN"}}},
      {"colour then linetype of an existing layer",
       [] {
         // Works on a copy, so the shared list stays as it is, and adds a second command to be
         // typed after the first.
         auto s = kLoadHidden;
         s.insert(s.end(), {"-layer", "n", "M1", ""});
         return s;
       }(),
       {"-layer", "c", "5", "M1", "l", "HIDDEN", "M1", ""},
       {{"M1", 5, "HIDDEN"}}},
      {"off",
       {"-layer", "n", "HAT", ""},
       {"-layer", "off", "HAT", ""},
       {{"HAT", 7, "CONTINUOUS", true}}},
      {"on", {"-layer", "n", "HAT", "off", "HAT", ""}, {"-layer", "ON", "HAT", ""}, {{"HAT"}}},
      {"off the current layer, answered yes",
       {},
       {"-layer", "off", "0", "y", ""},
       {{"0", 7, "CONTINUOUS", true}},
       "0",
       "Really want layer current layer off? <N>"},
      {"freeze",
       {"-layer", "n", "TIT", ""},
       {"-layer", "f", "TIT", ""},
       {{"TIT", 7, "CONTINUOUS", false, true}}},
      {"thaw", {"-layer", "n", "TIT", "f", "TIT", ""}, {"-layer", "t", "TIT", ""}, {{"TIT"}}},
      {"set", {"-layer", "n", "A", ""}, {"-LAYER", "s", "A", ""}, {{"A"}}, "A"},
      {"set layer 0 back", {"-layer", "m", "A", ""}, {"-layer", "s", "0", ""}, {{"A"}}, "0"},
      {"make creates and sets", {}, {"-layer", "m", "NEW1", ""}, {{"NEW1"}}, "NEW1"},
      {"make turns an existing layer on",
       {"-layer", "n", "B", "off", "B", ""},
       {"-layer", "m", "B", ""},
       {{"B"}},
       "B"},
      {"set a frozen layer is refused",
       {"-layer", "n", "F2", "f", "F2", ""},
       {"-layer", "s", "F2", ""},
       {{"F2", 7, "CONTINUOUS", false, true}},
       "0",
       "Cannot set frozen layer current."},
      {"freeze the current layer is refused",
       {},
       {"-layer", "f", "0", ""},
       {{"0"}},
       "0",
       "Cannot freeze layer \"0\".  It is the CURRENT layer."},
      {"comma lists and wildcards",
       {},
       {"-layer", "n", "W1, W2,X1", "f", "W*", "c", "-2", "X1", ""},
       {{"W1", 7, "CONTINUOUS", false, true},
        {"W2", 7, "CONTINUOUS", false, true},
        {"X1", 2, "CONTINUOUS", true}}},
      {"lock and unlock",
       {"-layer", "n", "L1,L2", "lo", "L*", ""},
       {"-layer", "u", "L2", ""},
       {{"L1", 7, "CONTINUOUS", false, false, true}, {"L2"}}},
      {"LAYER at the command line is -LAYER",
       {},
       {"LAYER", "n", "P", "c", "4", "P", ""},
       {{"P", 4}}},
      {"colour defaults to the current layer", {}, {"-layer", "c", "6", "", ""}, {{"0", 6}}},
  };
}

// The layers, current layer and message a case leaves behind.
void checkCase(SettingsHost& h, const LayerCase& c) {
  for (const LayerExpect& e : c.layers) {
    db::ObjectId id = h.db().findRecord(db::Database::kLayerTable, e.name);
    // A failed ASSERT leaves only this function; the calling loop goes on to its next case.
    ASSERT_FALSE(id.isNull()) << e.name;
    auto* l = db::objectCast<db::LayerTableRecord>(h.db().peek(id));
    EXPECT_EQ(l->colorIndex(), e.color) << e.name;
    // The record holds the linetype's id, so the name is looked up for the comparison.
    EXPECT_EQ(h.db().recordName(l->linetypeId()), e.linetype) << e.name;
    EXPECT_EQ(l->isOff(), e.off) << e.name;
    EXPECT_EQ(l->isFrozen(), e.frozen) << e.name;
    EXPECT_EQ(l->isLocked(), e.locked) << e.name;
  }
  EXPECT_EQ(h.str("CLAYER"), c.current);
  if (!c.message.empty()) {
    EXPECT_TRUE(h.printed(c.message)) << h.session.transcript().text();
  }
}

TEST(LayerCommand, TypedSequences) {
  for (const LayerCase& c : layerCases()) {
    SCOPED_TRACE(c.what);
    SettingsHost h;
    ASSERT_TRUE(h.typed(c.setup));
    EXPECT_TRUE(h.typed(c.sequence));
    checkCase(h, c);
  }
}

TEST(LayerCommand, ScriptedSequences) {
  for (const LayerCase& c : layerCases()) {
    SCOPED_TRACE(c.what);
    SettingsHost h;
    // The setup is typed here too; only the sequence under test goes through the scripted call.
    ASSERT_TRUE(h.typed(c.setup));
    EXPECT_EQ(h.scripted(c.sequence), RTNORM);
    // The last empty answer must have ended the command, leaving no prompt waiting.
    EXPECT_FALSE(h.pending);
    checkCase(h, c);
  }
}

TEST(LayerCommand, PromptsAreEchoedWithCmdecho) {
  SettingsHost h;
  EXPECT_EQ(h.scripted({"-layer", "n", "C03", "c", "3", "C03", ""}), RTNORM);
  // Each prompt is expected with its answer behind it. The <0> in the last one is the default, the
  // current layer.
  for (const char* text :
       {"\nCurrent layer:  \"0\"",
        "\nEnter an option "
        "[?/Make/Set/New/ON/OFF/Color/Ltype/LWeight/Plot/Freeze/Thaw/LOck/Unlock]: n",
        "\nEnter name list for new layer(s): C03", "\nEnter color name or number (1-255): 3",
        "\nEnter name list of layer(s) for color 3 (green) <0>: C03"})
    EXPECT_TRUE(h.printed(text)) << text << "\n" << h.session.transcript().text();
}

TEST(LayerCommand, OffOfTheCurrentLayerUnansweredStaysOnAndWaits) {
  // A module that does not answer the question: Enter says no and the option prompt waits.
  SettingsHost h;
  // The empty answer meant to end the command is spent on the question. The call still returns
  // RTNORM, with the command left open.
  EXPECT_EQ(h.scripted({"-layer", "OFF", "0", ""}), RTNORM);
  EXPECT_TRUE(h.pending);
  auto* zero = db::objectCast<db::LayerTableRecord>(h.db().peek(h.db().layerZero()));
  EXPECT_FALSE(zero->isOff());
}

TEST(LayerCommand, RefusedAnswersEndTheCallAndChangeNothing) {
  SettingsHost h;
  // 300 is outside 1-255. The refusal comes after OK1 was named, yet OK1 must not exist
  // afterwards: a refused answer drops what the same command was told before it.
  EXPECT_EQ(h.scripted({"-layer", "n", "OK1", "c", "300", "OK1", ""}), RTERROR);
  EXPECT_FALSE(h.pending);
  EXPECT_TRUE(h.db().findRecord(db::Database::kLayerTable, "OK1").isNull());
  EXPECT_EQ(h.scripted({"-layer", "l", "NOSUCH", "0", ""}), RTERROR);
  // The character < is not accepted in a layer name.
  EXPECT_EQ(h.scripted({"-layer", "n", "bad<name", ""}), RTERROR);
  EXPECT_EQ(h.scripted({"-layer", "x", ""}), RTERROR);
  // A cancelled command writes nothing either.
  EXPECT_EQ(h.scriptedTokens({editor::InputToken::typed("-layer"), editor::InputToken::typed("n"),
                              editor::InputToken::typed("GONE"), editor::InputToken::cancel()}),
            RTCAN);
  EXPECT_TRUE(h.db().findRecord(db::Database::kLayerTable, "GONE").isNull());
}

TEST(LayerCommand, APersonIsAskedAgain) {
  SettingsHost h;
  // Being interactive is what changes the outcome: the wrong colour is refused with a message and
  // asked for again, so the 2 that follows answers the same question.
  struct Person : editor::QueueInput {
    bool interactive() const override { return true; }
  } person;
  for (const char* a : {"-layer", "n", "P1", "c", "purple", "2", "P1", ""})
    person.push(a);
  h.session.pushInput(person);
  EXPECT_TRUE(h.session.run());
  // person is destroyed before h, so it is taken off the session while it still exists.
  h.session.popInput();
  auto* l = db::objectCast<db::LayerTableRecord>(
      h.db().peek(h.db().findRecord(db::Database::kLayerTable, "P1")));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->colorIndex(), 2);
  EXPECT_TRUE(h.printed("Invalid color name or number."));
}

TEST(LayerCommand, ListShowsTheLayers) {
  SettingsHost h;
  ASSERT_TRUE(h.typed({"-layer", "n", "LST", "c", "1", "LST", "?", "L*", ""}));
  EXPECT_TRUE(h.printed("LST"));
  EXPECT_TRUE(h.printed("1 (red)"));
  // Korean names take two columns a character: the state column stays in line.
  ASSERT_TRUE(h.typed({"-layer", "n", "벽체선,A-WALL", "?", "*", ""}));
  // The name column is 32 wide. Three Korean characters fill 6 columns, as do the six letters of
  // A-WALL, so both names are followed by 26 blanks.
  EXPECT_TRUE(h.printed("\n벽체선" + std::string(32 - 6, ' ') + " On "));
  EXPECT_TRUE(h.printed("\nA-WALL" + std::string(32 - 6, ' ') + " On "));
}

}  // namespace
}  // namespace host::commands
