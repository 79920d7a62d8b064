// Slides and slide libraries: reading, writing, finding "LIB(name)", and drawing into a tile.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/os/atomic_file.h"
#include "host/ui/dcl_image.h"
#include "host/ui/slide_find.h"
#include "host/ui/slide_format.h"

namespace host::ui {
namespace {

const std::filesystem::path kLisp = std::filesystem::path(QV_SOURCE_DIR) / "data" / "Lisp";

TEST(Slide, ShippedLibraryHoldsTheExampleSlides) {
  std::string text;
  ASSERT_TRUE(ok(os::readWholeFile(kLisp / "QVSLIDES.slb", text)));
  std::vector<Slide> slides;
  SlideError error;
  ASSERT_TRUE(readSlideLibrary(text, slides, error)) << error.line << ": " << error.message;
  ASSERT_EQ(slides.size(), 2u);
  EXPECT_EQ(slides[0].name, "door1");
  EXPECT_EQ(slides[1].name, "window1");
  for (const Slide& s : slides) {
    EXPECT_GT(s.width, 0);
    EXPECT_FALSE(s.items.empty());
  }

  Slide found;
  EXPECT_EQ(findSlide("qvslides(WINDOW1)", {"/nonexistent", kLisp}, found), ErrorStatus::eOk);
  EXPECT_EQ(found.name, "window1");
  EXPECT_EQ(found.items.size(), slides[1].items.size());
  EXPECT_EQ(findSlide("QVSLIDES(stair1)", {kLisp}, found), ErrorStatus::eFileNotFound);
  EXPECT_EQ(findSlide("NOLIB(door1)", {kLisp}, found), ErrorStatus::eFileNotFound);
  EXPECT_EQ(findSlide("door1", {kLisp}, found), ErrorStatus::eFileNotFound);
}

TEST(Slide, WrittenSlidesReadBackTheSame) {
  Slide a{"a", 40, 20.5, {}, {}};
  a.items.push_back({SlideItem::Kind::kVector, 0, 0, 40, 20.5, 7});
  a.items.push_back({SlideItem::Kind::kFill, 1.25, 2, 11.25, 7, 252});
  Slide b{"B2", 1, 1, {{SlideItem::Kind::kVector, 0, 1, 1, 0, -2}}, {}};

  Slide single;
  SlideError error;
  ASSERT_TRUE(readSlide(writeSlide(a), single, error)) << error.message;
  ASSERT_EQ(single.items.size(), 2u);
  EXPECT_EQ(single.height, 20.5);
  EXPECT_EQ(single.items[1].kind, SlideItem::Kind::kFill);
  EXPECT_EQ(single.items[1].x2, 11.25);
  EXPECT_EQ(single.items[1].y2, 7);
  EXPECT_EQ(single.items[1].color, 252);

  std::vector<Slide> library;
  ASSERT_TRUE(readSlideLibrary(writeSlideLibrary({a, b}), library, error)) << error.message;
  ASSERT_EQ(library.size(), 2u);
  EXPECT_EQ(library[1].name, "B2");
  EXPECT_EQ(library[1].items.at(0).color, -2);
}

TEST(Slide, BadSlidesNameTheirLine) {
  struct Case {
    bool library;
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {false, "", 1, "QVSLIDE 1"},
      {false, "QVSLIDE 2\n", 1, "QVSLIDE 1"},
      {false, "QVSLIDE 1\n# note\nv 0 0 1 1 7\n", 3, "'size' must come first"},
      {false, "QVSLIDE 1\nsize 10 0\n", 2, "positive"},
      {false, "QVSLIDE 1\nsize 10 10\nv 0 0 1 7\n", 3, "four numbers"},
      {false, "QVSLIDE 1\nsize 10 10\nf 0 0 1 1 red\n", 3, "four numbers"},
      {false, "QVSLIDE 1\nsize 10 10\n\nq 1\n", 4, "unknown item 'q'"},
      {false, "QVSLIDE 1\n", 1, "without 'size'"},
      {false, "QVSLIDE 1\nslide x\n", 2, "only for libraries"},
      {true, "QVSLIB 1\nsize 1 1\n", 2, "expected 'slide <name>'"},
      {true, "QVSLIB 1\nslide a\nslide b\nsize 1 1\n", 3, "without 'size'"},
      {true, "QVSLIB 1\nslide\n", 2, "expected a slide name"},
  };
  for (const Case& c : cases) {
    SlideError error;
    bool ok = false;
    if (c.library) {
      std::vector<Slide> slides;
      ok = readSlideLibrary(c.text, slides, error);
    } else {
      Slide slide;
      ok = readSlide(c.text, slide, error);
    }
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.message;
    EXPECT_NE(error.message.find(c.message), std::string::npos)
        << c.text << " -> " << error.message;
  }
}

TEST(Slide, RenderedIntoATileKeepingItsShape) {
  auto slide = std::make_shared<Slide>();
  slide->width = 20;
  slide->height = 10;
  slide->items.push_back({SlideItem::Kind::kVector, 0, 0, 20, 10, 1});
  slide->items.push_back({SlideItem::Kind::kFill, 0, 0, 10, 5, 5});
  std::vector<DclImageOp> ops;
  ops.push_back({DclImageOp::Kind::kFill, 0, 0, 40, 40, kDclDialogBackground, {}, {}});
  ops.push_back({DclImageOp::Kind::kSlide, 0, 0, 40, 40, 0, "s", slide});
  ops.push_back({DclImageOp::Kind::kVector, 0, 39, 39, 39, 0, {}, {}});
  std::string svg = renderDclImageSvg(ops, 40, 40);
  // 20 x 10 scaled by 2 into 40 x 40: 40 x 20, centred from y = 10, Y turned down.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" fill=\"#d4d0c8\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<line x1=\"0\" y1=\"30\" x2=\"40\" y2=\"10\" stroke=\"#ff0000\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"20\" width=\"20\" height=\"10\" fill=\"#0000ff\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<line x1=\"0\" y1=\"39\" x2=\"39\" y2=\"39\" stroke=\"#000000\"/>"),
            std::string::npos)
      << svg;
  // Painted in order: background, slide, then the vector drawn over it.
  EXPECT_LT(svg.find("#d4d0c8"), svg.find("#ff0000"));
  EXPECT_LT(svg.find("#0000ff"), svg.find("#000000"));
}

}  // namespace
}  // namespace host::ui
