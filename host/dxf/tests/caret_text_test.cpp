// A text's control characters (a memo's line breaks) and carets go out in caret form in every
// version we write, and come back unchanged through our reader and through ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/db/database.h"
#include "host/db/text.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tests/ezdxf_runner.h"

namespace host::dxf {
namespace {

namespace fs = std::filesystem;
using testing_ezdxf::commandOutput;
using testing_ezdxf::kPython;

const std::vector<std::string> kCaretTexts = {"a\nb", "x^y", "줄\r\n바꿈\t^"};

std::vector<std::string> caretTextsOf(const db::Database& db) {
  std::vector<std::string> out;
  for (db::ObjectId id : db.modelSpaceEntities())
    if (auto* t = dynamic_cast<const db::Text*>(db.peek(id))) out.push_back(t->textString());
  return out;
}

TEST(CaretText, ControlCharactersAndCaretsComeBackThroughUsAndEzdxf) {
  const bool ezdxf = testing_ezdxf::ezdxfAvailable();
  fs::path dir = fs::temp_directory_path() / ("qv_caret_text_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // ezdxf shows the texts as filed, then writes the drawing again.
  std::ofstream(dir / "resave.py") << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for text in doc.modelspace().query("TEXT"):
    print(text.dxf.text)
doc.saveas(sys.argv[2])
)";
  for (DxfVersion version : {DxfVersion::kR2000, DxfVersion::kR2018}) {
    SCOPED_TRACE(version == DxfVersion::kR2000 ? "R2000" : "R2018");
    db::Database db;
    db.ensureDefaultRecords();
    for (const std::string& s : kCaretTexts) {
      db::ObjectId id;
      ASSERT_EQ(db.appendEntity(std::make_unique<db::Text>(geom::Point3d(0, 0), s, 2.5), id),
                ErrorStatus::eOk);
    }
    std::string bytes;
    ASSERT_EQ(writeDxf(db, bytes, version), ErrorStatus::eOk);
    EXPECT_NE(bytes.find("\n  1\na^Jb\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n  1\nx^y\n"), std::string::npos);
    ReadResult ours = readDxf(bytes);
    ASSERT_TRUE(ours.db) << ours.error->text();
    EXPECT_EQ(caretTextsOf(*ours.db), kCaretTexts);

    if (!ezdxf) continue;
    ASSERT_EQ(writeDxfFile(db, dir / "ours.dxf", version), ErrorStatus::eOk);
    std::string shown =
        commandOutput(std::string(kPython) + " " + (dir / "resave.py").string() + " " +
                      (dir / "ours.dxf").string() + " " + (dir / "theirs.dxf").string() + " 2>&1");
    EXPECT_EQ(shown, "a^Jb\nx^y\n줄^M^J바꿈^I^\n");
    ReadResult theirs = readDxfFile(dir / "theirs.dxf");
    ASSERT_TRUE(theirs.db) << theirs.error->text();
    EXPECT_EQ(caretTextsOf(*theirs.db), kCaretTexts);
  }
  fs::remove_all(dir);
}

// A text as a file holds it and the text it reads as. A save writes back the bytes read: a caret
// spelled "^ " where a bare one would do came back bare, which changed other programs' files.
// The same texts made by our code in another drawing are spelled by the encoder.
TEST(CaretText, CaretFormsReadAsDefinedAndGoBackAsTheyWere) {
  struct Case {
    std::string raw, text, ours;  // ours: how the encoder spells text
  };
  std::vector<Case> cases = {
      {"abc^adef", "abc^adef", "abc^adef"},
      {"abc^", "abc^", "abc^"},
      {"abc^ ", "abc^", "abc^"},
      {"x^ y", "x^y", "x^y"},
      {"a^ Jb^ ^ ", "a^Jb^^", "a^ Jb^ ^"},
      {"^`^z^~", "^`^z^~", "^`^z^~"},
      {"\\S1^ 2;", "\\S1^2;", "\\S1^2;"},
  };
  for (char c = '@'; c <= '_'; ++c) {
    const std::string form = std::string("^") + c;
    const std::string text = "a" + std::string(1, char(c - '@')) + "b";
    cases.push_back({"a" + form + "b", text, "a" + form + "b"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const std::string file =
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
        " 40\n2.5\n  1\n" +
        c.raw + "\n  0\nENDSEC\n  0\nEOF\n";
    ReadResult read = readDxf(file);
    ASSERT_TRUE(read.db) << read.error->text();
    EXPECT_EQ(caretTextsOf(*read.db), std::vector<std::string>{c.text});
    std::string bytes;
    ASSERT_EQ(writeDxf(*read.db, bytes), ErrorStatus::eOk);
    EXPECT_NE(bytes.find("\n  1\n" + c.raw + "\n"), std::string::npos);

    db::Database ours;
    ours.ensureDefaultRecords();
    db::ObjectId id;
    ASSERT_EQ(ours.appendEntity(std::make_unique<db::Text>(geom::Point3d(0, 0), c.text, 2.5), id),
              ErrorStatus::eOk);
    ASSERT_EQ(writeDxf(ours, bytes), ErrorStatus::eOk);
    EXPECT_NE(bytes.find("\n  1\n" + c.ours + "\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace host::dxf
