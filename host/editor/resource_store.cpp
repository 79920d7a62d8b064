// Module resources by id.
#include "host/editor/resource_store.h"

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"

namespace host::editor {
namespace {

// Keeps each module's strings, dialogs, bitmaps and raw data under its name in capitals and hands
// out pointers into those maps. Lookups either name a module or, for findBitmap and findData, try
// the module on top of the current stack and then the shared ones. The free functions at the end
// drive that same stack on the one shared store.
template <class Map>
const typename Map::mapped_type* lookup(const Map& map, int id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

ResourceStore& ResourceStore::instance() {
  static ResourceStore store;
  return store;
}

// Never creates an entry, unlike at(), so asking about an unknown module leaves hasModule() false
// for it.
const ResourceStore::Resources* ResourceStore::find(std::string_view module) const {
  auto it = modules_.find(upperAscii(module));
  return it == modules_.end() ? nullptr : &it->second;
}

ResourceStore::Resources& ResourceStore::at(std::string_view module) {
  return modules_[upperAscii(module)];
}

// The first resource added makes the module known; adding an id again replaces its text.
void ResourceStore::addString(std::string_view module, int id, std::string text) {
  at(module).strings[id] = std::move(text);
}

void ResourceStore::addDialog(std::string_view module, int id, std::string name) {
  at(module).dialogs[id] = std::move(name);
}

void ResourceStore::addBitmap(std::string_view module, int id, std::filesystem::path file) {
  at(module).bitmaps[id] = std::move(file);
}

// The pointer refers to the stored text, so it must not be used after removeModule() drops the
// module.
const std::string* ResourceStore::string(std::string_view module, int id) const {
  const Resources* r = find(module);
  return r ? lookup(r->strings, id) : nullptr;
}

const std::string* ResourceStore::dialog(std::string_view module, int id) const {
  const Resources* r = find(module);
  return r ? lookup(r->dialogs, id) : nullptr;
}

std::map<int, std::string> ResourceStore::dialogs(std::string_view module) const {
  const Resources* r = find(module);
  return r ? r->dialogs : std::map<int, std::string>{};
}

const std::filesystem::path* ResourceStore::bitmap(std::string_view module, int id) const {
  const Resources* r = find(module);
  return r ? lookup(r->bitmaps, id) : nullptr;
}

// The current module's own bitmap hides a shared one with the same id; among shared modules the
// one shared first wins.
const std::filesystem::path* ResourceStore::findBitmap(int id) const {
  if (!currentModule().empty())
    if (const std::filesystem::path* own = bitmap(currentModule(), id)) return own;
  for (const std::string& module : shared_)
    if (const std::filesystem::path* file = bitmap(module, id)) return file;
  return nullptr;
}

std::string ResourceStore::missingBitmap(int id) const {
  const std::string& module = currentModule();
  return "no bitmap " + std::to_string(id) + " in " +
         (module.empty() ? std::string("the host (no module's resources are current)") : module);
}

// A name differing only in case is not added again, so the first spelling and its place in the
// search order stay.
void ResourceStore::shareModule(std::string_view module) {
  for (const std::string& name : shared_)
    if (sameIgnoringAsciiCase(name, module)) return;
  shared_.emplace_back(module);
}

// Type and id form the key together, so one id can hold separate data under two types.
void ResourceStore::addData(std::string_view module, int type, int id, std::string bytes) {
  at(module).data[{type, id}] = std::move(bytes);
}

const std::string* ResourceStore::findData(int type, int id) const {
  auto in = [&](std::string_view module) -> const std::string* {
    const Resources* r = find(module);
    if (!r) return nullptr;
    auto it = r->data.find({type, id});
    return it == r->data.end() ? nullptr : &it->second;
  };
  if (!currentModule().empty())
    if (const std::string* own = in(currentModule())) return own;
  for (const std::string& module : shared_)
    if (const std::string* bytes = in(module)) return bytes;
  return nullptr;
}

// Leaves the shared list and the current stack alone; a name still there just finds nothing until
// resources are added again.
void ResourceStore::removeModule(std::string_view module) {
  auto it = modules_.find(upperAscii(module));
  if (it != modules_.end()) modules_.erase(it);
}

bool ResourceStore::hasModule(std::string_view module) const {
  return find(module) != nullptr;
}

// Marks only count up and are not reused after a pop, so an old mark cannot match a later push.
std::size_t ResourceStore::pushModule(std::string module) {
  current_.emplace_back(++marks_, std::move(module));
  return marks_;
}

void ResourceStore::popModule() {
  if (!current_.empty()) current_.pop_back();
}

// Takes out the entry with this mark wherever it lies: with marks 1, 2, 3 pushed, popping 2 leaves
// 1 and 3, and 3 stays current. An unknown mark changes nothing.
void ResourceStore::popModule(std::size_t mark) {
  for (auto it = current_.rbegin(); it != current_.rend(); ++it)
    if (it->first == mark) {
      // erase() needs a forward iterator, and base() points one element past the reverse one,
      // hence the step with next() first.
      current_.erase(std::next(it).base());
      return;
    }
}

// The static empty string gives the returned reference something to refer to when the stack is
// empty.
const std::string& ResourceStore::currentModule() const {
  static const std::string none;
  return current_.empty() ? none : current_.back().second;
}

std::size_t pushResourceModule(std::string module) {
  return resources().pushModule(std::move(module));
}

void popResourceModule() {
  resources().popModule();
}

const std::string& currentResourceModule() {
  return resources().currentModule();
}

}  // namespace host::editor
