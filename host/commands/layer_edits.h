// The layers as -LAYER changes them: a working copy of the layer table and the current layer,
// written to the drawing only when the command ends, so that a cancelled or refused command
// leaves the drawing as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/db/object_id.h"

namespace host::db {
class Database;
}

namespace host::commands::settings {

struct LayerState {
  std::string name;
  db::ObjectId id;  // null for a layer the command makes
  int color = 7;    // 1..255
  bool off = false, frozen = false, locked = false, plot = true;
  int lineweight = -3;
  db::ObjectId linetype;
  bool changed = false;
};

class LayerEdits {
 public:
  explicit LayerEdits(db::Database& db);

  LayerState* find(std::string_view name);
  // The layers a name or wildcard pattern names, in table order.
  std::vector<LayerState*> matching(std::string_view pattern);
  // A new layer with the defaults (colour 7, CONTINUOUS).
  LayerState& add(std::string_view name);
  const std::vector<LayerState>& layers() const { return layers_; }

  const std::string& current() const { return current_; }
  void setCurrent(std::string name) { current_ = std::move(name); }

  // Writes the new and changed layers and the current layer to the drawing.
  void apply();

 private:
  db::Database& db_;
  std::vector<LayerState> layers_;
  std::string current_;
  std::string initialCurrent_;
};

}  // namespace host::commands::settings
