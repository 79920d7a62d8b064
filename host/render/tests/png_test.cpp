#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/render/render.h"

namespace host::render {
namespace {

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

const char* kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
    "<rect width=\"20\" height=\"10\" fill=\"#ff0000\"/></svg>";

TEST(SvgToPng, WritesAPng) {
  if (!onPath("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qv-png-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::path png = dir / "out.png";
  ASSERT_EQ(svgToPng(kSvg, png, 40), ErrorStatus::eOk);
  std::ifstream in(png, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  // A converter failure (no such folder, unreadable SVG) is eFileAccessErr.
  EXPECT_EQ(svgToPng(kSvg, dir / "missing" / "out.png", 40), ErrorStatus::eFileAccessErr);
  EXPECT_EQ(svgToPng("not svg", dir / "bad.png", 40), ErrorStatus::eFileAccessErr);
  std::filesystem::remove_all(dir);
}

TEST(SvgToPng, MissingConverterIsAFileAccessError) {
  std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  ErrorStatus es = svgToPng(kSvg, std::filesystem::temp_directory_path() / "qv-never.png", 10);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(es, ErrorStatus::eFileAccessErr);
}

}  // namespace
}  // namespace host::render
