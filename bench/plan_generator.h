// Generated plans of many entities for benchmarks: lines, arcs, polylines, texts and inserts
// spread over a square site on 50 layers.
#pragma once

#include <cstddef>
#include <string>

namespace host::db {
class Database;
}

namespace bench {

// Side of the square site the entities are spread over, in millimetres.
inline constexpr double kSiteSize = 200000.0;

// Fills model space with `count` entities (undo recording and indexing off while it works).
void generatePlan(host::db::Database& db, std::size_t count, unsigned seed = 1);

// A script of `lines` "line x1,y1 x2,y2 " lines: each draws one line and ends the command with
// the last blank.
std::string lineScript(int lines);

}  // namespace bench
