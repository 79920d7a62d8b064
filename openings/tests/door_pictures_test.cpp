// The pictures of the door dialogs are drawings of the door command itself: for each bitmap the
// case it stands for (a door type in its style, a frame profile, a threshold mode, an end cap,
// the parts the layer dialog colours) is drawn into a short wall, what only clutters at button
// size is left out, and the kept bitmap must be that drawing fitted on the button face.
// QV_WRITE_PICTURES=1 draws the bitmaps again.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/resource_store.h"
#include "host/os/ini_file.h"
#include "host/render/image.h"
#include "host/ui/bitmap_names.h"
#include "host/ui/dialog.h"
#include "host/ui/presenter.h"
#include "openings/tests/door_fixture.h"
#include "runtime/picture_fit.h"
#include "testing/dialog_pictures.h"
#include "testing/stand_in_presenter.h"

namespace openingtest {
namespace {

enum class Wall { kNone, kPlain, kCavity };

// Local coordinates of the fixture: the near face at y 0, the far face at y 200, the hinge
// jamb at x 500 and the door opening toward +X with its leaves on the -Y side.
struct Box {
  double x1, y1, x2, y2;
};

struct Picture {
  int id;
  int type = 1105;            // the button of dialog 167
  bool simple = false;        // the drawing style
  int width = 900;            // the door's width
  std::string set{};          // dialog 164's further directives: set-up, colours
  std::string answers{};      // to the drawing's own prompts
  Wall wall = Wall::kPlain;   // kNone: nothing is drawn at all
  double stub = 300;          // the wall beyond each jamb
  std::optional<Box> keep{};  // only what lies wholly inside stays
  std::string subject{};      // a layer whose lines are picked out in blue
};

void PrintTo(const Picture& p, std::ostream* os) {
  *os << "bitmap " << p.id;
}

std::string setup(const std::string& directives) {
  return "#click 1074\n#dialog 166\n" + directives + "#close 1\n";
}
std::string colours(const std::string& directives) {
  return "#click 1075\n#dialog 168\n" + directives + "#close 1\n";
}
const char* const kFrameBlue = "#click 1109\n#color 5\n";
const char* const kThresholdRed = "#click 1110\n#color 1\n";
// The hinge jamb alone: the frame at the end of a wall 150 long.
const Box kJamb{349, -1, 561, 201};

std::vector<Picture> pictures() {
  std::vector<Picture> all;
  // Dialog 167: each type in Detail and in Simple at the width it proposes.
  struct Type {
    int button, detail, simple, width;
    const char* answers;
  } types[] = {
      {1105, 169, 181, 900, ""},   {1106, 170, 182, 1800, ""},     {1107, 171, 183, 900, ""},
      {1108, 172, 184, 1800, ""},  {1109, 173, 185, 900, ""},      {1110, 175, 186, 1800, ""},
      {1111, 176, 187, 900, "\n"}, {1112, 177, 188, 1800, ""},     {1114, 178, 193, 900, ""},
      {1115, 179, 189, 1800, ""},  {1116, 192, 190, 1500, "\n\n"}, {1117, 180, 191, 900, ""},
  };
  for (const Type& t : types) {
    all.push_back({.id = t.detail, .type = t.button, .width = t.width, .answers = t.answers});
    all.push_back(
        {.id = t.simple, .type = t.button, .simple = true, .width = t.width, .answers = t.answers});
  }
  // Button 1076: the style the door is drawn in, a narrow door seen close.
  all.push_back({.id = 129, .width = 600, .stub = 150});
  all.push_back({.id = 211, .simple = true, .width = 600, .stub = 150});
  // Dialog 168: the leaves, the frame and the threshold in the colours of its rows A, B, C.
  all.push_back(
      {.id = 194,
       .width = 600,
       .set = colours("#click 1108\n#color 3\n" + std::string(kFrameBlue) + kThresholdRed),
       .stub = 150});
  // Dialog 166: the frame types of wood and steel at the hinge jamb.
  for (int k = 0; k < 4; ++k) {
    const std::string frame = "#click " + std::to_string(1122 + k) + "\n";
    all.push_back({.id = 195 + k,
                   .set = setup("#click 1082\n" + frame) + colours(kFrameBlue),
                   .stub = 150,
                   .keep = kJamb});
    all.push_back({.id = 199 + k,
                   .set = setup("#click 1019\n" + frame) + colours(kFrameBlue),
                   .stub = 150,
                   .keep = kJamb});
  }
  // Dialog 166: the threshold modes, drawn, not drawn, at both ends only.
  for (auto [id, button] : {std::pair{203, 1079}, {205, 1097}, {204, 1098}})
    all.push_back({.id = id,
                   .width = 600,
                   .set = setup("#click " + std::to_string(button) + "\n") + colours(kThresholdRed),
                   .stub = 150});
  // Dialog 166: the end caps of the inner face pair, at the hinge jamb of a cavity wall.
  for (auto [id, cap] : {std::pair{207, 1}, {209, 2}, {208, 3}, {206, 4}})
    all.push_back({.id = id,
                   .simple = true,
                   .set = setup("#click " + std::to_string(1100 + cap) + "\n"),
                   .wall = Wall::kCavity,
                   .stub = 250,
                   .keep = Box{249, -1, 501, 201},
                   .subject = "WALL-SPACE"});
  // Ids among the pictures that no dialog shows: the empty face.
  all.push_back({.id = 174, .wall = Wall::kNone});
  all.push_back({.id = 210, .wall = Wall::kNone});
  return all;
}

class DoorPictures : public DoorTest, public ::testing::WithParamInterface<Picture> {
 protected:
  void draw(const Picture& c) {
    const double a = 500 - c.stub, b = 500 + c.width + c.stub;
    if (c.wall == Wall::kCavity) {
      wall("WAL", a, 0, b, 0);
      wall("WALL-SPACE", a, 50, b, 50);
      wall("WALL-SPACE", a, 150, b, 150);
      wall("WAL", a, 200, b, 200);
    } else {
      wall("WAL", a, 0, b, 0);
      wall("WAL", a, 200, b, 200);
    }
    run(DoorDialog(0, c.simple,
                   "#click 1104\n#dialog 167\n#click " + std::to_string(c.type) + "\n#set 1078 " +
                       std::to_string(c.width) + "\n" + c.set) +
        "doorPlanDraw\n" + at(500, 0) + "\n" + c.answers + "\n");
  }
  // What lies outside the case's box goes; the rest is drawn black, the subject's lines blue,
  // and a colour the drawing chose stays.
  void tidy(const Picture& c) {
    host::db::Database& db = host.db();
    for (host::db::ObjectId id : db.modelSpaceEntities()) {
      host::db::Entity* e = nullptr;
      if (id.isErased() || db.open(e, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
        continue;
      host::geom::Extents3d ext;
      if (c.keep && (!e->extents(ext) || !within(ext, *c.keep)))
        e->erase();
      else if (e->colorIndex() == host::db::kColorByLayer ||
               e->colorIndex() == host::db::kColorByBlock)
        e->setColorIndex(!c.subject.empty() && e->layer() == c.subject ? 5 : 7);
      e->close();
    }
  }
  bool within(const host::geom::Extents3d& e, const Box& b) const {
    const host::geom::Point3d lo = pt(b.x1, b.y1), hi = pt(b.x2, b.y2);
    return e.min().x >= lo.x && e.min().y >= lo.y && e.max().x <= hi.x && e.max().y <= hi.y;
  }
};

TEST_P(DoorPictures, TheBitmapIsWhatTheCommandDraws) {
  const Picture& c = GetParam();
  if (c.wall != Wall::kNone) {
    if (c.type == 1112 && !c.simple) {  // the revolving door's symbol drawing of the install
      ::setenv("QV_WINDOWS_DIR", (install.root() / "windows").string().c_str(), 1);
      host::os::writeProfileString("INSTALL", "PATH", install.root().string(), "Quarvent.ini");
    }
    draw(c);
    ::unsetenv("QV_WINDOWS_DIR");
    tidy(c);
  }
  const std::string id = std::to_string(c.id);
  EXPECT_EQ(qvtest::samePicture("openings/door/QvDoor/bitmaps/" + id + ".bmp",
                                qvtest::faceImage(host.db(), 48, 36)),
            "");
  host::editor::ResourceModuleScope door("QvDoor");
  EXPECT_EQ(host::ui::bitmapWords(c.id).find("bitmap "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Door, DoorPictures, ::testing::ValuesIn(pictures()),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                           return "Bitmap" + std::to_string(info.param.id);
                         });

// Stands in for the person at the dialogs the door command shows: in each, every control that
// shows a bitmap is looked at, a picture button holding it as its face fits it and a plain
// picture at its own size; the door dialog opens its type picker, set-up and layer dialogs, and
// each dialog is then cancelled.
class PictureInspector : public qvtest::StandInPresenter {
 public:
  std::vector<std::string> cut;  // "DIALOG CONTROL (W x H)" of each picture that does not fit
  int pictures = 0;

  int runModal(host::ui::DialogView& view) override {
    auto& dialog = dynamic_cast<host::ui::Dialog&>(view);
    for (const host::ui::ControlView& c : view.controls()) {
      int id = 0;
      const host::ui::Control* control =
          host::ui::parseInt(c.key, id) ? dialog.control(id) : nullptr;
      const auto* button = dynamic_cast<const host::ui::Button*>(control);
      const auto* picture = dynamic_cast<const host::ui::Picture*>(control);
      const int bitmap = button ? button->bitmap() : picture ? picture->bitmap() : 0;
      if (!bitmap) continue;
      ++pictures;
      const std::filesystem::path* file = host::editor::resources().findBitmap(bitmap);
      const std::optional<host::render::Image> image =
          file ? host::render::readBmpFile(*file) : std::nullopt;
      const host::ui::Rect r = control->clientRect();
      bool whole = false;
      if (image && picture) {
        whole = r.width() == image->width && r.height() == image->height;
      } else if (image) {
        const qv::DrawnSize s =
            qv::FitKeepingAspect(image->width, image->height, r.width(), r.height());
        whole = s.width <= r.width() && s.height <= r.height();
      }
      if (!whole)
        cut.push_back(view.name() + " " + c.key + " (" + std::to_string(r.width()) + " x " +
                      std::to_string(r.height()) + ")");
    }
    if (view.name() == "164")
      for (const char* opens : {"1104", "1074", "1075"})
        view.click(opens);
    view.close(host::ui::IDCANCEL);
    return view.endCode();
  }
};

TEST_F(DoorTest, EveryDialogPictureIsShownWhole) {
  PictureInspector person;
  host.presenter().handUnansweredTo(&person);
  run("doorPlanDraw\n");
  host.presenter().handUnansweredTo(nullptr);
  // 164: the type and the style; 167: twelve types; 166: four frames, three thresholds, four
  // end caps; 168: the door and its colour rows.
  EXPECT_EQ(person.pictures, 2 + 12 + 11 + 1);
  EXPECT_TRUE(person.cut.empty()) << testing::PrintToString(person.cut);
}

}  // namespace
}  // namespace openingtest
