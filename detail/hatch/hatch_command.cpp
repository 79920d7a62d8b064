// QvHatchDraw: the main dialog, the own pattern page and the pattern file's pages in turn
// until the main dialog is accepted, then the boundary by the chosen method and its hatches.
#include "detail/hatch/hatch.h"
#include "detail/hatch/hatch_commands.h"
#include "host/base/status.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::detail {

namespace hatch {

namespace {

enum class Page { kMain, kOwn, kPatternFile };
constexpr int kAccepted = 1, kCancelled = 0;

// A cancelled pattern page leaves the pattern as it was before the pages opened: source,
// index and settings agree when the main dialog opens again.
void restorePattern(HatchSettings& s, const HatchSettings& before) {
  std::vector<std::string> names = std::move(s.patternNames);
  s = before;
  s.patternNames = std::move(names);
}

// kAccepted to draw, kCancelled to end, kDialogFailed.
int runDialogs(HatchSettings& s) {
  HatchSettings before;
  for (Page page = Page::kMain;;) {
    if (page == Page::kMain) {
      const int rc = showHatchMainDialog();
      if (rc == kDialogFailed) return rc;
      if (rc != 2) return rc == 1 ? kAccepted : kCancelled;
      before = s;
      page = Page::kOwn;
    } else {
      const int rc = page == Page::kOwn ? showOwnPatternPage() : showPatternFilePage();
      if (rc != 1) {
        restorePattern(s, before);
        return rc == kDialogFailed ? rc : kCancelled;
      }
      s.ownSource = page == Page::kOwn;
      page =
          page == Page::kOwn && s.ownIndex == kPatternFilePage ? Page::kPatternFile : Page::kMain;
    }
  }
}

}  // namespace

}  // namespace hatch

}  // namespace qv::detail

extern "C" int HatchDraw() {
  using namespace qv::detail::hatch;
  HatchSettings& s = hatchSettings();
  int rc = 0;
  qv::runCommand(
      {.banner = "\n>> Hatch Draw", .bannerAt = qv::BannerAt::kAfterSave, .guard = false}, [&] {
        if (s.layer.empty()) setlayer("C13", &s.layer);
        rc = runDialogs(s);
        if (rc == kAccepted) {
          Boundary boundary;
          if (getBoundary(s, boundary)) hatchBoundary(s, boundary);
        }
      });
  return rc == kDialogFailed ? host::RTERROR : host::RTNORM;
}
