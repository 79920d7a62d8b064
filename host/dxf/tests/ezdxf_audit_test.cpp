// An independent reader (ezdxf) loads what we write, finds nothing to repair, and sees the
// same entities, layers and Korean strings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "host/db/attribute.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/tests/ezdxf_runner.h"
#include "host/dxf/tests/sample_drawing.h"

namespace host::dxf {
namespace {

using namespace testing;

using testing_ezdxf::commandOutput;
using testing_ezdxf::ezdxfAvailable;
using testing_ezdxf::kPython;

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// The summary the script prints, made from our own database.
std::string entityJson(const db::Database& db, ObjectId id) {
  auto* e = static_cast<const db::Entity*>(db.peek(id));
  std::vector<std::string> texts;
  if (auto* t = dynamic_cast<const db::Text*>(e)) texts.push_back(t->textString());
  if (auto* m = dynamic_cast<const db::MText*>(e)) texts.push_back(m->contents());
  if (auto* insert = dynamic_cast<const db::BlockReference*>(e)) {
    for (ObjectId a : insert->attributes())
      texts.push_back(static_cast<const db::AttributeReference*>(db.peek(a))->value());
  }
  std::string out = "{\"layer\": " + jsonString(e->layer()) + ", \"texts\": [";
  for (std::size_t i = 0; i < texts.size(); ++i)
    out += (i ? ", " : "") + jsonString(texts[i]);
  return out + "], \"type\": " + jsonString(e->dxfName()) + "}";
}

std::string expectedSummary(const db::Database& db) {
  auto list = [&](ObjectId block) {
    std::string out = "[";
    auto* btr = static_cast<const db::BlockTableRecord*>(db.peek(block));
    bool first = true;
    for (ObjectId id : btr->entities()) {
      out += (first ? "" : ", ") + entityJson(db, id);
      first = false;
    }
    return out + "]";
  };
  std::vector<std::string> layers;
  auto* table = static_cast<const db::SymbolTable*>(db.peek(db.layerTableId()));
  for (ObjectId id : table->records())
    layers.push_back(db.recordName(id));
  // ezdxf adds the layer dimensions use for their definition points when a drawing lacks it.
  if (std::find(layers.begin(), layers.end(), "Defpoints") == layers.end())
    layers.push_back("Defpoints");
  std::sort(layers.begin(), layers.end());
  std::string out = "{\"entities\": " + list(db.modelSpaceId()) + ", \"layers\": [";
  for (std::size_t i = 0; i < layers.size(); ++i)
    out += (i ? ", " : "") + jsonString(layers[i]);
  return out + "], \"paper\": " + list(db.paperSpaceId()) + "}";
}

// Writes db in a version, has ezdxf audit it, and compares what ezdxf sees with the database.
void expectAuditPasses(const db::Database& db, DxfVersion version) {
  // One folder per process: the test shards run side by side.
  auto dir = std::filesystem::temp_directory_path() /
             ("qv_ezdxf_audit_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / "sample.dxf";
  ASSERT_EQ(writeDxfFile(db, path, version), ErrorStatus::eOk);

  std::string script = std::string(QV_SOURCE_DIR) + "/host/dxf/tests/ezdxf_summary.py";
  std::string out =
      commandOutput(std::string(kPython) + " " + script + " " + path.string() + " 2>&1");
  std::istringstream lines(out);
  std::string errors, fixes, json, line, messages;
  std::getline(lines, errors);
  std::getline(lines, fixes);
  while (std::getline(lines, line)) {
    if (line.rfind("! ", 0) == 0)
      messages += line + "\n";
    else
      json = line;
  }
  EXPECT_EQ(errors, "errors 0") << out;
  EXPECT_EQ(fixes, "fixes 0") << messages;
  EXPECT_EQ(json, expectedSummary(db));
  std::filesystem::remove_all(dir);
}

TEST(EzdxfAudit, WrittenDrawingPassesTheAuditAndReadsTheSame) {
  if (!ezdxfAvailable()) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf";
  SampleDrawing sample = makeSampleDrawing();
  for (DxfVersion version : {DxfVersion::kR2000, DxfVersion::kR2018}) {
    SCOPED_TRACE(int(version));
    expectAuditPasses(*sample.db, version);
  }
}

TEST(EzdxfAudit, DrawingsFromOtherProgramsWrittenBackPassTheAudit) {
  if (!ezdxfAvailable()) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf";
  const auto fixtures = std::filesystem::path(QV_SOURCE_DIR) / "host/dxf/tests/fixtures/interop";
  for (const char* name :
       {"ezdxf_r2018.dxf", "mtext_embedded_xdata.dxf", "insert_undefined_block.dxf",
        "dangling_pointers.dxf", "c3_no_codepage_1252.dxf", "gdal_lineweights.dxf",
        "r14_owner_missing.dxf", "unused_arrow_block.dxf", "solid_hatch_scale_angle.dxf",
        "mtext_cut_escape.dxf", "r2013_version.dxf", "duplicate_handles.dxf"}) {
    SCOPED_TRACE(name);
    ReadResult r = readDxfFile(fixtures / name);
    ASSERT_FALSE(r.error) << r.error->text();
    expectAuditPasses(*r.db, DxfVersion::kAsDrawing);
  }
}

}  // namespace
}  // namespace host::dxf
