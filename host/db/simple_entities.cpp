// Registration of the simple entity kinds: ARC ... VIEWPORT.
#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/ellipse.h"
#include "host/db/lwpolyline.h"
#include "host/db/mtext.h"
#include "host/db/object_factory.h"
#include "host/db/point_entity.h"
#include "host/db/solid.h"
#include "host/db/text.h"
#include "host/db/trace.h"
#include "host/db/viewport.h"

namespace host::db {

void registerSimpleEntities(ObjectFactory& f) {
  f.add(classInfoOf<Arc>(true));
  f.add(classInfoOf<Circle>(true));
  f.add(classInfoOf<PointEntity>(true));
  f.add(classInfoOf<Ellipse>(true));
  f.add(classInfoOf<Solid>(true));
  f.add(classInfoOf<Trace>(true));
  f.add(classInfoOf<Text>(true));
  f.add(classInfoOf<MText>(true));
  f.add(classInfoOf<LwPolyline>(true));
  f.add(classInfoOf<Viewport>(true));
}

}  // namespace host::db
