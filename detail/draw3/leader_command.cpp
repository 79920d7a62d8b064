// The leader command: the layers of the leader and its texts on the first run, the settings
// dialog, then the leader of the chosen type in the chosen text style.
#include "detail/draw3/draw3_commands.h"
#include "detail/draw3/draw3_state.h"
#include "detail/draw3/leader.h"
#include "detail/draw3/leader_settings.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::detail {

void runLeaderDraw() {
  using namespace draw3;
  LeaderSettings& s = leaderSettings();
  if (s.leaderLayer.empty()) setlayer("C22", &s.leaderLayer);
  if (s.textLayer.empty()) setlayer("C17", &s.textLayer);
  libraryState().leaderMode = 0;
  if (showLeaderDialog() != 1) return;
  host::editor::Session& session = host::editor::Session::current();
  const std::string style = session.sysvars().getString(session.currentDocument(), "TEXTSTYLE");
  qv::setSysString("TEXTSTYLE", s.textStyle);
  drawLeaderType(s.leaderType);
  qv::setSysString("TEXTSTYLE", style);
}

}  // namespace qv::detail

extern "C" void LeaderDraw() {
  qv::runCommand({.banner = "\n>> Leader Draw", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::detail::runLeaderDraw);
}

extern "C" void LeaderTypeSelect() {
  qv::detail::draw3::showLeaderTypeDialog();
  host::editor::Session::current().postCommand("LEADERDRAW ");
}
