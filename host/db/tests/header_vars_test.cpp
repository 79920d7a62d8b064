/*
 * Checks the drawing's header variables from two sides: the fixed list of definitions from
 * HeaderVars::known, with its group codes and order, and the values a HeaderVars object holds. A
 * new object starts with metric defaults, which must agree with those of the dimension style
 * record. Setting a value converts between integer and real but refuses other changes of kind, and
 * lookups by name ignore case.
 */
#include <gtest/gtest.h>

#include "host/db/dim_style_table_record.h"
#include "host/db/header_vars.h"

using namespace host;
using namespace host::db;
using host::geom::Point3d;

namespace {

TEST(HeaderVars, MetricDefaults) {
  HeaderVars h;
  EXPECT_EQ(h.string("ACADVER"), "AC1015");
  EXPECT_EQ(h.string("dwgcodepage"), "ANSI_949");
  EXPECT_EQ(h.point("LIMMAX"), Point3d(420, 297, 0));
  EXPECT_EQ(h.integer("LUNITS"), 2);
  EXPECT_EQ(h.integer("LUPREC"), 4);
  EXPECT_EQ(h.integer("MEASUREMENT"), 1);
  EXPECT_EQ(h.integer("INSUNITS"), 4);
  EXPECT_EQ(h.integer("CECOLOR"), 256);
  EXPECT_EQ(h.string("CLAYER"), "0");
  EXPECT_EQ(h.string("CELTYPE"), "BYLAYER");
  EXPECT_EQ(h.string("DIMSTYLE"), "STANDARD");
  EXPECT_EQ(h.string("DIMTXSTY"), "STANDARD");
  EXPECT_EQ(h.integer("TILEMODE"), 1);
  EXPECT_EQ(h.integer("CELWEIGHT"), -1);

  // The header's dimension variables agree with the dimension style record.
  DimStyleTableRecord standard;
  int dimCount = 0;
  for (const HeaderVarDef& s : HeaderVars::known()) {
    const DimVarSpec* d = DimStyleTableRecord::findVariable(s.name);
    // Variables that the dimension style record does not know are not dimension variables and have
    // nothing to be compared with.
    if (!d) continue;
    ++dimCount;
    const TypedValue& dv = d->defaultValue;
    if (dv.isDouble()) {
      EXPECT_EQ(s.code, 40) << s.name;
      EXPECT_DOUBLE_EQ(h.real(s.name), dv.real()) << s.name;
    } else if (dv.isInt()) {
      EXPECT_EQ(s.code, 70) << s.name;
      EXPECT_EQ(h.integer(s.name), dv.integer()) << s.name;
    } else {
      // For the remaining kinds only the type of the header's default is checked, not that its
      // text agrees with the record.
      EXPECT_TRUE(s.value.isString()) << s.name;
    }
  }
  // Without a lower bound, a findVariable that found nothing would skip every variable and the
  // loop would pass with no check made.
  EXPECT_GT(dimCount, 60);
}

TEST(HeaderVars, GroupCodesAndOrderOfTheHeaderSection) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"ACADVER", 1},     {"DWGCODEPAGE", 3},     {"INSBASE", 10},  {"TEXTSTYLE", 7},
               {"CLAYER", 8},      {"CELTYPE", 6},         {"CECOLOR", 62},  {"DIMBLK", 1},
               {"DIMSTYLE", 2},    {"DIMTXSTY", 7},        {"ANGBASE", 50},  {"HANDSEED", 5},
               {"UCSNAME", 2},     {"CELWEIGHT", 370},     {"ENDCAPS", 280}, {"LWDISPLAY", 290},
               {"CEPSNTYPE", 380}, {"FINGERPRINTGUID", 2}, {"PSVPSCALE", 40}};
  const auto& known = HeaderVars::known();
  auto position = [&](const char* name) {
    for (std::size_t i = 0; i < known.size(); ++i)
      if (std::string_view(known[i].name) == name) return int(i);
    return -1;
  };
  for (const Case& c : cases) {
    int i = position(c.name);
    // A missing name gives -1, which would become a huge index in the lines below, so the test has
    // to stop here.
    ASSERT_GE(i, 0) << c.name;
    EXPECT_EQ(known[std::size_t(i)].code, c.code) << c.name;
    // The code stands both in the definition and inside its default value, and the two must not
    // drift apart.
    EXPECT_EQ(known[std::size_t(i)].value.code, c.code) << c.name;
  }
  EXPECT_EQ(position("ACADVER"), 0);
  EXPECT_LT(position("CLAYER"), position("DIMSCALE"));
  EXPECT_LT(position("DIMTMOVE"), position("LUNITS"));
  EXPECT_EQ(position("HANDSEED"), position("SPLINESEGS") + 1);
  EXPECT_LT(position("PLIMMAX"), position("MEASUREMENT"));
  EXPECT_EQ(std::string_view(known.back().name), "OLESTARTUP");
  // Each pair is compared once. With a doubled name, position would find only the first of the
  // two.
  for (std::size_t i = 0; i < known.size(); ++i)
    for (std::size_t j = i + 1; j < known.size(); ++j)
      EXPECT_STRNE(known[i].name, known[j].name);
}

TEST(HeaderVars, TypedSetRefusesAnotherKind) {
  HeaderVars h;
  EXPECT_EQ(h.set("ltscale", TypedValue(40, 2.0)), ErrorStatus::eOk);
  EXPECT_DOUBLE_EQ(h.real("LTSCALE"), 2.0);
  // The value takes the variable's kind and code, not the caller's: 3 under code 70 is stored as
  // 3.0 under code 40. ORTHOMODE below shows the reverse, a real becoming an integer.
  EXPECT_EQ(h.set("LTSCALE", TypedValue(70, 3)), ErrorStatus::eOk);  // integer for a real
  EXPECT_TRUE(h.find("LTSCALE")->isDouble());
  EXPECT_EQ(h.find("LTSCALE")->code, 40);
  EXPECT_EQ(h.set("ORTHOMODE", TypedValue(40, 1.0)), ErrorStatus::eOk);
  EXPECT_TRUE(h.find("ORTHOMODE")->isInt());

  EXPECT_EQ(h.set("LTSCALE", TypedValue(1, "big")), ErrorStatus::eInvalidInput);
  EXPECT_EQ(h.set("CLAYER", TypedValue(70, 1)), ErrorStatus::eInvalidInput);
  EXPECT_EQ(h.set("LIMMAX", TypedValue(40, 1.0)), ErrorStatus::eInvalidInput);
  EXPECT_EQ(h.set("INSBASE", TypedValue(1, "0,0")), ErrorStatus::eInvalidInput);
  // Refused values must leave the old ones in place: LTSCALE is still the 3.0 set from the integer
  // above.
  EXPECT_DOUBLE_EQ(h.real("LTSCALE"), 3.0);
  EXPECT_EQ(h.point("LIMMAX"), Point3d(420, 297, 0));

  EXPECT_EQ(h.set("CLAYER", TypedValue(8, "A-벽체")), ErrorStatus::eOk);
  EXPECT_EQ(h.string("clayer"), "A-벽체");
  // Typed reads of another kind give the fallback.
  EXPECT_EQ(h.string("LTSCALE", "none"), "none");
  EXPECT_DOUBLE_EQ(h.real("CLAYER", -1), -1);

  // Unknown variables from newer files are kept as given, after the known ones.
  std::size_t before = h.entries().size();
  // An unknown name has no definition to check the kind against, so the value is accepted and
  // appended under its own name.
  EXPECT_EQ(h.set("QVNEWVAR", TypedValue(1, "x")), ErrorStatus::eOk);
  ASSERT_EQ(h.entries().size(), before + 1);
  EXPECT_EQ(h.entries().back().name, "QVNEWVAR");
  EXPECT_EQ(h.string("qvnewvar"), "x");
}

}  // namespace
