#include "main/tests/main_fixture.h"

#include "host/db/line.h"
#include "host/dxf/dxf_writer.h"

namespace qvtest {

void writeBlockDrawing(const std::filesystem::path& file, double size) {
  std::filesystem::create_directories(file.parent_path());
  host::db::Database db;
  host::db::ObjectId id;
  db.appendEntity(std::make_unique<host::db::Line>(host::geom::Point3d(0, 0, 0),
                                                   host::geom::Point3d(size, 0, 0)),
                  id);
  ASSERT_EQ(host::dxf::writeDxfFile(db, file), host::ErrorStatus::eOk);
}

}  // namespace qvtest
