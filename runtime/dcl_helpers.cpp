#include "runtime/dcl_helpers.h"

#include "host/base/status.h"
#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "host/os/paths.h"
#include "runtime/host_calls.h"
#include "runtime/install_record.h"
#include "runtime/quarvent_location.h"

namespace ui = host::ui;

namespace qv {

std::vector<std::string>& textStyleNameTable() {
  static std::vector<std::string> names;
  return names;
}

std::string existingFile(const std::string& path) {
  std::filesystem::path found = host::os::findCaseInsensitive(path);
  return found.empty() ? path : found.string();
}

DclFile::DclFile(const std::string& path) : id_(ui::loadDialog(path)) {
  for (const std::string& warning : ui::dclFileWarnings(id_))
    print("\n" + warning);
}

void DclFile::printFailure(const std::string& missing) const {
  if (id_ == -2)
    print("\n<*ERROR*> DCL 파일을 읽을 수 없습니다: " + ui::lastDclError().text());
  else
    print(missing);
}

DclFile::~DclFile() {
  if (id_ > 0) ui::unloadDialog(id_);
}

}  // namespace qv

void ShowSlideInTile(ui::DclHandle dialog, const char* key, const char* slide) {
  int width = 0, height = 0;
  if (ui::dimensionsTile(dialog, key, width, height) != host::RTNORM) return;
  ui::startImage(dialog, key);
  ui::fillImage(0, 0, width, height, std::string(key) == "logo" ? 252 : 0);
  if (slide && *slide) ui::slideImage(0, 0, width, height, slide);
  ui::endImage();
}

void FillColorTile(ui::DclHandle dialog, int color, const char* imageKey, const char* textKey) {
  ui::setTile(dialog, textKey, qv::colorName(color));
  int width = 0, height = 0;
  if (ui::dimensionsTile(dialog, imageKey, width, height) != host::RTNORM) return;
  ui::startImage(dialog, imageKey);
  ui::fillImage(0, 0, width, height, 0);
  ui::fillImage(1, 1, width - 2, height - 2, color);
  ui::endImage();
}

void DrawTileFrame(ui::DclHandle dialog, const char* key, int flag) {
  int width = 0, height = 0;
  if (ui::dimensionsTile(dialog, key, width, height) != host::RTNORM) return;
  int dx = width / 40, dy = height / 30;
  int color = flag == 1 ? 1 : 0;
  int left = dx, right = width - dx, top = dy, bottom = height - dy;
  ui::startImage(dialog, key);
  ui::vectorImage(left, top, right, top, color);
  ui::vectorImage(right, top, right, bottom, color);
  ui::vectorImage(right, bottom, left, bottom, color);
  ui::vectorImage(left, bottom, left, top, color);
  ui::endImage();
}

void FillTextStyleList(ui::DclHandle dialog, const char* key) {
  auto& names = qv::textStyleNameTable();
  names.clear();
  if (host::db::Database* d = host::editor::Session::current().workingDatabase())
    if (const auto* table =
            host::db::objectCast<host::db::SymbolTable>(d->peek(d->textStyleTableId())))
      for (host::db::ObjectId id : table->records()) {
        const host::db::DbObject* record = d->peek(id);
        if (record && !record->isErased()) names.push_back(d->recordName(id));
      }
  ui::startList(dialog, key);
  for (const std::string& n : names)
    ui::addList(n);
  ui::endList();
}

void FillListTile(const char* key, const NameNode* first) {
  ui::startList(ui::currentDialog(), key);
  for (const NameNode* n = first; n; n = n->next)
    ui::addList(n->name);
  ui::endList();
}

void DoneDialogAccept(const ui::DclCallbackPacket& packet) {
  ui::doneDialog(packet.dialog, 1);
}

void DoneDialogCancel(const ui::DclCallbackPacket& packet) {
  ui::doneDialog(packet.dialog, 0);
}

int CallAcadColorDialog(int start) {
  host::lisp::ResBufList result;
  int rc = host::lisp::invoke("acad_colordlg", {host::lisp::ResBuf::integer(start)}, result);
  if (rc != host::RTNORM || result.empty()) {
    host::editor::Session::current().print("\n<*ERROR*> ACAD_COLORDLG를 실행할 수 없습니다.");
    return start;
  }
  if (result.front().isInt()) {
    std::int64_t color = result.front().integer();
    if (color >= 0 && color <= 256) return int(color);
  }
  return start;
}

namespace {
host::lisp::ResBuf symbolValue(const char* symbol) {
  host::lisp::ResBufList value;
  if (!symbol || host::lisp::getSym(symbol, value) != host::RTNORM || value.empty()) return {};
  return value.front();
}
}  // namespace

int GetLispSymbolInt(const char* symbol) {
  host::lisp::ResBuf v = symbolValue(symbol);
  return v.isInt() ? int(v.integer()) : 0;
}

double GetLispSymbolReal(const char* symbol) {
  host::lisp::ResBuf v = symbolValue(symbol);
  return v.isInt() || v.isReal() ? v.realValue() : 0.0;
}

std::string GetLispSymbolString(const char* symbol) {
  host::lisp::ResBuf v = symbolValue(symbol);
  return v.isString() ? v.text() : std::string();
}

std::string GetLispFolderFile(const char* name) {
  return host::os::joinPath(host::os::joinPath(GetInstallFolder(), "LISP"), name ? name : "");
}

std::string GetLispFilePath(const char* name) {
  return host::os::joinPath(qv::GetQuarventLocation(qv::kRoleLisp), name ? name : "");
}
