// A person at the terminal must learn from the elevator dialog's picture which dimension each
// letter of the size list is: the words follow the picture the options choose.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "detail/Elvion/elevator_info.h"
#include "host/os/module_library.h"
#include "host/ui/terminal_presenter.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

TEST(ElvionPictureWords, ThePictureNamesItsLettersAndFollowsTheOptions) {
  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  host::os::ModuleLibrary library;
  std::string error;
  ASSERT_EQ(library.load(QV_MODULE_BUILD_DIR, "Elvion", &error), host::ErrorStatus::eOk) << error;
  auto call = library.findFunction<int(ElevatorInfo*, char*, int*)>("CallElvion");
  ASSERT_NE(call, nullptr);
  // Stretcher car, then the fancy frame, then detailed.
  std::istringstream in("click 1006\nclick 1008\nclick 1002\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter person(in, shown);
  host::ui::setPresenter(&person);
  ElevatorInfo info{};
  char layer[kElvionLayerMax + 1] = {};
  int colour = 0;
  EXPECT_EQ(call(&info, layer, &colour), 0);
  host::ui::setPresenter(&host.presenter());
  const std::string out = shown.str();
  const std::string car = "A: 카 폭, B: 카 깊이, ENT: 입구 폭";
  const std::string alcove = car + ", W: 뒤 운구 공간 폭, D: 뒤 운구 공간 깊이";
  for (const std::string& said :
       {"  [1000] picture showing \"엘리베이터 평면 (일반형, 일반형 틀, 간단히) " + car + "\"\n",
        "  1000 showing \"엘리베이터 평면 (운구형, 일반형 틀, 간단히) " + alcove + "\"\n",
        "  1000 showing \"엘리베이터 평면 (운구형, 고급형 틀, 간단히) " + alcove + "\"\n",
        "  1000 showing \"엘리베이터 평면 (운구형, 고급형 틀, 자세히) " + alcove + "\"\n"})
    EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
  EXPECT_EQ(out.find("bitmap 13"), std::string::npos) << out;
}

}  // namespace
