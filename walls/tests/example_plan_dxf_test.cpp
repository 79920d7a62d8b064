// The example drafting script draws the same plan as the stored drawing: every entity of its
// DXF (model space and block definitions), tag by tag, handles aside, so that a change meant to
// leave the drawing alone cannot move, add or drop anything unseen. With QV_UPDATE_GOLDEN=1 the
// stored entities are written again; review the difference before keeping it.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/dxf/dxf_writer.h"
#include "walls/tests/example_plan_modules.h"
#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

const char* const kStored = QV_SOURCE_DIR "/walls/tests/data/example_plan_entities.txt";

struct Tag {
  int code = 0;
  std::string value;
};

// Pointers and handles (5, 105, 320-369, 390, 1005) change with any object made on the way.
bool isHandle(int code) {
  return code == 5 || code == 105 || (code >= 320 && code <= 369) || code == 390 || code == 1005;
}

bool isReal(int code) {
  return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) ||
         (code >= 210 && code <= 239) || (code >= 1010 && code <= 1059);
}

// The tags of the BLOCKS and ENTITIES sections, handles left out.
std::vector<Tag> entityTags(const std::string& dxf) {
  std::vector<Tag> tags;
  std::istringstream in(dxf);
  std::string code, value;
  bool inside = false, sectionName = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const int c = std::atoi(code.c_str());
    if (c == 0 && value == "SECTION") {
      sectionName = true;
      continue;
    }
    if (sectionName) {
      sectionName = false;
      inside = value == "BLOCKS" || value == "ENTITIES";
      continue;
    }
    if (c == 0 && value == "ENDSEC") inside = false;
    if (inside && !isHandle(c)) tags.push_back({c, value});
  }
  return tags;
}

std::string toText(const std::vector<Tag>& tags) {
  std::string out;
  for (const Tag& t : tags)
    out += std::to_string(t.code) + "\n" + t.value + "\n";
  return out;
}

bool sameValue(const Tag& a, const Tag& b) {
  if (a.value == b.value) return true;
  if (!isReal(a.code)) return false;
  const double x = std::atof(a.value.c_str()), y = std::atof(b.value.c_str());
  return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
}

class ExamplePlanDxf : public WallDrawTest {};

TEST_F(ExamplePlanDxf, TheScriptDrawsTheStoredEntities) {
  ASSERT_EQ(LoadExamplePlanModules(host, install.root()), "");
  std::ifstream script(QV_EXAMPLES_DIR "/plan.scr");
  ASSERT_TRUE(script);
  run(std::string(std::istreambuf_iterator<char>(script), {}));
  std::string dxf;
  ASSERT_EQ(host::dxf::writeDxf(host.db(), dxf), host::ErrorStatus::eOk);
  const std::vector<Tag> drawn = entityTags(dxf);

  if (const char* update = std::getenv("QV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(kStored, std::ios::binary) << toText(drawn);
    return;
  }
  std::ifstream stored(kStored, std::ios::binary);
  ASSERT_TRUE(stored) << "missing " << kStored << " (run with QV_UPDATE_GOLDEN=1)";
  // The stored file is tags as written, two lines each, so it reads like a DXF section.
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  text.append(std::istreambuf_iterator<char>(stored), {});
  const std::vector<Tag> expected = entityTags(text + "0\nENDSEC\n");

  std::size_t entity = 0;
  std::string kind;
  for (std::size_t i = 0; i < std::min(drawn.size(), expected.size()); ++i) {
    if (expected[i].code == 0) {
      ++entity;
      kind = expected[i].value;
    }
    ASSERT_TRUE(drawn[i].code == expected[i].code && sameValue(drawn[i], expected[i]))
        << "entity " << entity << " (" << kind << "), tag " << i << ": drawn " << drawn[i].code
        << " " << drawn[i].value << ", stored " << expected[i].code << " " << expected[i].value;
  }
  EXPECT_EQ(drawn.size(), expected.size()) << "after entity " << entity << " (" << kind << ")";
}

}  // namespace
}  // namespace walltest
