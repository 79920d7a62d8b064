// What a module's bitmaps show, in words, for a person who does not see them: each module's
// bitmap folder may hold "bitmap_names.txt", one "ID TEXT" a line, or "ID.N TEXT" for image N
// of a bitmap cut into images (UTF-8; '#' starts a comment line), written with the bitmaps.
#pragma once

#include <string>

namespace host::ui {

// The words for bitmap `id` of the module whose bitmaps are looked up now (as the dialog's
// picture finds its pixels); "no bitmap ID in MODULE" when that module lacks it, "bitmap ID"
// when no module's resources are current.
std::string bitmapWords(int id);
// The words for image `image` of bitmap `id` cut into images; empty when the table has none.
std::string bitmapImageWords(int id, int image);
// The pixels of bitmap `id`, found as bitmapWords finds its words, as an image address
// ("data:image/bmp;base64,...") a picture can show; empty when no loaded module holds it.
std::string bitmapAddress(int id);

}  // namespace host::ui
