// A long MTEXT comes in pieces (groups 3, then 1): an escape or a character cut between two
// pieces must read as the one character it is, and written pieces must read back as the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/mtext.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"

namespace host::dxf {
namespace {

using db::ObjectId;

// A drawing of one MTEXT whose text is the pieces as the file holds them (the last in group 1
// when closed).
std::string fileOf(const std::string& codePage, const std::vector<std::string>& pieces,
                   bool closed = true) {
  std::string file =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n"
      "  3\n" +
      codePage +
      "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nMTEXT\n"
      "  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n";
  for (std::size_t i = 0; i < pieces.size(); ++i)
    file += (i + 1 < pieces.size() || !closed ? "  3\n" : "  1\n") + pieces[i] + "\n";
  return file + "  0\nENDSEC\n  0\nEOF\n";
}

std::string contentsOf(const ReadResult& r) {
  if (r.error || r.db->modelSpaceEntities().size() != 1) return "(no MTEXT)";
  auto* m = db::objectCast<db::MText>(r.db->peek(r.db->modelSpaceEntities()[0]));
  return m ? m->contents() : "(no MTEXT)";
}

TEST(LongText, PiecesAreJoinedBeforeTheirEscapesAndCharactersAreDecoded) {
  struct Case {
    const char* what;
    const char* codePage;
    std::string raw;  // the text as the file holds it, cut at every place of `cuts`
    std::vector<std::size_t> cuts;
    std::string text;
  };
  const std::string word = "\\U+0440\\U+0430\\U+0437\\U+043c\\U+0435";  // размe
  const Case cases[] = {
      {"\\U+ escape", "ANSI_1252", "a" + word + "b", {1, 8, 22, 23, 24, 25, 26, 27, 28}, "aразмеb"},
      {"surrogate pair", "ANSI_1252", "<\\U+D83D\\U+DE00>", {3, 8, 10, 14}, "<😀>"},
      {"\\M+ escape", "ANSI_1252", "x\\M+5C6BDy", {2, 4, 5, 7, 8}, "x平y"},
      {"a cp949 double byte", "ANSI_949", "\xC6\xF2\xB8\xE9\xB5\xB5", {1, 3, 5}, "평면도"},
      // A backslash written as an escape stays one: the letters after it are text.
      {"escaped backslash", "ANSI_1252", "\\U+005CU+043c", {1, 7, 8}, "\\U+043c"},
  };
  for (const Case& c : cases) {
    for (std::size_t cut : c.cuts) {
      SCOPED_TRACE(std::string(c.what) + " cut at " + std::to_string(cut));
      ReadResult r = readDxf(fileOf(c.codePage, {c.raw.substr(0, cut), c.raw.substr(cut)}));
      ASSERT_FALSE(r.error) << r.error->text();
      EXPECT_TRUE(r.warnings.empty());
      EXPECT_EQ(contentsOf(r), c.text);
    }
  }
  // Pieces without their closing group 1 are the text all the same.
  ReadResult r = readDxf(fileOf("ANSI_1252", {"a\\U+04", "40b"}, false));
  ASSERT_FALSE(r.error) << r.error->text();
  EXPECT_EQ(contentsOf(r), "aрb");
}

TEST(LongText, WrittenPiecesReadBackAsTheTextWhereverTheyAreCut) {
  // A backslash of the text that reads as an escape, and escapes the writer makes, at every
  // place around the end of the first piece (250 bytes).
  for (const char* tail : {"\\U+043c размеров", "\\M+5C6BD 평면도", "\\\\U+0041", "😀\\P"}) {
    for (std::size_t lead = 236; lead <= 252; ++lead) {
      const std::string text = std::string(lead, 'x') + tail + std::string(300, 'y') + tail;
      for (DxfVersion version : {DxfVersion::kR2000, DxfVersion::kR2018}) {
        SCOPED_TRACE(std::string(tail) + " after " + std::to_string(lead) +
                     (version == DxfVersion::kR2000 ? " R2000" : " R2018"));
        db::Database made;
        auto mtext = std::make_unique<db::MText>();
        mtext->setContents(text);
        ObjectId id;
        ASSERT_EQ(made.appendEntity(std::move(mtext), id), ErrorStatus::eOk);
        std::string out;
        ASSERT_EQ(writeDxf(made, out, version), ErrorStatus::eOk);
        ReadResult back = readDxf(out);
        ASSERT_FALSE(back.error) << back.error->text();
        EXPECT_EQ(contentsOf(back), text);
      }
    }
  }
}

}  // namespace
}  // namespace host::dxf
