/*
 * Places library phrases as single-line texts and draws frames around texts. A phrase is first
 * looked up by its position in the list, then placed through prompts and the TEXT command; the id
 * of the new text is returned, null when nothing was made. The frame is worked out from a text's
 * own data and drawn as a closed polyline. Phrase heights and frame sizes are multiplied by the
 * same saved scale, and the text angle is remembered in the shared library state.
 */
#include "detail/draw3/phrase_placing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "detail/draw3/draw3_state.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/text_box.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"
#include "runtime/text_style_helpers.h"

namespace qv::detail {

namespace draw3 {

using host::editor::InputToken;
using host::geom::Point3d;

using host::db::ObjectId;

namespace {

// The style's fixed height; 0 for a style whose TEXT asks the height.
double fixedHeight(ObjectId style) {
  const auto* record = host::db::objectCast<host::db::TextStyleTableRecord>(
      style.database() ? style.database()->peek(style) : nullptr);
  return record ? record->textSize() : 0;
}

// Left is what TEXT does by itself, so "L" and unknown codes send no option.
bool isJustification(const std::string& code) {
  return code == "C" || code == "M" || code == "R";
}

}  // namespace

// The pointer leads into `list` and holds only while the list isn't changed. An empty record at
// position 0 counts as no choice.
const PhraseRecord* selectedPhrase(const PhraseList& list, int selected) {
  if (selected < 0 || selected >= static_cast<int>(list.size())) return nullptr;
  if (selected == 0 && list[0].empty()) return nullptr;
  return &list[static_cast<std::size_t>(selected)];
}

ObjectId placePhraseText(const RecordLayout& layout, const PhraseRecord& record) {
  const std::string style = qv::firstWord(qv::trimBlanks(record.style(layout)));
  const ObjectId styleId = FindTextStyleId(style);
  // Checked before the prompts, so the user isn't asked for a point that can't be used.
  if (styleId.isNull()) {
    qv::print("\n<*ERROR*> '" + style + "' 문자 스타일이 도면에 없습니다.");
    return {};
  }
  Point3d base;
  if (qv::getWorldPoint(nullptr, "\n기준점: ", base) != host::RTNORM) return {};
  // A reference into the shared state: a typed angle becomes the default offered for the next
  // phrase. It is kept in radians and shown in degrees, pi/2 as 90.00.
  double& angle = libraryState().lastTextAngle;
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "\n각도<%.2f>: ", angle * 180 / M_PI);
  qv::print(prompt);
  // The picked point is in world coordinates, the angle prompt takes its base in the user's
  // coordinate system.
  const Point3d ucsBase = qv::toUcs(base);
  double typed = 0;
  const int rc = host::editor::getAngle(&ucsBase, "", typed);
  // Enter alone keeps the remembered angle; a cancel or an error leaves without placing.
  if (rc == host::RTNORM)
    angle = typed;
  else if (rc != host::RTNONE)
    return {};

  // A record height of 3 at a scale of 100 gives a text height of 300.
  const double height =
      std::atof(qv::trimBlanks(record.height(layout)).c_str()) * qv::savedLtScale();
  std::vector<host::editor::InputToken> answers{qv::word("text"), qv::word("s"), qv::word(style)};
  const std::string just = qv::trimBlanks(record.just(layout));
  if (isJustification(just)) answers.push_back(qv::word(just));
  answers.push_back(qv::at(base));
  // A style of fixed height skips the height prompt.
  if (fixedHeight(styleId) <= 0) answers.push_back(qv::word(qv::numberText(height)));
  answers.push_back(qv::word(qv::numberText(angle * 180 / M_PI)));
  answers.push_back(qv::word(qv::trimBlanks(record.text(layout))));
  // Compared with the last entity afterwards, so a command that succeeds without making anything
  // also gives a null id.
  const ObjectId before = qv::lastEntity();
  if (qv::command(std::move(answers)) != host::RTNORM) return {};
  const ObjectId made = qv::lastEntity();
  return made == before ? ObjectId() : made;
}

void DrawTextBox(ObjectId text) {
  // The frame's PLINE answers carry no width, so it is set to zero here.
  qv::setSysReal("PLINEWID", 0.0);
  host::db::TypedValues data;
  if (text.isNull() || host::db::entget(text, data) != host::ErrorStatus::eOk) {
    qv::print("\n<*ERROR*> : Entity를 획득하지 못했습니다.");
    return;
  }
  const host::db::TypedValue* kind = host::db::findGroup(data, 0);
  host::db::TextBox box;
  if (!kind || kind->str() != "TEXT" ||
      host::db::textBox(*text.database(), data, box) != host::ErrorStatus::eOk) {
    qv::print("\n<*ERROR*> : Casting fail.");
    return;
  }
  const Point3d p = host::db::findGroup(data, 10)->point();
  const host::db::TypedValue* rotation = host::db::findGroup(data, 50);
  const double r = rotation ? rotation->real() : 0;
  const double tw = box.upperRight.x, th = box.upperRight.y;

  const TextBoxSettings& s = textBoxSettings();
  const double scale = qv::savedLtScale();
  const double bh = scale * s.height;
  // Without a fixed width the frame gets one scale unit on each side: a text 800 wide at scale 100
  // gives 1000.
  const double bw = s.fixedWidth == "1" ? scale * s.width : tw + 2 * scale;
  // The margins are half of what frame and text differ by: a frame height of 500 around a text
  // height of 300 gives 100.
  const double mh = std::fabs(bh - th) / 2, mw = std::fabs(bw - tw) / 2;
  // From the text's start point down and then left, both turned with the text. With rotation 0,
  // start (0,0), text 800 by 300 and margins of 100, the corners are (-100,-100), (900,-100),
  // (900,400) and (-100,400).
  const Point3d ll = qv::polar(qv::polar(p, r - M_PI / 2, mh), r + M_PI, mw);
  const Point3d lr = qv::polar(ll, r, tw + 2 * mw);
  const Point3d ul = qv::polar(ll, r + M_PI / 2, th + 2 * mh);
  const Point3d ur = qv::polar(lr, r + M_PI / 2, th + 2 * mh);
  // The "c" closes the polyline and ends the command, so no empty answer follows.
  qv::command({qv::word("pline"), qv::at(ll), qv::at(lr), qv::at(ur), qv::at(ul), qv::word("c")});
}

}  // namespace draw3

}  // namespace qv::detail
