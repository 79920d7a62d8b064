// NumAlphaDraw: the dialog, then a run of numbers or letters written with the host's "text" at
// the points picked (middle-centred) or at equal steps from the first (left-aligned).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"
#include "runtime/module_frame.h"
#include "runtime/text_style_helpers.h"
#include "text/letterkit.h"
#include "text/num_alpha_dialog.h"

namespace qv::letterkit {

namespace {

// The cap leaves room in 64 bits for one more digit (10^15 * 10 + 9) and for adding an int
// increment to a capped value.
constexpr long long kLargestRunNumber = 1'000'000'000'000'000;

// Echo and current layer are read only after OK, so a cancelled dialog changes neither.
// drawNumAlpha leaves by a plain return when a prompt is cancelled, so both are put back then too.
void numAlphaDraw() {
  CNumAlphaDlg dlg;
  int rc = 0;
  {
    host::editor::ResourceModuleScope resources(moduleName());
    print("\n>> 영문 & 숫자 그리기..");
    rc = dlg.doModal();
  }
  if (rc != host::ui::IDOK) return;
  const host::db::ObjectId layer = GetCurrentLayerId();
  const int echo = sysInt("CMDECHO");
  setSysInt("CMDECHO", 0);
  drawNumAlpha(dlg.values);
  setSysInt("CMDECHO", echo);
  SetCurrentLayerId(layer);
}

}  // namespace

// Reads the leading digits and stops at the first other character: "12a" gives 12, "a" gives 0.
long long runNumber(const std::string& digits) {
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    n = std::min(kLargestRunNumber, n * 10 + (c - '0'));
  }
  return n;
}

// Character codes are stepped, not positions in an alphabet. From 'Y' (89) by 3, next is 92, two
// past 'Z' (90), so the result is 'a' + 2 - 1 = 'b'.
long long nextLetter(long long v, int increment) {
  if (v == 'Z') return 'a';
  const long long next = v + increment;
  // Past "Z" the run goes on at "a" by what it overshot, never through "[" to "`".
  if (v < 'Z' && next > 'Z') return 'a' + (next - 'Z') - 1;
  return next;
}

void drawNumAlpha(const NumAlphaSettings& s) {
  const bool letters = s.DRAWTYPE == 1;
  const bool continuous = s.DRAWMETHOD == 1;
  const double height = s.TEXTHEIGHT * sysReal("LTSCALE");
  const double angle = s.ANGLE * std::numbers::pi / 180;
  // The cast keeps a byte above 127 from turning negative, and an empty string yields its
  // terminator, 0.
  long long v = letters ? static_cast<unsigned char>(s.START.c_str()[0]) : runNumber(s.START);
  const long long last = letters ? static_cast<unsigned char>(s.END.c_str()[0]) : runNumber(s.END);
  // INC defaults to 0; a step of at least 1 makes sure the loop moves on.
  const int increment = std::max(1, s.INC);
  Point3d at;
  for (bool first = true; v <= last; first = false) {
    if (stopRequested()) return;
    if (!continuous || first) {
      if (host::editor::getPoint(nullptr, "\n위치: ", at) != host::RTNORM) return;
    } else {
      // Each step starts from the previous point: with GAB 300 and ANGLE 90 the second text lies
      // 300 up and the third 600.
      at = {at.x + s.GAB * std::cos(angle), at.y + s.GAB * std::sin(angle), at.z};
    }
    // Done after the point is given, so cancelling the first prompt leaves the layers as they
    // were.
    if (!s.TEXTLAYER.empty()) SetCurrentLayer(s.TEXTLAYER.c_str(), 7, "CONTINUOUS");
    std::vector<InputToken> answers{word("text")};
    if (!continuous) answers.insert(answers.end(), {word("j"), word("m")});
    answers.push_back(ucsAt(at));
    // A style of a fixed height asks no height.
    if (TextStyleFixedHeight() <= 0) answers.push_back(number(height));
    answers.push_back(enter());
    answers.push_back(word(letters ? std::string(1, char(v)) : std::to_string(v)));
    command(std::move(answers), Snaps::kOff);
    if (letters) {
      v = nextLetter(v, increment);
    } else if (last - v < increment) {
      break;
    } else {
      v += increment;
    }
  }
}

}  // namespace qv::letterkit

extern "C" void NumAlphaDraw() {
  qv::runCommand(qv::letterkit::commandFrame(nullptr), qv::letterkit::numAlphaDraw);
}
