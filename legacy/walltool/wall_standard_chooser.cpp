// The chooser of the 36 predefined standard walls: four families of nine pictures and the joint
// style, on whichever dialog is open when its set-up runs.
#include <array>
#include <string>

#include "legacy/walltool/wall_tool.h"
#include "runtime/dcl_helpers.h"
#include "runtime/module_state.h"

namespace qv::legacy {

namespace {

namespace ui = host::ui;

// Fills the tiles of a dialog that offers predefined walls and stores the picks in the shared
// WfdSettings. A wall number from 0 to 35 combines a family (nine numbers each) with a picture,
// and the joint style is stored separately. ShowStandardWalls paints the tiles from the remembered
// choice and also runs again from the family callbacks, because each family has its own slides.
// The callbacks read the choice when clicked, so a change of family needs no new binding.
constexpr int kFamilies = 4;
constexpr int kPictures = 9;
constexpr std::array<const char*, kPictures> kThickness = {"350", "250", "250", "200", "180",
                                                           "150", "120", "100", "080"};
constexpr std::array<const char*, kFamilies> kFamilySuffix = {"", "so", "sf", "f"};

// The tiles picked last, kept from load to unload.
struct StandardWallChoice {
  int family = 1;   // "f1" to "f4"
  int picture = 1;  // "sw1" to "sw9"
  int style = 1;    // "ctm1" to "ctm4"
};
StandardWallChoice& choice() {
  static qv::ModuleState<StandardWallChoice> state;
  return state.get();
}

std::string tile(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

// Family 2, picture 3 gives "QUAR0(c250-sso)". Pictures 2 and 3 share thickness 250 and differ
// only by "d" and "s". Both arguments count from 1, and out-of-range values would index past the
// arrays.
std::string pictureSlide(int family, int picture) {
  return std::string("QUAR0(c") + kThickness[std::size_t(picture - 1)] + "-" +
         (picture <= 2 ? "d" : "s") + kFamilySuffix[std::size_t(family - 1)] + ")";
}

int familyFirstRow(int family) {
  return (family - 1) * kPictures;
}

void markStyle(ui::DclHandle d) {
  for (int style = 1; style <= 4; ++style)
    highlightTile(d, tile("ctm", style), style == choice().style);
}

}  // namespace

void ShowStandardWalls(ui::DclHandle d) {
  const StandardWallChoice& c = choice();
  for (int style = 1; style <= 4; ++style)
    ShowSlideInTile(d, tile("ctm", style).c_str(),
                    ("QUAR0(ctm" + std::to_string(style) + ")").c_str());
  for (int picture = 1; picture <= kPictures; ++picture)
    ShowSlideInTile(d, tile("sw", picture).c_str(), pictureSlide(c.family, picture).c_str());
  WfdSettings& s = wfdSettings();
  const int first = familyFirstRow(c.family);
  // A number outside the shown family keeps its column and moves into that family: 4 with family 3
  // becomes 4 % 9 + 18 = 22. The starting value 36 becomes the family's first wall.
  if (s.standardWall < first || s.standardWall >= first + kPictures)
    s.standardWall = std::uint16_t(s.standardWall % kPictures + first);
  ui::setTile(d, tile("f", c.family), "1");
  ui::modeTile(d, tile("sw", c.picture), 2);
  markStyle(d);
}

void AttachStandardWallCallbacks(ui::DclHandle d) {
  for (int picture = 1; picture <= kPictures; ++picture)
    ui::actionTile(d, tile("sw", picture), [d, picture](const ui::DclCallbackPacket&) {
      StandardWallChoice& c = choice();
      c.picture = picture;
      // Family 4, picture 9 gives 27 + 9 - 1 = 35, the highest number.
      wfdSettings().standardWall = std::uint16_t(familyFirstRow(c.family) + picture - 1);
      if (c.family == 1) ui::modeTile(d, tile("sw", picture), 2);
    });
  for (int family = 1; family <= kFamilies; ++family)
    ui::actionTile(d, tile("f", family), [d, family](const ui::DclCallbackPacket&) {
      choice().family = family;
      ShowStandardWalls(d);
    });
  for (int style = 1; style <= 4; ++style)
    ui::actionTile(d, tile("ctm", style), [d, style](const ui::DclCallbackPacket&) {
      choice().style = style;
      wfdSettings().ctmMode = std::uint16_t(style);
      markStyle(d);
    });
}

}  // namespace qv::legacy
