#include "host/editor/document.h"

#include "host/editor/undo_vars.h"

namespace host::editor {

Document::Document(std::unique_ptr<db::Database> db, std::filesystem::path path)
    : db_(std::move(db)), path_(std::move(path)) {
  savedChanges_ = db_->changeCount();
  keepVarsWithUndo(*this);
}

Document::~Document() = default;

void Document::setPath(std::filesystem::path p) {
  path_ = std::move(p);
}

std::string Document::name() const {
  auto it = vars_.find("DWGNAME");
  if (path_.empty() && it != vars_.end()) return it->second.str();
  return path_.filename().string();
}

std::string Document::folder() const {
  if (path_.empty()) return {};
  std::string f = path_.parent_path().string();
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

}  // namespace host::editor
