#include "host/os/font_file.h"

#include <fontconfig/fontconfig.h>

#include <array>

#include "host/base/ascii_case.h"

namespace host::os {

namespace {

// The faces Windows keeps in each file (a collection holds several); Latin names match in
// any case.
struct SystemFile {
  std::string_view file;
  std::array<std::string_view, 8> faces;  // unused places empty
};
constexpr SystemFile kSystemFiles[] = {
    {"gulim.ttc", {"굴림", "굴림체", "돋움", "돋움체", "Gulim", "GulimChe", "Dotum", "DotumChe"}},
    {"batang.ttc",
     {"바탕", "바탕체", "궁서", "궁서체", "Batang", "BatangChe", "Gungsuh", "GungsuhChe"}},
    {"malgun.ttf", {"맑은 고딕", "Malgun Gothic"}},
    {"arial.ttf", {"Arial"}},
    {"times.ttf", {"Times New Roman"}},
    {"cour.ttf", {"Courier New"}},
};

}  // namespace

std::string fontFileNameOfFace(std::string_view face) {
  if (face.empty()) return {};
  for (const SystemFile& system : kSystemFiles)
    for (std::string_view known : system.faces)
      if (sameIgnoringAsciiCase(known, face)) return std::string(system.file);
  return std::string(face) + ".ttf";
}

std::optional<FontFile> fontFileOfFamily(std::string_view family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<FontFile> found;
  const std::string name(family);
  if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()))) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        FontFile file{reinterpret_cast<const char*>(path), 0};
        FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
        found = file;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace host::os
