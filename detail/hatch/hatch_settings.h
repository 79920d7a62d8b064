// The settings of the hatch and wall hatch commands: module values that live from load to
// unload, shared by every drawing.
#pragma once

#include <string>
#include <vector>

namespace qv::detail {

namespace hatch {

// The own patterns 0 to 7; 8 is the pattern file's pages.
constexpr int kOwnPatterns = 8;
constexpr int kPatternFilePage = 8;
// The pattern file's names: at most this many, cut at this many characters.
constexpr std::size_t kMaxPatternNames = 200;
constexpr std::size_t kMaxPatternName = 14;
constexpr int kPageTiles = 12;

enum class Method { kInternalPoint = 0, kWidthTwoPoints = 1, kPolygon = 2, kPickedObjects = 3 };

struct HatchSettings {
  bool ownSource = true;
  int color = 256;
  std::string exploded = "0";
  char style = 'N';
  std::string scale = "1";
  std::string angle = "0";
  std::string pattern;
  std::string spacing1, spacing2;
  std::string doubleFlag;  // "Y" or "N" for user-defined hatches
  std::string layer;
  int ownIndex = 0;
  int pageOffset = 0, pageIndex = 0;
  Method method = Method::kInternalPoint;
  std::vector<std::string> patternNames;  // read once from the pattern file

  // A user-defined hatch: one with a first spacing.
  bool userDefined() const { return !spacing1.empty(); }
  // "U,N", "ANSI31,O".
  std::string hatchString() const { return pattern + "," + style; }
};
HatchSettings& hatchSettings();

enum class HatchKind { kFirst = 0, kSecond = 1, kThird = 2 };
enum class WallLocation { kLeft, kCenter, kRight };

struct WallHatchSettings {
  int type = 0;
  HatchKind kind = HatchKind::kFirst;
  bool doubleWall = true;
  double total = 250, left = 100, right = 100;
  WallLocation location = WallLocation::kLeft;
  std::string margin = "Left";
  double angle = 45;
  double spacing = 1;
  std::string layer;
  int color = 256;
};
WallHatchSettings& wallHatchSettings();

// The type's wall, widths (types 3 to 5 keep L and R), the kind's angle and the spacing.
void applyWallTypePreset(WallHatchSettings& s, double ltscale);

}  // namespace hatch

}  // namespace qv::detail
