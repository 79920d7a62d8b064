// What the leader shapes share: points handed to commands, the layers and colours switched
// between lines and texts, and the text lines asked and placed.
#include <cstdlib>

#include "detail/draw3/draw3_state.h"
#include "detail/draw3/leader.h"
#include "detail/draw3/leader_phrase_library.h"
#include "detail/draw3/leader_settings.h"
#include "host/db/database.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"
#include "runtime/layer_setup.h"
#include "runtime/text_style_helpers.h"

namespace qv::detail {

namespace draw3 {

// The settings are converted anew on each call, so a changed setting takes effect at once; text
// that is no number counts as 0.
LeaderSizes leaderSizes() {
  const LeaderSettings& s = leaderSettings();
  return {std::atof(s.markSize.c_str()), std::atof(s.textHeight.c_str())};
}

bool send(std::vector<host::editor::InputToken> answers) {
  return qv::command(std::move(answers)) == host::RTNORM;
}

namespace {

bool switchTo(const std::string& layer, int color) {
  // An empty layer name leaves the current layer as it is; the colour is set regardless.
  if (!layer.empty()) MakeLayerCurrent(layer.c_str());
  SetCurrentColor(color);
  return true;
}

// The current style's fixed height (the TEXT command then asks none).
bool currentStyleHasFixedHeight() {
  host::editor::Session& s = host::editor::Session::current();
  const host::db::ObjectId id =
      FindTextStyleId(s.sysvars().getString(s.currentDocument(), "TEXTSTYLE"));
  // A style that can't be found counts as one without a fixed height.
  const auto* style = host::db::objectCast<host::db::TextStyleTableRecord>(
      id.database() ? id.database()->peek(id) : nullptr);
  return style && style->textSize() > 0;
}

}  // namespace

bool leaderOn() {
  const LeaderSettings& s = leaderSettings();
  return switchTo(s.leaderLayer, s.leaderColor);
}

bool textOn() {
  const LeaderSettings& s = leaderSettings();
  return switchTo(s.textLayer, s.textColor);
}

// `text` is written only when kText is returned. A reply of just D or d opens the library, so that
// single letter can't be typed as a line.
LineReply askLeaderLine(std::string& text) {
  std::string reply;
  if (host::editor::getString(true, "\n라이브러리 대화상자(D)/<문자 입력> : ", reply) !=
      host::RTNORM)
    return LineReply::kCancel;
  if (reply == "D" || reply == "d") {
    // Mode 0 makes the dialog keep the phrase instead of placing it, as this function's caller
    // places the line itself.
    libraryState().leaderMode = 0;
    ShowLeaderPhraseDialog();
    reply = qv::trimTrailingBlanks(libraryState().chosenPhrase);
  }
  // Tested after trimming, so a library phrase of blanks counts as an empty reply, which ends a
  // stack of lines.
  if (reply.empty()) return LineReply::kEmpty;
  text = reply;
  return LineReply::kText;
}

bool placeLeaderLine(const char* justification, const Point3d& at, const std::string& text) {
  const LeaderSettings& s = leaderSettings();
  // Leaves the text layer and colour current, so a caller that draws another line afterwards calls
  // leaderOn first.
  textOn();
  std::vector<host::editor::InputToken> answers{qv::word("text"), qv::word("j"),
                                                qv::word(justification), qv::typedAt(at)};
  // TEXT asks for a height only when the style fixes none. One answer too many would be read as
  // the rotation and shift the rest; with the default settings the answers after the point are
  // 300, 0 and the text.
  if (!currentStyleHasFixedHeight()) answers.push_back(qv::word(s.textHeight));
  answers.push_back(qv::word(s.textRotation));
  answers.push_back(qv::word(text));
  return send(std::move(answers));
}

}  // namespace draw3

}  // namespace qv::detail
