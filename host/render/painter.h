// Draws database entities on a canvas: layer visibility, colour and linetype resolution, and
// the walk into blocks; each kind's drawing is looked up by its DXF name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/geom/matrix.h"
#include "host/render/canvas.h"
#include "host/render/entity_groups.h"

namespace host::render {

// Bytes a picture may hold while it is drawn (paths, dashes, texts): the SVG written is smaller.
inline constexpr std::size_t kPictureBytes = std::size_t(384) << 20;

// What an insert hands down to the entities of its block.
struct DrawState {
  geom::Matrix3d toWorld;        // block coordinates to drawing coordinates
  int byBlockColor = 7;          // colour index that BYBLOCK entities take
  db::ObjectId byBlockLinetype;  // linetype that BYBLOCK entities take (null: continuous)
  db::ObjectId layerZeroAs;      // the layer that entities on layer "0" take (null at top level)
  int byBlockLineweight = -3;    // lineweight that BYBLOCK entities take (-3: the default)
  int depth = 0;
};

class Painter {
 public:
  Painter(const db::Database& db, Canvas& canvas, bool onWhite);

  // Skips invisible entities, entities on frozen or off layers and kinds not drawn.
  void drawEntity(const db::Entity& entity, const DrawState& state);
  void drawBlock(db::ObjectId block, const DrawState& state);
  // The state for the contents of `reference` (an insert or a dimension) placed by `placement`.
  DrawState stateInside(const db::Entity& reference, const DrawState& outer,
                        const geom::Matrix3d& placement) const;

  // Drawing for the kinds: geometry in the entity's own coordinates (`local` maps them to
  // the block's coordinates), with the entity's resolved colour and linetype.
  void stroke(const Path& path, const geom::Matrix3d& local, const db::Entity& entity,
              const DrawState& state);
  void strokeContinuous(const Path& path, const geom::Matrix3d& local, const db::Entity& entity,
                        const DrawState& state);
  void fill(const Path& path, const geom::Matrix3d& local, const db::Entity& entity,
            const DrawState& state);
  void point(const geom::Point3d& p, const db::Entity& entity, const DrawState& state);
  void text(TextItem item, const geom::Matrix3d& local, const db::Entity& entity,
            const DrawState& state);
  void beginClip(const Path& boundary, const geom::Matrix3d& local, const DrawState& state);
  void endClip() { canvas_.endClip(); }

  // Drawing stops once `limit` entities and block copies have been drawn (nested inserts can
  // multiply a small drawing into billions) or the canvas holds `bytes`; stopped() then holds,
  // and messages() says which insert ran over.
  void setWorkLimit(std::size_t limit) { workLimit_ = limit; }
  void setByteLimit(std::size_t bytes) { byteLimit_ = bytes; }
  // Pens carry lineweights (resolvedLineweight); they are all the finest line otherwise.
  void setLineweights(bool on) { lineweights_ = on; }
  bool stopped() const { return stopped_; }
  // What was left out: blocks that insert themselves, and the cut of the work limit.
  const std::vector<std::string>& messages() const { return messages_; }

  const db::Database& database() const { return db_; }
  int resolvedColorIndex(const db::Entity& entity, const DrawState& state) const;
  db::ObjectId resolvedLinetype(const db::Entity& entity, const DrawState& state) const;
  db::ObjectId effectiveLayer(const db::Entity& entity, const DrawState& state) const;
  // The entity's lineweight in hundredths of a millimetre, BYLAYER and BYBLOCK followed; -3
  // when it is the default.
  int resolvedLineweight(const db::Entity& entity, const DrawState& state) const;
  Pen pen(const db::Entity& entity, const DrawState& state) const;

 private:
  void stop(const DrawState& state);
  // Counts what one canvas item holds; false, leaving it out, once the byte limit is reached.
  bool spend(std::size_t steps, std::size_t dashes = 0, std::size_t textBytes = 0);

  const db::Database& db_;
  Canvas& canvas_;
  bool onWhite_;
  bool lineweights_ = false;
  std::size_t workLimit_ = SIZE_MAX, drawn_ = 0;
  std::size_t byteLimit_ = kPictureBytes, bytes_ = 0;
  bool stopped_ = false, full_ = false;
  const db::Entity* topReference_ = nullptr;  // the top-level entity being drawn
  std::vector<db::ObjectId> openBlocks_;      // the blocks being drawn, outermost first
  std::vector<std::string> messages_;
};

// Draws one kind from its groups.
using DrawFunction = void (*)(Painter&, const db::Entity&, const EntityGroups&, const DrawState&);
// The drawing of a kind by DXF name; null for kinds that are not drawn (VIEWPORT, unknown).
DrawFunction drawFunctionFor(std::string_view dxfName);

// The map from an entity's coordinate system (normal, elevation) to its block's coordinates.
geom::Matrix3d ocsMatrix(const geom::Vector3d& normal, double elevation = 0);

}  // namespace host::render
