#include "host/editor/wildcard.h"

#include <gtest/gtest.h>

namespace host::editor {
namespace {

struct Case {
  const char* text;
  const char* pattern;
  bool expected;
};

TEST(Wildcard, MatchesTheHostPatterns) {
  const Case cases[] = {
      // plain names, any case
      {"A-PLAN-1", "a-plan-1", true},
      {"A-PLAN-1", "A-PLAN-2", false},
      {"", "", true},
      {"X", "", false},
      // * and ?
      {"A-PLAN-10", "A-PLAN-1*", true},
      {"A-PLAN-1", "A-PLAN-1*", true},
      {"A-PLAN-2", "A-PLAN-1*", false},
      {"ABC", "*", true},
      {"", "*", true},
      {"ABC", "A*C", true},
      {"ABCBC", "*BC", true},
      {"ABCBD", "*BC", false},
      {"ABC", "A?C", true},
      {"AC", "A?C", false},
      {"A**B", "A*`*B", true},
      // # digit, @ letter, . neither
      {"L12", "L##", true},
      {"L1A", "L##", false},
      {"X1", "@#", true},
      {"11", "@#", false},
      {"A-1", "A.1", true},
      {"AB1", "A.1", false},
      // classes, ranges, negated classes, ']' first
      {"B", "[ABC]", true},
      {"D", "[ABC]", false},
      {"q", "[A-Z]", true},
      {"5", "[~A-Z]", true},
      {"Q", "[~A-Z]", false},
      {"]", "[]A]", true},
      {"-", "[A-]", true},
      // escapes
      {"A#", "A`#", true},
      {"A1", "A`#", false},
      {"A,B", "A`,B", true},
      {"A*", "A`*", true},
      {"AB", "A`*", false},
      // alternatives and negation
      {"ARC", "LINE,ARC,CIRCLE", true},
      {"TEXT", "LINE,ARC,CIRCLE", false},
      {"WALL", "~DOOR", true},
      {"DOOR", "~DOOR", false},
      {"DOOR", "~DOOR*,DOOR", true},
      {"DOOR1", "~DOOR*", false},
      {"A", "[,]", false},
      {",", "[,]", true},
      // UTF-8: one character per code point, other scripts count as letters
      {"벽체-1", "벽체-#", true},
      {"벽체-1",
       "?"
       "?-1",
       true},
      {"벽체-1",
       "?"
       "?"
       "?-1",
       false},
      {"벽체", "@@", true},
      {"벽체", "..", false},
      {"벽체-1", "벽*", true},
      {"창호", "벽*", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wildcardMatch(c.text, c.pattern), c.expected)
        << '"' << c.text << "\" against \"" << c.pattern << '"';
}

TEST(Wildcard, CaseSensitiveOnRequest) {
  EXPECT_TRUE(wildcardMatch("Door", "door"));
  EXPECT_FALSE(wildcardMatch("Door", "door", false));
  EXPECT_TRUE(wildcardMatch("Door", "D*", false));
  EXPECT_FALSE(wildcardMatch("b", "[A-Z]", false));
}

TEST(Wildcard, CompiledPatternMatchesManyTexts) {
  WildcardPattern p("A-PLAN-1*,~A*");
  EXPECT_TRUE(p.matches("something"));
  EXPECT_FALSE(p.matches("A-PLAN-2"));
  EXPECT_FALSE(WildcardPattern("~*").matches("anything"));
  WildcardPattern q("A-PLAN-1*");
  int hits = 0;
  for (const char* t : {"A-PLAN-1", "A-PLAN-12", "a-plan-19", "벽체-1", "A-PLAN-2"})
    hits += q.matches(t);
  EXPECT_EQ(hits, 3);
}

TEST(Wildcard, PlainNames) {
  EXPECT_TRUE(isPlainName("A-PLAN-1"));
  EXPECT_FALSE(isPlainName("A-PLAN-1*"));
  EXPECT_FALSE(isPlainName("LINE,ARC"));
  EXPECT_FALSE(isPlainName("~X"));
}

TEST(Wildcard, LiteralMatchesOnlyItsOwnName) {
  const char* names[] = {"A#1", "A11", "W.1", "W-1", "~X", "LT*", "LT2", "B,C", "B", "[A]", "A"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string literal = wildcardLiteral(name);
    for (const char* other : names)
      EXPECT_EQ(wildcardMatch(other, literal), std::string_view(other) == name) << other;
  }
  EXPECT_EQ(wildcardLiteral("WALL"), "WALL");
}

}  // namespace
}  // namespace host::editor
