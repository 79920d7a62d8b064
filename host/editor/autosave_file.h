// The autosave file of a drawing ("plan.sv$" beside "plan.dxf"): where a program keeps a
// drawing's work when its session may end before a save. Opened, it is the drawing it belongs
// to, so that a save puts the work back in that drawing's file.
#pragma once

#include <filesystem>

namespace host::editor {

// "plan.sv$" for "plan.dxf" (or "plan.dwg").
std::filesystem::path autosaveFileOf(const std::filesystem::path& drawing);
// True for a ".sv$" file, any case.
bool isAutosaveFile(const std::filesystem::path& file);
// The drawing an autosave file belongs to: "plan.dxf" for "plan.sv$", and for one set aside as
// older ("plan.older.sv$", "plan.older-2.sv$").
std::filesystem::path drawingOfAutosave(const std::filesystem::path& autosave);
// Where an autosave file older than its drawing is set aside: "plan.older.sv$", or
// "plan.older-2.sv$" and on when that is taken, so that no autosave reuses it.
std::filesystem::path olderAutosaveName(const std::filesystem::path& autosave);

// A document's record of the autosave file it was opened from (Document::extension).
struct OpenedFromAutosave {
  std::filesystem::path file;
};

}  // namespace host::editor
