// The stair set-up dialog's four tread form buttons (140, radios 573 to 576) looked the same:
// three of their bitmaps were one file. Each is now the flight the stair command draws in
// elevation with that form, three steps seen close, and the kept bitmap must be that drawing
// fitted on the button face. QV_WRITE_PICTURES=1 draws the bitmaps again.
#include <set>
#include <string>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/render/image.h"
#include "plan/tests/stair_fixture.h"
#include "testing/dialog_pictures.h"

namespace plantest {
namespace {

constexpr int kTreadElevation = 564;

class StairTreadPictures : public StairTest, public ::testing::WithParamInterface<int> {};

TEST_P(StairTreadPictures, TheBitmapIsTheFlightTheCommandDrawsWithThatForm) {
  const int form = GetParam();
  // Type 1 (a flight alone) in elevation: 3 risers of 180 over 2 treads of 300.
  stair(typeActions(kTreadElevation, 1) + "#click 604\n#dialog 140\n#click " +
            std::to_string(572 + form) + "\n#close 1\n",
        "0,0\n600,540\n");
  host::db::Database& db = host.db();
  for (host::db::ObjectId id : db.modelSpaceEntities()) {
    host::db::Entity* e = nullptr;
    if (id.isErased() || db.open(e, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk)
      continue;
    e->setColorIndex(7);
    e->close();
  }
  const std::string bitmap = std::to_string(199 + form);
  EXPECT_EQ(qvtest::samePicture("plan/Qv90Draw1/bitmaps/" + bitmap + ".bmp",
                                qvtest::faceImage(db, 48, 36)),
            "");
}

INSTANTIATE_TEST_SUITE_P(Forms, StairTreadPictures, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Form" + std::to_string(info.param);
                         });

// No two of the four forms may share a picture.
TEST(StairTreadPictureFiles, TheFourFormsShowFourDifferentPictures) {
  std::set<std::string> seen;
  for (int id = 200; id <= 203; ++id) {
    const auto image = host::render::readBmpFile(
        std::string(QV_SOURCE_DIR) + "/plan/Qv90Draw1/bitmaps/" + std::to_string(id) + ".bmp");
    ASSERT_TRUE(image) << id;
    EXPECT_TRUE(seen.insert(host::render::encodeBmpFile(*image)).second) << id;
  }
}

}  // namespace
}  // namespace plantest
