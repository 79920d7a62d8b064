// A TEXT made to look like another must take every property of a TEXT (layer, colour, style,
// height, rotation, width factor, justification ...) and nothing from an entity of another
// kind, so that a caller can set its own position and string afterwards.
#include <gtest/gtest.h>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"

using namespace host;
using namespace host::db;

namespace {

TEST(TextCopyFrom, ATextTakesEveryPropertyOfAnotherTextAndKeepsItsOwnId) {
  Database db;
  auto layer = std::make_unique<LayerTableRecord>();
  layer->setName("T1");
  const ObjectId layerId = addRecordTo(db, db.layerTableId(), std::move(layer));
  auto style = std::make_unique<TextStyleTableRecord>();
  style->setName("HG");
  style->setFileName("txt.shx");
  const ObjectId styleId = addRecordTo(db, db.textStyleTableId(), std::move(style));

  auto source = std::make_unique<Text>(geom::Point3d(10, 20, 0), "1,200", 250, 0.5);
  ASSERT_EQ(source->setLayer(layerId), ErrorStatus::eOk);
  ASSERT_EQ(source->setColorIndex(3), ErrorStatus::eOk);
  source->setTextStyle(styleId);
  source->setWidthFactor(0.8);
  source->setOblique(0.1);
  source->setHorizontalMode(TextHorzMode::kRight);
  source->setVerticalMode(TextVertMode::kTop);
  source->setAlignmentPoint({30, 40, 0});
  ObjectId sourceId;
  ASSERT_EQ(db.appendEntity(std::move(source), sourceId), ErrorStatus::eOk);
  const auto* from = dynamic_cast<const Text*>(db.peek(sourceId));
  ASSERT_NE(from, nullptr);

  Text copy;
  ASSERT_EQ(copy.copyFrom(*from), ErrorStatus::eOk);
  EXPECT_EQ(copy.layerId(), layerId);
  EXPECT_EQ(copy.colorIndex(), 3);
  EXPECT_EQ(copy.textStyle(), styleId);
  EXPECT_EQ(copy.height(), 250);
  EXPECT_EQ(copy.rotation(), 0.5);
  EXPECT_EQ(copy.widthFactor(), 0.8);
  EXPECT_EQ(copy.oblique(), 0.1);
  EXPECT_EQ(copy.horizontalMode(), TextHorzMode::kRight);
  EXPECT_EQ(copy.verticalMode(), TextVertMode::kTop);
  EXPECT_EQ(copy.alignmentPoint(), from->alignmentPoint());
  EXPECT_EQ(copy.textString(), "1,200");
  EXPECT_TRUE(copy.objectId().isNull());

  // The copy goes into the drawing as a text of its own.
  copy.setTextString("1,550");
  auto placed = std::make_unique<Text>();
  ASSERT_EQ(placed->copyFrom(copy), ErrorStatus::eOk);
  ObjectId placedId;
  ASSERT_EQ(db.appendEntity(std::move(placed), placedId), ErrorStatus::eOk);
  EXPECT_NE(placedId, sourceId);
  EXPECT_EQ(from->textString(), "1,200");
}

TEST(TextCopyFrom, AnotherKindIsRefusedAndLeavesTheTextAsItWas) {
  Circle circle({0, 0, 0}, 5);
  ASSERT_EQ(circle.setColorIndex(5), ErrorStatus::eOk);
  Text text({1, 2, 0}, "A", 2.5);
  EXPECT_EQ(text.copyFrom(circle), ErrorStatus::eNotThatKindOfClass);
  EXPECT_EQ(text.colorIndex(), kColorByLayer);
  EXPECT_EQ(text.height(), 2.5);
  EXPECT_EQ(text.textString(), "A");
}

}  // namespace
