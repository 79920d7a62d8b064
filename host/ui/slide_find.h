// Finding a slide by the name a module gives: "LIB(name)" is slide `name` of library LIB.slb,
// any other name is the slide file name.sld; files are looked up in folders, ignoring case.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/ui/slide_format.h"

namespace host::ui {

// eFileNotFound when no file or no slide of that name is found, eInvalidInput when the file
// found is not a readable slide or library.
ErrorStatus findSlide(std::string_view reference, const std::vector<std::filesystem::path>& folders,
                      Slide& out);

}  // namespace host::ui
