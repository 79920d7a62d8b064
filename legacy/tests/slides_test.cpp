// Every slide a dialog of the single module names must be in the install's Lisp folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/slide_find.h"
#include "testing/temp_install.h"

namespace legacytest {
namespace {

TEST(LegacySlides, EverySlideTheDialogsNameIsFound) {
  qvtest::TempInstall install;
  std::vector<std::string> names = {"street", "street1", "QUARH(pad)"};
  for (int k = 1; k <= 9; ++k) {
    // The 0 is part of the literal, so k must stay a single digit: 9 gives parkty09, but 10 would
    // give parkty010.
    names.push_back("QUAR3(parkty0" + std::to_string(k) + ")");
    names.push_back("QUARH(pad-0" + std::to_string(k) + ")");
  }
  for (int k = 1; k <= 3; ++k)
    names.push_back("QUAR3(parklc0" + std::to_string(k) + ")");
  for (int k = 1; k <= 4; ++k)
    names.push_back("QUAR0(ctm" + std::to_string(k) + ")");
  for (const char* name : {"wpd", "wcl", "wpl", "wbd", "wld", "wod", "wcd"})
    names.push_back(std::string("QUARH(") + name + ")");
  for (const char* name : {"ansi31", "ansi37", "rconc"})
    names.push_back(std::string("acad(") + name + ")");
  for (const std::string& name : names) {
    // A fresh slide for each name keeps items loaded for an earlier one from satisfying the check
    // below.
    host::ui::Slide slide;
    // EXPECT lets the loop go on after a failure, so one run reports every missing slide by name.
    EXPECT_EQ(host::ui::findSlide(name, {install.lisp()}, slide), host::ErrorStatus::eOk) << name;
    EXPECT_FALSE(slide.items.empty()) << name;
  }
}

}  // namespace
}  // namespace legacytest
