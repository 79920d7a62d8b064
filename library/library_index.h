// The library index libr.dat (categories in brackets, sub-categories in braces, three groups of
// fixed-column item lines) and the one-line script that replays a library command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::lib {

// One item line: number (columns 0-5), title (6-19) and block file (20-32), each as written.
struct LibraryItem {
  std::string number, title, file;
};

// The simple, detail and 3D groups of one sub-category, in file order.
struct LibraryGroups {
  std::vector<LibraryItem> simple, detail, threeD;
};

// An item from one line of code page 949 bytes (line end already cut); a short line leaves its
// later columns short or empty.
LibraryItem libraryItemFromLine(std::string_view bytes);

// The groups of `subCategory` under `category` (both compared without regard to case) in the
// index's bytes; all empty when either is missing.
LibraryGroups parseLibraryIndex(std::string_view bytes, std::string_view category,
                                std::string_view subCategory);

// The index file read whole; all groups empty when it cannot be read.
LibraryGroups readLibraryIndexFile(const std::string& path, std::string_view category,
                                   std::string_view subCategory);

// "lib%d%d": the local name of the library command of a category and sub-category.
std::string lastIconScriptLine(int category, int subCategory);

}  // namespace qv::lib
