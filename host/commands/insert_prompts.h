// What INSERT, MINSERT and XREF ask once the block is known: insertion point, scale factors,
// rotation and the attribute values, and the insert they make.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/db/block_reference.h"
#include "host/geom/point.h"

namespace host::commands {

struct Placement {
  geom::Point3d position;
  geom::Vector3d scale{1, 1, 1};
  double rotation = 0;  // radians
};

// "Specify insertion point", the X and Y scale factors (a number, two points, or Corner) and
// the rotation. RTNORM when every answer is in.
int askPlacement(Placement& placement);

// The values of the block's attribute definitions in definition order: asked when ATTREQ is 1
// (preset ones take their default), one by one at the command line, or all at once in the
// "Enter Attributes" dialog when ATTDIA is 1 (RTCAN when it is cancelled); the defaults when
// ATTREQ is 0. Constant definitions give no attribute.
struct AttributeValue {
  db::ObjectId definition;
  std::string value;
};
int askAttributeValues(db::ObjectId block, std::vector<AttributeValue>& values);

// Adds the insert to the current space with an ATTRIB per value, placed as the definitions are
// placed by the insert.
db::ObjectId addBlockReference(std::unique_ptr<db::BlockReference> insert,
                               const std::vector<AttributeValue>& values);

}  // namespace host::commands
