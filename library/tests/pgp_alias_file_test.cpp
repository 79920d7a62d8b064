// The alias file as the alias editor reads and writes it: the preamble kept line for line with
// its aliases saved in their place, lines without "*" ignored, a comment that applies to the
// next alias only, the key column 15 wide with its comma, and a header met twice written once.
#include <gtest/gtest.h>

#include "library/pgp_alias_file.h"

namespace qv::onekey {
namespace {

const char* const kFile =
    ";  preamble line\n"
    "P,   *PLINE\n"
    ";[ without a close\n"
    "NOSTAR, LINE\n"
    ";$COMMENT:for the circle\n"
    ";[ACAD]\n"
    "C,             *CIRCLE\n"
    "E,             *ERASE\n"
    ";[Mine]\n"
    ";$comment:mine\n"
    "M,   *MOVE extra\n"
    ";[acad]\n"
    "L,             *LINE\n";

TEST(PgpAliasFile, ReadsAliasesCommentsAndCategories) {
  PgpAliases a = readPgpAliases(kFile);
  ASSERT_EQ(a.aliases.size(), 5u);
  EXPECT_EQ(a.categories, (std::vector<std::string>{"ACAD", "Mine"}));
  const AliasRecord& p = a.aliases[0];
  EXPECT_EQ(p.key + " " + p.command + " " + p.category, "P PLINE NONE");
  EXPECT_TRUE(p.inPreamble);
  EXPECT_EQ(a.aliases[1].comment, "for the circle");
  EXPECT_EQ(a.aliases[2].comment, "");
  EXPECT_EQ(a.aliases[3].command, "MOVE");
  EXPECT_EQ(a.aliases[3].comment, "mine");
  EXPECT_EQ(a.aliases[4].category, "acad");
}

TEST(PgpAliasFile, SavingKeepsThePreambleAndItsEditedAliases) {
  PgpAliases a = readPgpAliases(kFile);
  a.aliases[0].key = "PP";
  a.aliases.push_back({"NEW", "NEWCMD", "", "", false});  // no category yet
  a.aliases.push_back({"", "HALF", "", "ACAD", false});   // no key: left out
  EXPECT_EQ(writePgpAliases(kFile, a),
            ";  preamble line\n"
            "PP,            *PLINE\n"
            "NEW,           *NEWCMD\n"
            "NOSTAR, LINE\n"
            ";[ACAD]\n"
            ";$COMMENT:for the circle\n"
            "C,             *CIRCLE\n"
            "E,             *ERASE\n"
            "L,             *LINE\n"
            ";[Mine]\n"
            ";$COMMENT:mine\n"
            "M,             *MOVE\n");
}

TEST(PgpAliasFile, TheKeyColumnIsFifteenWideWithItsComma) {
  EXPECT_EQ(aliasLine({"L", "LINE", "", ""}), "L,             *LINE");
  EXPECT_EQ(aliasLine({"ABCDEFGHIJKLM", "X", "", ""}), "ABCDEFGHIJKLM, *X");
  EXPECT_EQ(aliasLine({"ABCDEFGHIJKLMN", "X", "", ""}), "ABCDEFGHIJKLMN,*X");
  EXPECT_EQ(aliasLine({"ABCDEFGHIJKLMNOP", "X", "", ""}), "ABCDEFGHIJKLMNOP,*X");
}

}  // namespace
}  // namespace qv::onekey
