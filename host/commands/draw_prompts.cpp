// Prompts and defaults the drawing commands share.
#include "host/commands/draw_prompts.h"

#include <algorithm>

#include "host/commands/settings_helpers.h"
#include "host/editor/answer_channel.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"

namespace host::commands {

using settings::session;

DrawDefaults& drawDefaults() {
  static DrawDefaults detached;
  editor::Document* doc = session().currentDocument();
  return doc ? doc->extension<DrawDefaults>() : detached;
}

bool retryAfterRefusal(std::string_view message) {
  session().print(message);
  editor::AnswerChannel& channel = editor::currentChannel();
  if (!channel.isScripted()) {
    channel.askAgain();
    return true;
  }
  std::string text(message);
  std::erase(text, '\n');
  channel.answerRejected(text);
  return false;
}

int getDistOrPoint(const geom::Point3d& base, std::string_view prompt, double& distance,
                   std::optional<geom::Point3d>& picked) {
  // A point answer becomes LASTPOINT; a number leaves it at `base`. A point at `base` itself
  // is a zero distance, which the callers refuse.
  session().sysvars().set(session().currentDocument(), "LASTPOINT",
                          db::TypedValue(editor::RT3DPOINT, base));
  int rc = editor::getDist(&base, prompt, distance);
  picked.reset();
  if (rc != RTNORM) return rc;
  geom::Point3d last = session().sysvars().getPoint(session().currentDocument(), "LASTPOINT");
  if (last != base) picked = last;
  return rc;
}

int getSignedAngle(std::string_view prompt, double& radians) {
  double degrees = 0;
  int rc = editor::getReal(prompt, degrees);
  if (rc == RTNORM) radians = geom::toRadians(degrees);
  return rc;
}

}  // namespace host::commands
