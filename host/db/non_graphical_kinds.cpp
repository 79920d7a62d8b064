// Registration of the table records, dictionaries, xrecords and layouts with the object factory.
#include "host/db/dictionary.h"
#include "host/db/dim_style_table_record.h"
#include "host/db/layout.h"
#include "host/db/linetype_table_record.h"
#include "host/db/object_factory.h"
#include "host/db/regapp_table_record.h"
#include "host/db/text_style_table_record.h"
#include "host/db/ucs_table_record.h"
#include "host/db/view_table_record.h"
#include "host/db/viewport_table_record.h"
#include "host/db/xrecord.h"

namespace host::db {

// Works on the factory passed in, because the ObjectFactory constructor calls it while instance()
// is still initialising its static. classInfoOf default-constructs one sample of each type to read
// its names, so a kind added here needs a default constructor; false marks it as not an entity.
void registerNonGraphicalKinds(ObjectFactory& f) {
  f.add(classInfoOf<LinetypeTableRecord>(false));
  f.add(classInfoOf<TextStyleTableRecord>(false));
  f.add(classInfoOf<DimStyleTableRecord>(false));
  f.add(classInfoOf<ViewTableRecord>(false));
  f.add(classInfoOf<UcsTableRecord>(false));
  f.add(classInfoOf<ViewportTableRecord>(false));
  f.add(classInfoOf<RegAppTableRecord>(false));
  f.add(classInfoOf<Dictionary>(false));
  f.add(classInfoOf<Xrecord>(false));
  f.add(classInfoOf<Layout>(false));
}

}  // namespace host::db
