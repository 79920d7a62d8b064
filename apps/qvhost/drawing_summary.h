// What `qvhost info` reports of a drawing: entity counts by kind and by layer, and extents.
#pragma once

#include <map>
#include <string>

#include "host/geom/extents.h"

namespace host::db {
class Database;
}

namespace qvhost {

struct DrawingSummary {
  std::size_t entityCount = 0;
  std::map<std::string, std::size_t> byKind;   // DXF name -> count
  std::map<std::string, std::size_t> byLayer;  // layer name -> count
  host::geom::Extents3d extents;
};

// Model-space entities that are not erased.
DrawingSummary summarize(const host::db::Database& db);
std::string formatSummary(const DrawingSummary& summary);

}  // namespace qvhost
