// c:ddstart: prepares each drawing for the product (text style, layers of the layer assignment
// table) and starts an empty drawing with DDSTART; the same preparation, without the start
// dialog, of each drawing as it opens; and the product's linetype names.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/session.h"
#include "main/Qv90Main/drawing_start.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"
#include "runtime/layer_setup.h"
#include "runtime/text_style_helpers.h"

namespace qv::main {

namespace {

std::vector<std::string>& linetypeNames() {
  static std::vector<std::string> names;
  return names;
}

// A header line's name: the 8 characters after its first one, cut at the first comma.
std::string headerName(const char* line) {
  std::string name;
  if (!*line) return name;
  name.assign(line + 1, std::min<std::size_t>(std::strlen(line + 1), 8));
  if (std::size_t comma = name.find(','); comma != std::string::npos) name.erase(comma);
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
    name.pop_back();
  return name;
}

}  // namespace

const std::vector<std::string>& productLinetypeNames() {
  return linetypeNames();
}

int ReadProductLinetypeNames() {
  std::string path = productLinetypeFile();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      path.empty() ? nullptr : std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    print("\n<*ERROR*> ACAD.Lin 파일을 열지 못했습니다.");
    return 0;
  }
  std::vector<std::string>& names = linetypeNames();
  if (names.empty()) {
    char line[256];
    if (std::fgets(line, sizeof line, file.get())) names.push_back(headerName(line));
    // Header and pattern lines alternate from the first line on.
    while (std::fgets(line, sizeof line, file.get()) && std::fgets(line, sizeof line, file.get()))
      names.push_back(headerName(line));
  }
  setProductLinetypesRead(true);
  return 1;
}

void prepareOpenedDrawing() {
  host::editor::Session& session = host::editor::Session::current();
  host::db::Database* db = session.workingDatabase();
  if (!db) return;
  if (db->findRecord(host::db::Database::kTextStyleTable, "HGTXT").isNull()) {
    const std::string current = session.sysvars().getString(session.currentDocument(), "TEXTSTYLE");
    CreateTextStyle("HGTXT", "romans.shx", "whgtxt.shx");
    qv::setSysString("TEXTSTYLE", current);
  }
  // Without a readable table there is nothing to prepare; c:ddstart reports it.
  if (readLahTable(infoLahPath())) CreateLahLayers();
}

void prepareDrawing() {
  qv::setSysInt("CMDECHO", 0);
  setlayer("C21");
  CreateTextStyle("HGTXT", "romans.shx", "whgtxt.shx");
  qv::setSysInt("CMDECHO", 0);
  ReadProductLinetypeNames();
  qv::setSysInt("CMDECHO", 0);
  CreateLahLayers();
  qv::setSysString("CLAYER", "0");
  host::editor::Session& session = host::editor::Session::current();
  host::db::Database* db = session.workingDatabase();
  if (db && host::db::entnext(*db).isNull()) {
    session.print("\n");
    DDSTART();
  }
}

}  // namespace qv::main
