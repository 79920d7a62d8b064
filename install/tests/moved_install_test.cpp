// The install stands on its own: copied to another folder, recorded there and started with the
// source tree out of reach (QV_SOURCE_DIR naming a folder that is not there), it draws the
// example plan as the install draws it with the source tree at hand. An installed program that
// read the build machine's data/Support and data/Fonts would leave the plan's dashed layers
// CONTINUOUS, move its texts and print errors naming files that are not there.
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "install/tests/installed_fixture.h"

namespace installtest {
namespace {

// A copy of the install at `to`: the programs and libraries linked to the install's own (never
// written, and large under the sanitizers), every other file copied.
void copyInstall(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path target = to / it->path().lexically_relative(from);
    if (it->is_symlink()) {
      fs::copy_symlink(it->path(), target);
    } else if (it->is_directory()) {
      fs::create_directories(target);
    } else {
      // An ELF file: a program or a library.
      char magic[4] = {};
      std::ifstream(it->path(), std::ios::binary).read(magic, 4);
      std::error_code ec;
      if (std::memcmp(magic, "\177ELF", 4) == 0) fs::create_hard_link(it->path(), target, ec);
      if (!fs::exists(target)) fs::copy_file(it->path(), target);
    }
  }
}

struct Tag {
  int code = 0;
  std::string value;
  bool operator==(const Tag&) const = default;
};

// The drawing in a DXF file: the tags of its TABLES, BLOCKS and ENTITIES sections, handles and
// pointers left out.
std::vector<Tag> drawingTags(const std::string& dxf) {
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
      inside = value == "TABLES" || value == "BLOCKS" || value == "ENTITIES";
      continue;
    }
    if (c == 0 && value == "ENDSEC") inside = false;
    const bool handle = c == 5 || c == 105 || (c >= 320 && c <= 369) || c == 390 || c == 1005;
    if (inside && !handle) tags.push_back({c, value});
  }
  return tags;
}

// Each layer's linetype (code 6 of its LAYER record).
std::map<std::string, std::string> layerLinetypes(const std::vector<Tag>& tags) {
  std::map<std::string, std::string> linetypes;
  std::string layer;
  bool inLayer = false;
  for (const Tag& t : tags) {
    if (t.code == 0) inLayer = t.value == "LAYER";
    if (!inLayer) continue;
    if (t.code == 2) layer = t.value;
    if (t.code == 6) linetypes[layer] = t.value;
  }
  return linetypes;
}

class MovedInstall : public Installed {
 protected:
  // Copies the install to the case's "install" folder, records it there and draws the example
  // plan with its host, `environment` before the program; the saved drawing's text.
  std::string drawPlan(const std::string& environment, Result& result) {
    const fs::path install = dir_ / "install";
    fs::remove_all(install);
    copyInstall(root(), install);
    const Result recorded = run(quoted(install / "qvhost") + " install-record " + quoted(install));
    EXPECT_EQ(recorded.status, 0) << recorded.output;
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "examples" / "plan.scr", work() / "plan.scr",
                  fs::copy_options::overwrite_existing);
    std::string loads;
    std::istringstream modules(readFile(fs::path(QV_SOURCE_DIR) / "examples" / "plan.modules"));
    for (std::string module; modules >> module;)
      loads += " --load " + module;
    fs::remove(work() / "plan.dxf");
    result =
        run(environment + quoted(install / "qvhost") + " run plan.scr --save plan.dxf -q" + loads);
    return readFile(work() / "plan.dxf");
  }
};

TEST_F(MovedInstall, DrawsTheExamplePlanWithTheSourceTreeOutOfReachAsWithIt) {
  Result withTree, without;
  const std::vector<Tag> expected =
      drawingTags(drawPlan("QV_SOURCE_DIR=" + quoted(QV_SOURCE_DIR) + " ", withTree));
  ASSERT_EQ(withTree.status, 0) << withTree.output;
  ASSERT_FALSE(expected.empty()) << withTree.output;
  const std::vector<Tag> drawn =
      drawingTags(drawPlan("QV_SOURCE_DIR=" + quoted(dir_ / "no-source-tree") + " ", without));
  EXPECT_EQ(without.status, 0) << without.output;
  EXPECT_EQ(without.output.find("<*ERROR*>"), std::string::npos) << without.output;

  // The dashed layers keep the linetypes of the install's acad.lin.
  const std::map<std::string, std::string> linetypes = layerLinetypes(drawn);
  for (const char* layer : {"CEN", "FOOTING", "BEAM", "HIDDEN", "AREA"}) {
    ASSERT_TRUE(linetypes.count(layer)) << layer;
    EXPECT_NE(linetypes.at(layer), "CONTINUOUS") << layer;
    EXPECT_EQ(linetypes.at(layer), layerLinetypes(expected).at(layer)) << layer;
  }
  // And everything else: each text where the install's font measures put it.
  for (std::size_t i = 0; i < std::min(drawn.size(), expected.size()); ++i)
    ASSERT_EQ(drawn[i], expected[i])
        << "tag " << i << ": drawn " << drawn[i].code << " " << drawn[i].value
        << ", with the source tree " << expected[i].code << " " << expected[i].value;
  EXPECT_EQ(drawn.size(), expected.size());
}

}  // namespace
}  // namespace installtest
