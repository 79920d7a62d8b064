// The THUMBNAILIMAGE section of a DXF file: a small picture of the model space as a packed
// bitmap, written by the host and read back by previews.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/database.h"
#include "host/dxf/tag_writer.h"

namespace host::dxf {

inline constexpr int kThumbnailWidth = 160, kThumbnailHeight = 120;
// Drawings with more entities show an even sample of them.
inline constexpr std::size_t kThumbnailEntities = 20000;
// A preview drawing more than this (block contents counted each time they are drawn), or
// holding more bytes, is left out: a preview never makes a save fail.
inline constexpr std::size_t kThumbnailWork = 100000;
inline constexpr std::size_t kThumbnailCanvasBytes = std::size_t(32) << 20;
// The largest picture a reader takes from a file.
inline constexpr std::size_t kMaxThumbnailBytes = std::size_t(16) << 20;

// SECTION THUMBNAILIMAGE: 90 the byte count, 310 the bitmap in hex, ENDSEC. Nothing when the
// picture runs past its budget; `warnings` then says so.
void writeThumbnailSection(TagWriter& writer, const db::Database& db,
                           std::vector<std::string>* warnings = nullptr);

// The packed bitmap of an ASCII DXF file's THUMBNAILIMAGE section; nullopt when the file has
// none, or when its byte count and data disagree or pass kMaxThumbnailBytes.
std::optional<std::string> readThumbnailSection(std::string_view dxf);

}  // namespace host::dxf
