/*
 * Turns symbols, texts and polylines into lists of answers that qv::command feeds to the host's
 * commands with the snaps off. The answers stand in the order of the command's prompts, so one too
 * many or too few shifts all that follow. The prompt helpers hand back the host's status or a
 * plain success flag, and the style prompt repeats until it gets a known style or a cancel.
 */
#include "symbols/symdraw1/tag_symbols.h"

#include <numbers>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "runtime/command_environment.h"
#include "runtime/dcl_helpers.h"
#include "runtime/drawing_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/quarvent_location.h"
#include "symbols/symbol_drawing.h"

namespace qv::symbols::tags {

using symdraw1::InputToken;

double Scale() {
  const double s = qv::savedLtScale();
  // A kept value of 0 or below would collapse or mirror the symbols, so 1 stands in and K()
  // becomes 0.01.
  return s > 0 ? s : 1;
}

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

int insertSymbol(const char* block, const Point3d& at, double scale, const double* degrees,
                 const std::vector<std::string>& attributes) {
  std::vector<InputToken> answers{
      qv::word("insert"), qv::word(qv::GetQuarventLocation(qv::kRoleLibrary) + "\\symb\\" + block),
      qv::ucsAt(at),      qv::number(scale, qv::Digits::kShort),
      qv::enter(),        degrees ? qv::number(*degrees, qv::Digits::kShort) : qv::enter()};
  for (const std::string& a : attributes)
    answers.push_back(qv::word(a));
  return qv::command(std::move(answers), qv::Snaps::kOff);
}

int Text(const std::string& style, const char* justification, const Point3d& at, double height,
         const double* degrees, const std::string& content) {
  if (content.empty()) return host::RTNONE;
  std::vector<InputToken> answers{qv::word("text")};
  if (!style.empty()) answers.insert(answers.end(), {qv::word("s"), qv::word(style)});
  if (justification && *justification) answers.push_back(qv::word(justification));
  answers.push_back(qv::ucsAt(at));
  // A style with a fixed height makes TEXT skip the height prompt; a height sent anyway would be
  // read as the rotation.
  if (symdraw1::fixedTextHeight(style) <= 0)
    answers.push_back(height < 0 ? qv::enter() : qv::number(height, qv::Digits::kShort));
  answers.push_back(degrees ? qv::number(*degrees, qv::Digits::kShort) : qv::enter());
  answers.push_back(qv::word(content));
  return qv::command(std::move(answers), qv::Snaps::kOff);
}

int Polyline(const std::vector<Point3d>& points, bool closed, const char* width) {
  if (points.empty()) return host::RTERROR;
  // The width option comes after the first point, because PLINE offers it only then; its two
  // answers are the starting and ending widths.
  std::vector<InputToken> answers{qv::word("pline"), qv::ucsAt(points.front()), qv::word("w"),
                                  qv::word(width), qv::word(width)};
  for (std::size_t i = 1; i < points.size(); ++i)
    answers.push_back(qv::ucsAt(points[i]));
  answers.push_back(closed ? qv::word("c") : qv::enter());
  return qv::command(std::move(answers), qv::Snaps::kOff);
}

int Line(const Point3d& a, const Point3d& b) {
  return symdraw1::DrawLine(a, b);
}

bool PromptTagTextStyle(const char* prompt, const char* message, std::string& style) {
  const std::string current = qv::savedTextStyle();
  const std::string shown = draw::Format(prompt, current);
  for (;;) {
    std::string answer;
    const int rc = AskString(false, shown, answer);
    if (rc != host::RTNORM && rc != host::RTNONE) return false;
    if (answer.empty()) answer = current;
    // Both sides are compared in upper case, so the case typed doesn't matter, and the caller gets
    // the upper case form rather than the table's spelling. The default is looked up too: a kept
    // style that the drawing lacks brings the message and the prompt again.
    answer = host::upperAscii(answer);
    CollectTextStyleNames();
    for (const std::string& name : qv::textStyleNameTable())
      if (host::upperAscii(name) == answer) {
        style = answer;
        return true;
      }
    qv::print(message);
  }
}

bool askPoint(const Point3d* base, const char* prompt, Point3d& out) {
  return host::editor::getPoint(base, prompt, out) == host::RTNORM;
}

int AskString(bool spaces, const std::string& prompt, std::string& out) {
  // Callers reuse one string for several prompts; clearing it keeps an earlier answer from passing
  // for a new one.
  out.clear();
  return host::editor::getString(spaces, prompt, out);
}

void splitDecimals(const std::string& written, std::string& whole, std::string& decimals) {
  const std::size_t dot = written.find('.');
  if (dot == std::string::npos) {
    whole = written + ".";
    decimals = "00";
    return;
  }
  // The point stays with the whole part and the decimals are not padded: "12.5" gives "12." and
  // "5".
  whole = written.substr(0, dot + 1);
  decimals = written.substr(dot + 1);
}

}  // namespace qv::symbols::tags
