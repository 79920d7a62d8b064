// Every slide a shipped dialog names as "LIB(name)" is found in the shipped slide libraries:
// two libraries whose names differ only in case hid each other's slides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host/ui/slide_find.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QV_SOURCE_DIR;

// The slide libraries of the install's data, by their names in upper case.
std::set<std::string> libraryNames(std::vector<std::string>& clashes) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "data")) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ext != ".SLB") continue;
    std::string name = entry.path().stem().string();
    for (char& c : name)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    if (!names.insert(name).second) clashes.push_back(entry.path().string());
  }
  return names;
}

TEST(SlideReferences, EverySlideADialogNamesIsInTheShippedLibraries) {
  std::vector<std::string> clashes;
  const std::set<std::string> libraries = libraryNames(clashes);
  EXPECT_TRUE(clashes.empty()) << "libraries named alike: " << clashes.front();
  const std::vector<fs::path> folders = {kSource / "data" / "Lisp", kSource / "data" / "Support",
                                         kSource / "data"};
  const std::regex reference("\"([A-Za-z0-9_]+)\\(([A-Za-z0-9_-]+)\\)\"");
  int checked = 0;
  for (const char* area :
       {"detail", "main", "modify", "openings", "plan", "symbols", "walls", "runtime", "data"}) {
    if (!fs::exists(kSource / area)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / area)) {
      const std::string ext = entry.path().extension().string();
      const std::string where = entry.path().string();
      if ((ext != ".cpp" && ext != ".dcl" && ext != ".DCL") ||
          where.find("/tests/") != std::string::npos)
        continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), reference), end; it != end; ++it) {
        std::string library = (*it)[1];
        for (char& c : library)
          c = char(std::toupper(static_cast<unsigned char>(c)));
        if (!libraries.count(library)) continue;  // not a slide reference
        host::ui::Slide slide;
        EXPECT_EQ(
            host::ui::findSlide((*it)[0].str().substr(1, (*it)[0].length() - 2), folders, slide),
            host::ErrorStatus::eOk)
            << (*it)[0] << " in " << where;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
