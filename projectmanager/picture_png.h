// A picture of the program written as a PNG file (or as SVG, for a name ending in ".svg").
#pragma once

#include <filesystem>
#include <string>

#include "host/render/image.h"

namespace qv::pm {

// False with `error` when the picture is empty or the file cannot be written.
bool savePicturePng(const host::render::Image& picture, const std::filesystem::path& file,
                    std::string& error);

}  // namespace qv::pm
