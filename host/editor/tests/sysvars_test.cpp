// System variables: defaults, types, range and read-only refusals, and where each scope keeps
// its values.
#include "host/editor/sysvars.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/database_reactor.h"
#include "host/db/layer_table_record.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/document.h"
#include "host/editor/reactors.h"
#include "host/editor/session.h"

namespace host::editor {
namespace {

using db::TypedValue;
using geom::Point3d;
// The table rows and helpers below use these three statuses most. kReadOnly is eNotApplicable,
// which a set returns for a read-only variable when the host's flag is not passed.
constexpr ErrorStatus kOk = ErrorStatus::eOk;
constexpr ErrorStatus kInvalid = ErrorStatus::eInvalidInput;
constexpr ErrorStatus kReadOnly = ErrorStatus::eNotApplicable;

// googletest builds a new fixture for every test, so each one starts with an untouched drawing and
// a SysVars at its defaults; a value set in one test can't reach the next. Only the process
// environment is shared, and the ACADPREFIX test puts that back itself.
class SysVarsTest : public ::testing::Test {
 protected:
  // This returns a value, so it can't use ASSERT_EQ, which returns from the function with nothing.
  // When a read fails the test is marked as failed and the caller goes on with an unfilled
  // TypedValue.
  TypedValue get(std::string_view name) {
    TypedValue v;
    EXPECT_EQ(vars.get(&doc, name, v), kOk) << name;
    return v;
  }
  // Sets as an ordinary caller does, without the fourth argument, so read-only variables are
  // refused. The host's own sets call vars.set directly with true at the end.
  ErrorStatus set(std::string_view name, const TypedValue& v) { return vars.set(&doc, name, v); }

  // The name is set before the record goes into the table, and the database owns the layer after
  // the move. A failed ASSERT here leaves only this helper; the calling test continues without the
  // layer.
  void addLayer(const char* name, bool frozen) {
    auto layer = std::make_unique<db::LayerTableRecord>();
    layer->setName(name);
    layer->setFrozen(frozen);
    ASSERT_FALSE(
        db::addRecordTo(doc.database(), doc.database().layerTableId(), std::move(layer)).isNull());
  }

  // Built without a path, so it counts as an unsaved drawing: DWGTITLED reads 0 and DWGPREFIX is
  // empty. SysVars isn't tied to it; the document is passed with each call.
  Document doc{std::make_unique<db::Database>()};
  SysVars vars;
};

// Each expected value carries its type code as well as its number, so the table also records the
// type a caller gets back: LTSCALE reads as a real 1.0, TILEMODE as a short 1.
TEST_F(SysVarsTest, DefaultsOfANewMetricDrawing) {
  const struct {
    const char* name;
    TypedValue value;
  } cases[] = {
      {"ACADVER", TypedValue(RTSTR, "15.0")},
      {"MENUNAME", TypedValue(RTSTR, "acad")},
      {"FILEDIA", TypedValue(RTSHORT, 1)},
      {"CMDDIA", TypedValue(RTSHORT, 1)},
      {"CMDECHO", TypedValue(RTSHORT, 1)},
      {"ATTDIA", TypedValue(RTSHORT, 0)},
      {"ATTREQ", TypedValue(RTSHORT, 1)},
      {"PICKBOX", TypedValue(RTSHORT, 3)},
      {"APERTURE", TypedValue(RTSHORT, 10)},
      {"OSMODE", TypedValue(RTSHORT, 0)},
      {"OSNAPCOORD", TypedValue(RTSHORT, 1)},
      {"HIGHLIGHT", TypedValue(RTSHORT, 1)},
      {"BLIPMODE", TypedValue(RTSHORT, 0)},
      {"ACADLSPASDOC", TypedValue(RTSHORT, 0)},
      {"USERS1", TypedValue(RTSTR, "")},
      {"CMDNAMES", TypedValue(RTSTR, "")},
      {"DBMOD", TypedValue(RTSHORT, 0)},
      {"ERRNO", TypedValue(RTSHORT, 0)},
      {"CVPORT", TypedValue(RTSHORT, 2)},
      {"CTAB", TypedValue(RTSTR, "Model")},
      {"VIEWSIZE", TypedValue(RTREAL, 10000.0)},
      {"SCREENSIZE", TypedValue(RTPOINT, Point3d(1333, 1000, 0))},
      {"LASTPOINT", TypedValue(RT3DPOINT, Point3d(0, 0, 0))},
      {"SNAPUNIT", TypedValue(RTPOINT, Point3d(10, 10, 0))},
      {"SNAPBASE", TypedValue(RTPOINT, Point3d(0, 0, 0))},
      {"SNAPANG", TypedValue(RTREAL, 0.0)},
      {"SNAPMODE", TypedValue(RTSHORT, 0)},
      {"GRIDMODE", TypedValue(RTSHORT, 0)},
      {"UCSFOLLOW", TypedValue(RTSHORT, 0)},
      {"DIMUNIT", TypedValue(RTSHORT, 2)},
      {"CLAYER", TypedValue(RTSTR, "0")},
      {"CECOLOR", TypedValue(RTSTR, "BYLAYER")},
      {"CELTYPE", TypedValue(RTSTR, "BYLAYER")},
      {"TEXTSTYLE", TypedValue(RTSTR, "STANDARD")},
      {"DIMSTYLE", TypedValue(RTSTR, "STANDARD")},
      {"LTSCALE", TypedValue(RTREAL, 1.0)},
      {"CELTSCALE", TypedValue(RTREAL, 1.0)},
      {"DIMSCALE", TypedValue(RTREAL, 1.0)},
      {"DIMDLI", TypedValue(RTREAL, 3.75)},
      {"DIMTXT", TypedValue(RTREAL, 2.5)},
      {"DIMSE1", TypedValue(RTSHORT, 0)},
      {"DIMDEC", TypedValue(RTSHORT, 4)},
      {"DIMFIT", TypedValue(RTSHORT, 3)},
      {"DIMASSOC", TypedValue(RTSHORT, 2)},
      {"TEXTSIZE", TypedValue(RTREAL, 2.5)},
      {"PLINEWID", TypedValue(RTREAL, 0.0)},
      {"FILLETRAD", TypedValue(RTREAL, 0.0)},
      {"ORTHOMODE", TypedValue(RTSHORT, 0)},
      {"REGENMODE", TypedValue(RTSHORT, 1)},
      {"TILEMODE", TypedValue(RTSHORT, 1)},
      {"LUNITS", TypedValue(RTSHORT, 2)},
      {"LUPREC", TypedValue(RTSHORT, 4)},
      {"INSUNITS", TypedValue(RTSHORT, 4)},
      {"USERI1", TypedValue(RTSHORT, 0)},
      {"USERR5", TypedValue(RTREAL, 0.0)},
      {"LIMMIN", TypedValue(RTPOINT, Point3d(0, 0, 0))},
      {"UCSORG", TypedValue(RT3DPOINT, Point3d(0, 0, 0))},
      {"UCSXDIR", TypedValue(RT3DPOINT, Point3d(1, 0, 0))},
      {"UCSYDIR", TypedValue(RT3DPOINT, Point3d(0, 1, 0))},
  };
  // EXPECT rather than ASSERT lets the loop finish, so one run names every default that differs.
  for (const auto& c : cases)
    EXPECT_EQ(get(c.name), c.value) << c.name;
}

// The first half checks whatever rows the table holds; the second checks that certain names are
// among them, since a row that was dropped can't fail the first half.
TEST_F(SysVarsTest, TableIsConsistentWithTheHeader) {
  std::set<std::string> names;
  // A variable added to the table is checked here without a change to this test, provided its
  // default has the declared type and lies in its own range.
  for (const SysVarDef& s : SysVars::specs()) {
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // row shows up.
    EXPECT_TRUE(names.insert(s.name).second) << "twice: " << s.name;
    // Names are kept in capitals, the form in which reactors are told of a change even when the
    // caller wrote "clayer".
    EXPECT_EQ(upperAscii(s.name), s.name);
    EXPECT_EQ(s.defaultValue.code, s.type) << s.name;
    // A default can have the right type code and still hold nothing; monostate is that empty
    // state, and the check on the code above would not notice it.
    EXPECT_FALSE(std::holds_alternative<std::monostate>(s.defaultValue.value)) << s.name;
    // Drawing variables are kept in the database header, so a new database must already have an
    // entry for each of them.
    if (s.scope == SysVarScope::kDrawing) {
      EXPECT_NE(doc.database().header().find(s.name), nullptr) << s.name;
    }
    // Every variable reads in its own type, and its default passes its own checks.
    TypedValue v = get(s.name);
    EXPECT_EQ(v.code, s.type) << s.name;
    // Writes back the value just read, for example PICKBOX 3. Read-only variables are left out
    // because this set would return kReadOnly whatever the value.
    if (!s.readOnly) {
      EXPECT_EQ(set(s.name, v), kOk) << s.name;
    }
  }
  // The set was filled by the loop above, so this list must come after it. Add a name here when
  // other code comes to depend on that variable.
  for (const char* name :
       {"CECOLOR",    "CELTYPE",   "CLAYER",   "ORTHOMODE", "SNAPANG",      "HIGHLIGHT",
        "SNAPBASE",   "PICKBOX",   "SNAPUNIT", "SNAPMODE",  "DIMDLI",       "DIMSE1",
        "DIMSE2",     "BLIPMODE",  "PLINEWID", "OSMODE",    "DIMUNIT",      "LTSCALE",
        "DIMSCALE",   "TEXTSTYLE", "TEXTSIZE", "CMDECHO",   "USERI2",       "USERI5",
        "USERR1",     "USERS5",    "FILEDIA",  "CMDDIA",    "CMDNAMES",     "DWGNAME",
        "DWGPREFIX",  "MENUNAME",  "ATTDIA",   "ATTREQ",    "ACADLSPASDOC", "ACADPREFIX",
        "CVPORT",     "TILEMODE",  "LIMMIN",   "LIMMAX",    "EXTMIN",       "EXTMAX",
        "ERRNO",      "UCSORG",    "UCSXDIR",  "UCSYDIR",   "REGENMODE",    "GRIDMODE",
        "UCSFOLLOW",  "FILLETRAD", "CHAMFERA", "CHAMFERB",  "DBMOD",        "ACADVER",
        "LASTPOINT",  "APERTURE",  "VIEWSIZE", "VIEWCTR",   "LUNITS",       "LUPREC",
        "AUNITS",     "AUPREC",    "ANGBASE",  "ANGDIR",    "TEXTEVAL",     "EXPERT",
        "INSUNITS",   "CELTSCALE", "DIMTXT",   "DIMASZ",    "DIMEXO",       "DIMEXE",
        "DIMGAP",     "DIMDEC",    "DIMSTYLE", "PDMODE",    "PDSIZE",       "THICKNESS",
        "ELEVATION",  "SNAPSTYL",  "GRIDUNIT", "MIRRTEXT",  "PELLIPSE",     "SPLINESEGS",
        "OSNAPCOORD", "UNDOCTL",   "CTAB"})
    EXPECT_TRUE(names.count(name)) << "missing: " << name;
}

// The rows share one document and run in order, so an accepted value is still there for the rows
// after it: OSMODE takes 16383, then 16417, and the refused -1 must leave 16417.
TEST_F(SysVarsTest, SetChecksTypeAndRange) {
  // Limits are tested from both sides where it matters: PICKBOX takes 50 and refuses 51, DIMUNIT
  // takes 8 and refuses 0 and 9. The value 32768 is passed as RTLONG because it is one more than a
  // 16-bit short can hold.
  const struct {
    const char* name;
    TypedValue value;
    ErrorStatus expected;
  } cases[] = {
      {"OSMODE", TypedValue(RTSHORT, 16383), kOk},
      {"OSMODE", TypedValue(RTSHORT, 16384 + 33), kOk},
      {"OSMODE", TypedValue(RTSHORT, -1), kInvalid},
      {"OSMODE", TypedValue(RTLONG, 32768), kInvalid},
      {"ORTHOMODE", TypedValue(RTSHORT, 1), kOk},
      {"ORTHOMODE", TypedValue(RTSHORT, 2), kInvalid},
      {"ORTHOMODE", TypedValue(RTREAL, 1.0), kOk},  // a real with no fraction
      {"ORTHOMODE", TypedValue(RTREAL, 0.5), kInvalid},
      {"ORTHOMODE", TypedValue(RTSTR, "1"), kInvalid},
      {"PICKBOX", TypedValue(RTSHORT, 50), kOk},
      {"PICKBOX", TypedValue(RTSHORT, 51), kInvalid},
      {"PICKBOX", TypedValue(RTSHORT, 0), kOk},
      {"APERTURE", TypedValue(RTSHORT, 0), kInvalid},
      {"APERTURE", TypedValue(RTSHORT, 50), kOk},
      {"LUNITS", TypedValue(RTSHORT, 0), kInvalid},
      {"LUNITS", TypedValue(RTSHORT, 6), kInvalid},
      {"LUPREC", TypedValue(RTSHORT, 9), kInvalid},
      {"AUNITS", TypedValue(RTSHORT, 5), kInvalid},
      {"AUPREC", TypedValue(RTSHORT, 8), kOk},
      {"CMDECHO", TypedValue(RTSHORT, 2), kInvalid},
      {"FILEDIA", TypedValue(RTSHORT, -1), kInvalid},
      {"CMDDIA", TypedValue(RTSHORT, 0), kOk},
      {"ATTREQ", TypedValue(RTSHORT, 3), kInvalid},
      {"BLIPMODE", TypedValue(RTSHORT, 2), kInvalid},
      {"HIGHLIGHT", TypedValue(RTSHORT, 0), kOk},
      {"SNAPMODE", TypedValue(RTSHORT, 2), kInvalid},
      {"GRIDMODE", TypedValue(RTSHORT, 2), kInvalid},
      {"TILEMODE", TypedValue(RTSHORT, 2), kInvalid},
      {"UCSFOLLOW", TypedValue(RTSHORT, 2), kInvalid},
      {"DIMSE2", TypedValue(RTSHORT, 2), kInvalid},
      {"DIMUNIT", TypedValue(RTSHORT, 0), kInvalid},
      {"DIMUNIT", TypedValue(RTSHORT, 8), kOk},
      {"DIMUNIT", TypedValue(RTSHORT, 9), kInvalid},
      {"DIMFIT", TypedValue(RTSHORT, 5), kOk},
      {"DIMFIT", TypedValue(RTSHORT, 6), kInvalid},
      {"DIMASSOC", TypedValue(RTSHORT, 0), kOk},
      {"DIMASSOC", TypedValue(RTSHORT, 3), kInvalid},
      {"USERI1", TypedValue(RTSHORT, 32767), kOk},
      {"USERI2", TypedValue(RTSHORT, -32768), kOk},
      {"USERI3", TypedValue(RTLONG, 32768), kInvalid},
      {"LTSCALE", TypedValue(RTREAL, 0.0), kInvalid},
      {"LTSCALE", TypedValue(RTREAL, -1.0), kInvalid},
      {"LTSCALE", TypedValue(RTSHORT, 100), kOk},  // an integer for a real
      {"LTSCALE", TypedValue(RTPOINT, Point3d(1, 1, 0)), kInvalid},
      {"DIMSCALE", TypedValue(RTREAL, 0.0), kOk},
      {"DIMSCALE", TypedValue(RTREAL, -0.5), kInvalid},
      {"TEXTSIZE", TypedValue(RTREAL, 0.0), kInvalid},
      {"PLINEWID", TypedValue(RTREAL, 0.0), kOk},
      {"PLINEWID", TypedValue(RTREAL, -0.1), kInvalid},
      {"FILLETRAD", TypedValue(RTREAL, -1.0), kInvalid},
      {"CHAMFERA", TypedValue(RTREAL, -1.0), kInvalid},
      {"CHAMFERB", TypedValue(RTREAL, 5.0), kOk},
      {"SNAPUNIT", TypedValue(RTPOINT, Point3d(5, 2.5, 0)), kOk},
      {"SNAPUNIT", TypedValue(RTPOINT, Point3d(0, 10, 0)), kInvalid},
      {"SNAPUNIT", TypedValue(RTPOINT, Point3d(10, -1, 0)), kInvalid},
      {"SNAPUNIT", TypedValue(RTREAL, 10.0), kInvalid},
      {"SNAPANG", TypedValue(RTREAL, 0.5), kOk},
      {"LASTPOINT", TypedValue(RT3DPOINT, Point3d(1, 2, 3)), kOk},
      {"ERRNO", TypedValue(RTSHORT, 52), kOk},
      {"CVPORT", TypedValue(RTSHORT, 1), kOk},
      {"CVPORT", TypedValue(RTSHORT, 0), kInvalid},
      {"USERS1", TypedValue(RTSTR, "text"), kOk},
      {"USERS1", TypedValue(RTSHORT, 1), kInvalid},
      {"CLAYER", TypedValue(RTSHORT, 0), kInvalid},
      {"CMDNAMES", TypedValue(RTSTR, "LINE"), kReadOnly},
      {"DWGNAME", TypedValue(RTSTR, "a.dwg"), kReadOnly},
      {"DWGPREFIX", TypedValue(RTSTR, "/"), kReadOnly},
      {"DBMOD", TypedValue(RTSHORT, 1), kReadOnly},
      {"ACADVER", TypedValue(RTSTR, "14.0"), kReadOnly},
      {"ACADPREFIX", TypedValue(RTSTR, "/x"), kReadOnly},
      {"MENUNAME", TypedValue(RTSTR, "m"), kReadOnly},
      {"EXTMIN", TypedValue(RT3DPOINT, Point3d()), kReadOnly},
      {"EXTMAX", TypedValue(RT3DPOINT, Point3d()), kReadOnly},
      {"VIEWSIZE", TypedValue(RTREAL, 5.0), kReadOnly},
      {"DIMSTYLE", TypedValue(RTSTR, "STANDARD"), kReadOnly},
      {"DATE", TypedValue(RTREAL, 1.0), kReadOnly},
      {"NOSUCHVAR", TypedValue(RTSHORT, 1), ErrorStatus::eKeyNotFound},
  };
  for (const auto& c : cases) {
    // The status of this read is not checked, because NOSUCHVAR has nothing to read. For that row
    // the two failed reads are expected to leave equal values.
    TypedValue before;
    vars.get(&doc, c.name, before);
    EXPECT_EQ(set(c.name, c.value), c.expected) << c.name;
    // A refusal must have no effect: the value is read again and compared with the one from before
    // the set, so a set that stores first and checks afterwards fails here.
    if (c.expected != kOk) {
      TypedValue after;
      vars.get(&doc, c.name, after);
      // The string_view makes this compare the text; with two plain char pointers == would compare
      // addresses. DATE counts days, so 1.0 / 1440 is one minute.
      if (std::string_view(c.name) == "DATE") {
        // The clock runs on between the two reads: within a minute is unchanged.
        EXPECT_NEAR(after.real(), before.real(), 1.0 / 1440) << "DATE changed by a refused set";
        // Skips the exact comparison below, which would fail whenever the clock moved between the
        // two reads.
        continue;
      }
      EXPECT_EQ(after, before) << c.name << " changed by a refused set";
    }
  }
  TypedValue v;
  EXPECT_EQ(vars.get(&doc, "NOSUCHVAR", v), ErrorStatus::eKeyNotFound);
}

// A set converts the value to the variable's own type before it is stored, so what is read back
// can differ in type from what was passed.
TEST_F(SysVarsTest, NamesInAnyCaseAndValuesInTheVariablesType) {
  ASSERT_EQ(set("ltScale", TypedValue(RTSHORT, 50)), kOk);
  // The short 50 went in and the real 50.0 comes out, because LTSCALE is a real.
  EXPECT_EQ(get("LTSCALE"), TypedValue(RTREAL, 50.0));
  ASSERT_EQ(set("orthomode", TypedValue(RTREAL, 1.0)), kOk);
  // The other direction: a real with no fraction becomes a short. A value such as 0.5 is refused
  // instead of rounded, as the range test shows.
  EXPECT_EQ(get("OrthoMode"), TypedValue(RTSHORT, 1));
  // A 2-D variable drops Z; a 3-D one keeps it.
  ASSERT_EQ(set("snapbase", TypedValue(RT3DPOINT, Point3d(1, 2, 3))), kOk);
  // The point (1, 2, 3) came in as a 3-D point and reads as the 2-D point (1, 2, 0).
  EXPECT_EQ(get("SNAPBASE"), TypedValue(RTPOINT, Point3d(1, 2, 0)));
  // The type of the variable decides, not that of the value: this one is passed as a 2-D point,
  // yet its Z of 6 survives because LASTPOINT is 3-D.
  ASSERT_EQ(set("LastPoint", TypedValue(RTPOINT, Point3d(4, 5, 6))), kOk);
  EXPECT_EQ(get("LASTPOINT"), TypedValue(RT3DPOINT, Point3d(4, 5, 6)));
  // Both spellings must give the very same definition, as these are pointers; an unknown name
  // gives null, so callers have to check.
  EXPECT_EQ(SysVars::find("osmode"), SysVars::find("OSMODE"));
  EXPECT_EQ(SysVars::find("nosuch"), nullptr);
}

// Tested in both directions: a set through SysVars must show in the header, and a value put
// straight into the header must show through SysVars. A second copy kept in SysVars would fail the
// latter.
TEST_F(SysVarsTest, DrawingVariablesLiveInTheHeader) {
  // A reference to the live header, so each check below sees the set made just before it.
  db::HeaderVars& header = doc.database().header();
  ASSERT_EQ(set("LTSCALE", TypedValue(RTREAL, 100.0)), kOk);
  EXPECT_DOUBLE_EQ(header.real("LTSCALE"), 100.0);
  ASSERT_EQ(set("ORTHOMODE", TypedValue(RTSHORT, 1)), kOk);
  EXPECT_EQ(header.integer("ORTHOMODE"), 1);
  ASSERT_EQ(set("USERI4", TypedValue(RTSHORT, -7)), kOk);
  EXPECT_EQ(header.integer("USERI4"), -7);
  ASSERT_EQ(set("LIMMAX", TypedValue(RTPOINT, Point3d(841, 594, 0))), kOk);
  EXPECT_EQ(header.point("LIMMAX"), Point3d(841, 594, 0));
  ASSERT_EQ(set("INSBASE", TypedValue(RT3DPOINT, Point3d(1, 2, 3))), kOk);
  EXPECT_EQ(header.point("INSBASE"), Point3d(1, 2, 3));
  // The header keeps its own group codes.
  EXPECT_EQ(header.find("LTSCALE")->code, 40);
  // The variable was set as RTSHORT, but the header entry keeps code 70; the result type is
  // translated on the way in and out.
  EXPECT_EQ(header.find("ORTHOMODE")->code, 70);
  EXPECT_EQ(header.find("LIMMAX")->code, 10);

  // A value read from a file (set in the header directly) is what the variable reads.
  ASSERT_EQ(header.set("DIMSCALE", TypedValue(40, 50.0)), kOk);
  // The header holds 50.0 under group code 40, and the variable returns it as RTREAL.
  EXPECT_EQ(get("DIMSCALE"), TypedValue(RTREAL, 50.0));
  ASSERT_EQ(header.set("CLAYER", TypedValue(8, "0")), kOk);
  // The header holds the colour as the integer 3 under code 62, while the variable presents it as
  // the text "3".
  ASSERT_EQ(header.set("CECOLOR", TypedValue(62, 3)), kOk);
  EXPECT_EQ(get("CECOLOR"), TypedValue(RTSTR, "3"));
}

// The values 4 and 1 differ from the defaults 3 and 2, so a variable lost in writing or reading
// would come back as its default and be noticed.
TEST_F(SysVarsTest, DimensionFitAndAssociativityAreSavedWithTheDrawing) {
  ASSERT_EQ(set("DIMFIT", TypedValue(RTSHORT, 4)), kOk);
  ASSERT_EQ(set("DIMASSOC", TypedValue(RTSHORT, 1)), kOk);
  // Both versions are written from the same drawing, and each result is read into a database of
  // its own.
  for (dxf::DxfVersion version : {dxf::DxfVersion::kR2000, dxf::DxfVersion::kR2018}) {
    std::string bytes;
    ASSERT_EQ(dxf::writeDxf(doc.database(), bytes, version), kOk);
    dxf::ReadResult back = dxf::readDxf(bytes);
    // The message is evaluated only when the assertion fails, so error is not dereferenced after a
    // good read.
    ASSERT_TRUE(back.db) << back.error->message;
    // The new document takes over the database; back.db is empty from here on.
    Document reopened(std::move(back.db));
    TypedValue fit, assoc;
    // The same vars object serves the reopened document, so the values must come from that
    // document's header and not from the earlier sets on doc.
    ASSERT_EQ(vars.get(&reopened, "DIMFIT", fit), kOk);
    ASSERT_EQ(vars.get(&reopened, "DIMASSOC", assoc), kOk);
    EXPECT_EQ(fit, TypedValue(RTSHORT, 4));
    EXPECT_EQ(assoc, TypedValue(RTSHORT, 1));
  }
}

// CECOLOR is text to its callers and a colour index in the header. Numbers from 1 to 255 and names
// are accepted; BYLAYER is stored as 256 and BYBLOCK as 0, yet the texts "256" and "0" are
// refused.
TEST_F(SysVarsTest, CurrentColourIsTextInTheHostsForms) {
  const struct {
    const char* text;
    ErrorStatus expected;
    // Used only in the accepted rows; a refused row carries 0 here and a null text after it.
    int index;          // in the header after the set
    const char* reads;  // what the variable then reads
  } cases[] = {
      {"1", kOk, 1, "1"},
      {"255", kOk, 255, "255"},
      {"bylayer", kOk, 256, "BYLAYER"},
      {"ByBlock", kOk, 0, "BYBLOCK"},
      {"red", kOk, 1, "1"},
      {"0", kInvalid, 0, nullptr},
      {"256", kInvalid, 0, nullptr},
      {"12x", kInvalid, 0, nullptr},
      {"", kInvalid, 0, nullptr},
      {"-1", kInvalid, 0, nullptr},
  };
  for (const auto& c : cases) {
    // Starts every row from 7, an index that no accepted row produces. A refused set must leave
    // the 7, and an accepted one can't pass on a value left by the row before.
    ASSERT_EQ(set("CECOLOR", TypedValue(RTSTR, "7")), kOk);
    EXPECT_EQ(set("CECOLOR", TypedValue(RTSTR, c.text)), c.expected) << c.text;
    if (c.expected != kOk) {
      EXPECT_EQ(doc.database().header().integer("CECOLOR"), 7) << c.text;
      // Must come before the last check, which would build a text value from the null pointer of a
      // refused row.
      continue;
    }
    EXPECT_EQ(doc.database().header().integer("CECOLOR"), c.index) << c.text;
    EXPECT_EQ(doc.database().header().find("CECOLOR")->code, 62);
    // The text read is made from the stored index, not remembered from the set: "red" reads as "1"
    // and "bylayer" as "BYLAYER".
    EXPECT_EQ(get("CECOLOR"), TypedValue(RTSTR, c.reads)) << c.text;
  }
  // The number 1 is refused though the text "1" is accepted, because no integer is converted to
  // text.
  EXPECT_EQ(set("CECOLOR", TypedValue(RTSHORT, 1)), kInvalid);
}

// A name is looked up without regard to case, and the record's own spelling is what gets stored.
// An unknown or empty name is refused.
TEST_F(SysVarsTest, NamesMustNameARecord) {
  addLayer("Wall", false);
  // This layer exists, so its refusal below comes from being frozen and not from a failed lookup.
  addLayer("Frozen", true);
  EXPECT_EQ(set("CLAYER", TypedValue(RTSTR, "NoSuchLayer")), kInvalid);
  EXPECT_EQ(set("CLAYER", TypedValue(RTSTR, "")), kInvalid);
  EXPECT_EQ(set("CLAYER", TypedValue(RTSTR, "Frozen")), kInvalid);
  // After three refusals the current layer is still the default one.
  EXPECT_EQ(get("CLAYER"), TypedValue(RTSTR, "0"));
  // The layer's own spelling is kept.
  ASSERT_EQ(set("CLAYER", TypedValue(RTSTR, "WALL")), kOk);
  EXPECT_EQ(get("CLAYER"), TypedValue(RTSTR, "Wall"));
  // The header holds the record's spelling too, so it isn't merely adjusted when read.
  EXPECT_EQ(doc.database().header().string("CLAYER"), "Wall");

  EXPECT_EQ(set("CELTYPE", TypedValue(RTSTR, "DASHED")), kInvalid);
  EXPECT_EQ(set("CELTYPE", TypedValue(RTSTR, "continuous")), kOk);
  EXPECT_EQ(get("CELTYPE"), TypedValue(RTSTR, "CONTINUOUS"));
  EXPECT_EQ(set("CELTYPE", TypedValue(RTSTR, "ByBlock")), kOk);
  EXPECT_EQ(set("TEXTSTYLE", TypedValue(RTSTR, "NOSUCHSTYLE")), kInvalid);
  EXPECT_EQ(set("TEXTSTYLE", TypedValue(RTSTR, "standard")), kOk);
  EXPECT_EQ(get("TEXTSTYLE"), TypedValue(RTSTR, "STANDARD"));
  // The host itself may set DIMSTYLE, to a style that exists.
  EXPECT_EQ(vars.set(&doc, "DIMSTYLE", TypedValue(RTSTR, "NOSUCH"), true), kInvalid);
  // The last argument lifts only the read-only refusal; the style must still exist, as the set
  // above shows.
  EXPECT_EQ(vars.set(&doc, "DIMSTYLE", TypedValue(RTSTR, "standard"), true), kOk);
}

// One SysVars is used with two documents, so each variable shows where it lives: a value seen
// through both belongs to the session, a value seen through one belongs to that document or its
// drawing.
TEST_F(SysVarsTest, DocumentAndSessionScopes) {
  Document other(std::make_unique<db::Database>());
  TypedValue v;

  // Per document: the host's CMDNAMES, ERRNO, snap settings.
  ASSERT_EQ(vars.set(&doc, "CMDNAMES", TypedValue(RTSTR, "WALLDRAW"), true), kOk);
  ASSERT_EQ(vars.set(&doc, "ERRNO", TypedValue(RTSHORT, 52)), kOk);
  ASSERT_EQ(vars.set(&doc, "SNAPMODE", TypedValue(RTSHORT, 1)), kOk);
  EXPECT_EQ(get("CMDNAMES"), TypedValue(RTSTR, "WALLDRAW"));
  // Document variables are kept in the document's own map, under the name in capitals.
  EXPECT_EQ(doc.vars().at("CMDNAMES"), TypedValue(RTSTR, "WALLDRAW"));
  ASSERT_EQ(vars.get(&other, "CMDNAMES", v), kOk);
  EXPECT_EQ(v, TypedValue(RTSTR, ""));
  // The fallback -1 differs from the default 0, so a 0 here proves that the variable was really
  // read.
  EXPECT_EQ(vars.getShort(&other, "ERRNO", -1), 0);
  EXPECT_EQ(vars.getShort(&other, "SNAPMODE", -1), 0);

  // Per drawing.
  ASSERT_EQ(set("LTSCALE", TypedValue(RTREAL, 50.0)), kOk);
  // LTSCALE is 50.0 in doc's header, while the other drawing keeps its 1.0.
  EXPECT_DOUBLE_EQ(vars.getReal(&other, "LTSCALE"), 1.0);

  // Shared by the session, also without a document.
  ASSERT_EQ(set("FILEDIA", TypedValue(RTSHORT, 0)), kOk);
  ASSERT_EQ(vars.set(nullptr, "OSMODE", TypedValue(RTSHORT, 33)), kOk);
  EXPECT_EQ(vars.getShort(&other, "FILEDIA", -1), 0);
  EXPECT_EQ(vars.getShort(nullptr, "FILEDIA", -1), 0);
  // Set without a document above and read through one here: session variables ignore which
  // document is passed.
  EXPECT_EQ(vars.getShort(&doc, "OSMODE", -1), 33);
  // Another session starts from the defaults.
  SysVars fresh;
  // The same document is passed, but another SysVars gives the default 1, so the 0 was held by the
  // vars object and not by the document.
  EXPECT_EQ(fresh.getShort(&doc, "FILEDIA", -1), 1);

  // Drawing and document variables need a document.
  EXPECT_EQ(vars.get(nullptr, "LTSCALE", v), ErrorStatus::eNoDatabase);
  // A null document is reported as eNoDatabase, not answered with the default, so the caller can
  // tell that there was nowhere to read from.
  EXPECT_EQ(vars.get(nullptr, "CMDNAMES", v), ErrorStatus::eNoDatabase);
  EXPECT_EQ(vars.set(nullptr, "ERRNO", TypedValue(RTSHORT, 1)), ErrorStatus::eNoDatabase);
}

// Passing true lets the host write what ordinary callers may only read, such as the running
// command's name.
TEST_F(SysVarsTest, ReadOnlyVariablesTheHostSets) {
  ASSERT_EQ(vars.set(&doc, "CMDNAMES", TypedValue(RTSTR, "LINE"), true), kOk);
  EXPECT_EQ(get("CMDNAMES"), TypedValue(RTSTR, "LINE"));
  ASSERT_EQ(vars.set(&doc, "EXTMAX", TypedValue(RT3DPOINT, Point3d(10, 20, 0)), true), kOk);
  // The flag changes who may set, not where the value goes: EXTMAX is still stored in the
  // drawing's header.
  EXPECT_EQ(doc.database().header().point("EXTMAX"), Point3d(10, 20, 0));
  // Checks still apply to the host's own sets.
  EXPECT_EQ(vars.set(&doc, "CMDNAMES", TypedValue(RTSHORT, 1), true), kInvalid);
}

// With a path, both variables come from splitting it after the last slash: "/tmp/plans/Plan1.dwg"
// gives "Plan1.dwg" and "/tmp/plans/", the folder keeping its slash.
TEST_F(SysVarsTest, DrawingNameAndFolderComeFromTheDocument) {
  Document saved(std::make_unique<db::Database>(), "/tmp/plans/Plan1.dwg");
  TypedValue v;
  ASSERT_EQ(vars.get(&saved, "DWGNAME", v), kOk);
  EXPECT_EQ(v, TypedValue(RTSTR, "Plan1.dwg"));
  ASSERT_EQ(vars.get(&saved, "DWGPREFIX", v), kOk);
  EXPECT_EQ(v, TypedValue(RTSTR, "/tmp/plans/"));
  EXPECT_EQ(vars.getShort(&saved, "DWGTITLED", -1), 1);
  saved.setPath("/tmp/Other.dwg");
  // The name follows the new path at once, so nothing has to be refreshed after setPath.
  EXPECT_EQ(vars.getString(&saved, "DWGNAME"), "Other.dwg");
  // Refused even with the host's flag, unlike CMDNAMES; the way to change the name is to change
  // the document's path.
  EXPECT_EQ(vars.set(&saved, "DWGNAME", TypedValue(RTSTR, "x.dwg"), true), kReadOnly);

  doc.vars()["DWGNAME"] = TypedValue(RTSTR, "Drawing1.dwg");  // as the session names it
  EXPECT_EQ(vars.getString(&doc, "DWGNAME"), "Drawing1.dwg");
  // The fallback "?" shows that the empty text is the variable's real value and not a failed read.
  EXPECT_EQ(vars.getString(&doc, "DWGPREFIX", "?"), "");
  EXPECT_EQ(vars.getShort(&doc, "DWGTITLED", -1), 0);
}

TEST_F(SysVarsTest, SupportPathFromTheEnvironmentUnlessTheHostSetsIt) {
  const char* saved = std::getenv("QV_ACADPREFIX");
  // Copied before setenv, since changing the environment can invalidate the pointer getenv
  // returned. After this, saved is tested only for null.
  std::string keep = saved ? saved : "";
  setenv("QV_ACADPREFIX", "/opt/qv/Support;/opt/qv/Fonts", 1);
  // The environment changed after vars was built and is still picked up, so it is consulted when
  // the variable is read.
  EXPECT_EQ(vars.getString(&doc, "ACADPREFIX"), "/opt/qv/Support;/opt/qv/Fonts");
  unsetenv("QV_ACADPREFIX");
  EXPECT_EQ(vars.getString(&doc, "ACADPREFIX", "?"), "");
  ASSERT_EQ(vars.set(&doc, "ACADPREFIX", TypedValue(RTSTR, "/srv/support/"), true), kOk);
  // Read without a document: the host's value belongs to the session.
  EXPECT_EQ(vars.getString(nullptr, "ACADPREFIX"), "/srv/support/");
  if (saved) setenv("QV_ACADPREFIX", keep.c_str(), 1);
}

// The shortcuts have no status to return, so an unknown name and a value of the wrong kind both
// give the fallback. A caller who must tell these apart from a real value needs get.
TEST_F(SysVarsTest, TypedShortcutsFallBack) {
  EXPECT_EQ(vars.getShort(&doc, "NOSUCHVAR", -3), -3);
  EXPECT_EQ(vars.getShort(&doc, "CLAYER", -3), -3);
  EXPECT_EQ(vars.getString(&doc, "OSMODE", "fallback"), "fallback");
  EXPECT_DOUBLE_EQ(vars.getReal(&doc, "VIEWSIZE"), 10000.0);
  // An integer variable is accepted where a real is asked for: the short 3 becomes 3.0. A text is
  // not turned into a number, as CLAYER shows above.
  EXPECT_DOUBLE_EQ(vars.getReal(&doc, "PICKBOX"), 3.0);
  EXPECT_EQ(vars.getPoint(&doc, "UCSXDIR"), Point3d(1, 0, 0));
  // LTSCALE is no point, so the result is the default Point3d.
  EXPECT_EQ(vars.getPoint(&doc, "LTSCALE"), Point3d());
}

// Both are read without a document, as they depend only on the clock. CDATE is written as year,
// month and day in one number, so 20240101 is 2024-01-01; DATE counts days, with midnight falling
// on .5.
TEST_F(SysVarsTest, DatesReadTheClock) {
  double cdate = vars.getReal(nullptr, "CDATE");
  EXPECT_GT(cdate, 20240101.0);
  EXPECT_LT(cdate, 21000101.0);
  double date = vars.getReal(nullptr, "DATE");
  EXPECT_GT(date, 2460310.5);  // 2024-01-01
  EXPECT_LT(date, 2488069.5);  // 2100-01-01
}

}  // namespace
}  // namespace host::editor

namespace host::editor {
namespace {

// The session's editor reactors hear every set that took, by its name in capitals; a drawing
// variable is told to the drawing's database reactors too.
TEST(SysVarChanged, EditorAndDatabaseReactorsHearTheSetsThatTook) {
  // Records the names in the order they arrive, so the test can check what was told, how often and
  // in which order.
  struct EditorEar : EditorReactor {
    std::vector<std::string> heard;
    void sysVarChanged(const std::string& name) override { heard.push_back(name); }
  };
  struct DatabaseEar : db::DatabaseReactor {
    std::vector<std::string> heard;
    void headerSysVarChanged(const db::Database&, const std::string& name) override {
      heard.push_back(name);
    }
  };
  // Declared before the two listeners and so destroyed after them, which is why they have to be
  // removed by hand further down.
  Session session;
  Document& doc = session.newDocument();
  EditorEar editor;
  DatabaseEar database;
  session.addReactor(&editor);
  doc.database().addReactor(&database);
  // The layer must exist before CLAYER is set, or the set would be refused and nobody would hear
  // of it.
  auto layer = std::make_unique<db::LayerTableRecord>();
  layer->setName("WALL");
  ASSERT_FALSE(
      db::addRecordTo(doc.database(), doc.database().layerTableId(), std::move(layer)).isNull());
  // Told to both listeners, as CLAYER belongs to the drawing, and by the variable's name in
  // capitals though it was set as "clayer".
  EXPECT_EQ(session.sysvars().set(&doc, "clayer", TypedValue(RTSTR, "wall")), kOk);
  // A refused set must stay silent; one that told its listeners before checking would add a second
  // CLAYER to both lists.
  EXPECT_EQ(session.sysvars().set(&doc, "CLAYER", TypedValue(RTSTR, "NOSUCH")), kInvalid);
  // CMDECHO is not kept in the drawing, so only the editor's listener hears of it.
  EXPECT_EQ(session.sysvars().set(&doc, "cmdecho", TypedValue(RTSHORT, 0)), kOk);
  // Both listeners were registered by address and are locals, so they are taken off before they go
  // out of scope while the session still lives.
  session.removeReactor(&editor);
  doc.database().removeReactor(&database);
  EXPECT_EQ(editor.heard, (std::vector<std::string>{"CLAYER", "CMDECHO"}));
  EXPECT_EQ(database.heard, (std::vector<std::string>{"CLAYER"}));
}

}  // namespace
}  // namespace host::editor
