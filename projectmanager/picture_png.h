// A picture of the program written as a PNG file (or as SVG, for a name ending in ".svg").
#pragma once

#include <filesystem>
#include <string>

#include "host/render/image.h"
#include "runtime/write_failure.h"

namespace qv::pm {

// Failed, the file and why: it cannot be written, or there is no picture ("미리보기 그림이
// 없습니다").
qv::WriteResult savePicturePng(const host::render::Image* picture,
                               const std::filesystem::path& file);

}  // namespace qv::pm
