// A drawing's small preview picture (the thumbnail a save writes) with its work bounded, so that
// a small drawing of nested inserts cannot make it draw billions of entities.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/render/image.h"

namespace host::render {

// Of a drawing with more than `sample` top-level entities only an even sample of that many is
// drawn; past `work` drawn entities (block contents counted each time) or `bytes` held, the
// picture is given up.
struct PreviewLimits {
  std::size_t sample = 20000, work = 100000, bytes = std::size_t(32) << 20;
};

// The model space fitted into a width x height picture on white; nullopt when it runs past
// `limits`, the painter's reason then added to `messages`.
std::optional<Image> renderPreviewImage(const db::Database& db, int width, int height,
                                        const PreviewLimits& limits = {},
                                        std::vector<std::string>* messages = nullptr);

}  // namespace host::render
