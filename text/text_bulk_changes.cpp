// CharChange, Text_All_Same, TextScaleChange and Text_Size_Modify: one change made to every
// selected TEXT and MTEXT in place.
#include <cmath>
#include <cstdio>

#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "host/geom/tolerance.h"
#include "runtime/host_calls.h"
#include "text/letterkit.h"

namespace qv::letterkit {

using host::db::MText;
using host::db::Text;

namespace {

// A TEXT's string set, its justified points placed again after it.
void setString(Text& t, std::string s) {
  t.setTextString(std::move(s));
  t.adjustAlignment();
}

// A number as the prompts show it back: "1e+308", "1e-300", "2.5".
std::string formatNumber(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The alignment is adjusted after the height, because the placing of a justified text depends on
// its size.
void setHeight(Text& t, double h) {
  t.setHeight(h);
  t.adjustAlignment();
}

void changeCase() {
  std::string answer;
  // Flag 0 lets Enter through. It comes back as RTNONE and leaves the rule at upper case, the
  // default in the prompt.
  host::editor::initGet(0, "U L F");
  const int rc =
      host::editor::getKword("\nText를 대문자(U)/소문자(L)/첫자대문자(F) ? <U> : ", answer);
  if (rc != host::RTNORM && rc != host::RTNONE) return;
  CaseRule rule = CaseRule::kUpper;
  if (answer == "L") rule = CaseRule::kLower;
  if (answer == "F") rule = CaseRule::kFirst;
  print(rule == CaseRule::kUpper   ? "\n대문자로 바꿀 Text를 선택..\n"
        : rule == CaseRule::kLower ? "\n소문자로 바꿀 Text를 선택..\n"
                                   : "\n영문첫자만 대문자로 바꿀 Text를 선택..\n");
  TextSelection texts;
  if (texts.empty()) return;
  const bool done = forEachText(
      texts, true,
      [&](Text& t) {
        setString(t, changeTextCase(t.textString(), rule));
        return true;
      },
      [&](MText& m) {
        m.setContents(changeMTextCase(m.contents(), rule));
        return true;
      });
  if (done) print("............OK!!!\n");
}

// Texts are picked before the string is asked for, and a cancelled prompt leaves them untouched.
// The answer becomes the raw contents of an MTEXT, so a typed \P there is a paragraph break.
void allSame() {
  TextSelection texts;
  if (texts.empty()) return;
  std::string answer;
  if (host::editor::getString(true, "입력할 글: ", answer) != host::RTNORM) return;
  forEachText(
      texts, true,
      [&](Text& t) {
        setString(t, answer);
        return true;
      },
      [&](MText& m) {
        m.setContents(answer);
        return true;
      });
}

// A height the host draws: finite and above the host's zero.
bool drawableHeight(double height) {
  // isfinite turns away infinity, which would pass the comparison after it.
  return std::isfinite(height) && height > host::geom::globalTolerance().equalPoint;
}

// True when every selected text of a drawable height keeps one times `factor`.
bool heightsStayDrawable(const TextSelection& texts, double factor) {
  bool drawable = true;
  auto check = [&](double height) {
    // A text whose height is already undrawable passes, or it would block every scale. The
    // assignment keeps the verdict for the caller and also returns it, so the first failure ends
    // the walk.
    return drawable = !drawableHeight(height) || drawableHeight(height * factor);
  };
  forEachText(
      texts, false, [&](Text& t) { return check(t.height()); },
      [&](MText& m) { return check(m.textHeight()); });
  return drawable;
}

// Heights are multiplied by the new scale over LTSCALE: with LTSCALE 50 and an answer of 100, a
// height of 2.5 becomes 5. LTSCALE itself is only read here.
void scaleChange() {
  TextSelection texts;
  if (texts.empty()) return;
  const double current = sysReal("LTSCALE");
  char prompt[160];
  std::snprintf(prompt, sizeof prompt, "적용할 축척<현재 도면 축척 %.0lf>: ", current);
  double factor = 0;
  // initGet's flags hold for one prompt only, so they are set again on each round.
  for (;;) {
    double scale = 0;
    // A scale of 0 or below would leave texts without a height.
    host::editor::initGet(host::editor::kNoZero | host::editor::kNoNegative);
    // `!(current > 0)` guards the division below against a zero scale and catches NaN as well.
    if (host::editor::getReal(prompt, scale) != host::RTNORM || !(current > 0)) return;
    factor = scale / current;
    // All heights are tested before the first one is changed, so a refused scale leads to a new
    // prompt with every text still as it was.
    if (std::isfinite(factor) && heightsStayDrawable(texts, factor)) break;
    print("\n축척 " + formatNumber(scale) +
          "(으)로는 문자 높이가 너무 크거나 작아져 그릴 수 없습니다. 다른 축척을 입력하십시오.\n");
  }
  forEachText(
      texts, true,
      [&](Text& t) {
        setHeight(t, t.height() * factor);
        return true;
      },
      [&](MText& m) {
        m.setTextHeight(m.textHeight() * factor);
        return true;
      });
}

// The height of the first selected text; 0 when it cannot be read.
double firstHeight(const TextSelection& texts) {
  // Stays 0 when neither callback runs. Each callback returns false to stop after one text, so a
  // later one cannot overwrite the height.
  double height = 0;
  forEachText(
      texts, false,
      [&](Text& t) {
        height = t.height();
        return false;
      },
      [&](MText& m) {
        height = m.textHeight();
        return false;
      });
  return height;
}

// Gives all the texts one height, offering that of the first. Unlike scaleChange it sets an
// absolute value, so earlier differences in height are lost.
void sizeModify() {
  TextSelection texts;
  if (texts.empty()) return;
  const double first = firstHeight(texts);
  char prompt[160];
  std::snprintf(prompt, sizeof prompt, "문자 높이<%.2lf>: ", first);
  double height = first;
  for (;;) {
    const int rc = host::editor::getReal(prompt, height);
    // Enter takes the offered height. It is assigned again because an earlier round may have left
    // a refused number in `height`.
    if (rc == host::RTNONE)
      height = first;
    else if (rc != host::RTNORM)
      return;
    // Zero and negative answers become 0.2, and so does Enter when the first height could not be
    // read and is 0. A tiny positive number such as 1e-300 is not raised; drawableHeight refuses
    // it and the prompt returns.
    if (height <= 0) height = 0.2;
    if (drawableHeight(height)) break;
    print("\n문자 높이 " + formatNumber(height) +
          "은(는) 그릴 수 없습니다. 유한하고 0보다 충분히 큰 높이를 입력하십시오.\n");
  }
  // TEXTSIZE is the default height of new texts. It is set only once the height has been accepted,
  // so cancelling leaves it alone.
  setSysReal("TEXTSIZE", height);
  forEachText(
      texts, true,
      [&](Text& t) {
        setHeight(t, height);
        return true;
      },
      [&](MText& m) {
        m.setTextHeight(height);
        return true;
      });
}

}  // namespace

}  // namespace qv::letterkit

extern "C" void CharChange() {
  qv::runCommand(qv::letterkit::commandFrame(nullptr), qv::letterkit::changeCase);
}

extern "C" void Text_All_Same() {
  qv::runCommand(qv::letterkit::commandFrame("\n>> Text All Same.."), qv::letterkit::allSame);
}

extern "C" void TextScaleChange() {
  qv::runCommand(qv::letterkit::commandFrame("\n>> Text Scale Change.."),
                 qv::letterkit::scaleChange);
}

extern "C" void Text_Size_Modify() {
  qv::runCommand(qv::letterkit::commandFrame("\n>> Text Size Modify.."), qv::letterkit::sizeModify);
}
