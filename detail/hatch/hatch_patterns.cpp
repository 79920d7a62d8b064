// The pattern settings the hatch dialog opens with, and the names of the pattern file.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "detail/hatch/hatch.h"
#include "host/editor/prompts.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "runtime/cp949_cut.h"
#include "runtime/quarvent_location.h"

namespace qv::detail {

namespace hatch {

namespace {

// An own pattern: its name, scale, angle, double flag and spacings; '*' in a value stands
// for the drawing scale, "kept:D" keeps a present non-zero value and defaults to D.
struct OwnPattern {
  const char* name;
  const char* scale;
  const char* angle;
  const char* doubleFlag;
  // The first spacing also decides how the hatch is drawn: HatchSettings::userDefined is true when
  // it is not empty. The "U" rows therefore have a rule here and the named patterns an empty
  // string.
  const char* spacing1;
  const char* spacing2;
};

// The row number is HatchSettings::ownIndex, so the order of the rows is the order of the tiles on
// the own pattern page.
constexpr OwnPattern kOwnPatternTable[kOwnPatterns] = {
    {"U", "", "45", "Y", "kept:*", ""},      {"U", "", "45", "N", "kept:60", ""},
    {"U", "", "0", "Y", "kept:*", ""},       {"RCONC", "*", "0", "", "", ""},
    {"GRANI", "*", "0", "", "", ""},         {"U", "", "0", "N", "kept:*", ""},
    {"U", "", "0", "N", "kept:*", "kept:*"}, {"BRICK1", "1", "0", "", "", ""},
};

// "kept:60" returns a present "100" as it stands, but gives "60" when the present value is empty,
// "0" or no number. "kept:*" falls back to the drawing scale in the same way.
std::string ownValue(std::string_view rule, const std::string& present, double ltscale) {
  bool kept = rule.substr(0, 5) == "kept:";
  if (kept) rule.remove_prefix(5);
  if (kept) {
    double value = 0;
    if (readNumber(present, value) && value != 0) return present;
  }
  if (rule == "*") return decimalText(ltscale);
  return std::string(rule);
}

}  // namespace

std::string decimalText(double value) {
  return host::editor::rtos(value, 2);
}

// Accepts a number with blanks around it and nothing else: " 12 " gives 12, while "12abc", an
// empty text and an infinite value are refused. On refusal out keeps its value.
bool readNumber(std::string_view text, double& out) {
  std::string s(text);
  const char* begin = s.c_str();
  while (*begin == ' ' || *begin == '\t')
    ++begin;
  if (!*begin) return false;
  char* end = nullptr;
  // Text that holds no number leaves end at begin, which is neither blank nor the terminator, so
  // the check below refuses it.
  double v = std::strtod(begin, &end);
  while (*end == ' ' || *end == '\t')
    ++end;
  if (*end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Fills the settings from the chosen own pattern or from the chosen name of the pattern file.
// Style, layer, colour and method are not touched.
void applyPatternSettings(HatchSettings& s, double ltscale) {
  if (s.ownSource) {
    if (s.ownIndex < 0 || s.ownIndex >= kOwnPatterns) return;  // the pattern file's page
    const OwnPattern& p = kOwnPatternTable[s.ownIndex];
    s.pattern = p.name;
    s.scale = ownValue(p.scale, s.scale, ltscale);
    s.angle = p.angle;
    s.doubleFlag = p.doubleFlag;
    // The spacing still held in s is the one that may be kept. Passing through a row with empty
    // spacings, such as "RCONC", therefore loses it, and row 1 then starts at "60".
    s.spacing1 = ownValue(p.spacing1, s.spacing1, ltscale);
    s.spacing2 = ownValue(p.spacing2, s.spacing2, ltscale);
    return;
  }
  // The tile's place on the page is added to the page's first entry: offset 12 and tile 2 give
  // entry 14. An entry beyond the names gives an empty pattern name.
  const std::size_t entry = static_cast<std::size_t>(s.pageOffset + s.pageIndex);
  s.pattern = entry < s.patternNames.size() ? s.patternNames[entry] : std::string();
  s.angle = "0";
  s.scale = decimalText(ltscale);
  s.doubleFlag.clear();
  // Empty spacings make userDefined false, so the hatch is sent with name, scale and angle.
  s.spacing1.clear();
  s.spacing2.clear();
}

std::vector<std::string> PatternNamesOf(std::string_view text) {
  std::vector<std::string> names;
  std::istringstream lines{std::string(text)};
  std::string line, word;
  while (names.size() < kMaxPatternNames && std::getline(lines, line)) {
    // Cuts the line at its comment. Without a semicolon find returns npos and substr keeps the
    // whole line.
    std::istringstream words(line.substr(0, line.find(';')));
    while (names.size() < kMaxPatternNames && words >> word) {
      // A name may stand anywhere in the line, so "*ANSI31, ANSI Iron, *brick" gives two names.
      if (word[0] != '*') continue;
      std::string name = word.substr(1);
      // Drops the comma and what follows it. With no comma, min picks the full size instead of
      // npos.
      name.resize(std::min(name.find(','), name.size()));
      if (name.empty()) continue;
      // The limit counts bytes of code page 949, where a Hangul syllable takes two, so seven
      // syllables fit into 14.
      name = cutToCp949Bytes(name, kMaxPatternName);
      names.push_back(std::move(name));
    }
  }
  return names;
}

void readPatternNames(HatchSettings& s) {
  // Names once read are kept. A missing or unreadable file leaves the list empty, and the next
  // call tries again.
  if (!s.patternNames.empty()) return;
  const std::string path = qv::GetQuarventLocation(qv::kRoleSupport) + "\\acad.pat";
  const std::filesystem::path file = host::os::findCaseInsensitive(host::os::toHostPath(path));
  std::string bytes, text;
  if (file.empty() || host::os::readWholeFile(file, bytes) != host::ErrorStatus::eOk) return;
  host::os::textFileToUtf8(bytes, text);
  s.patternNames = PatternNamesOf(text);
}

}  // namespace hatch

}  // namespace qv::detail
