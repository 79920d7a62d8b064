// Keeping a drawing's QvDwgInfo and its .dwi file in step before it is saved: the file wins,
// and a missing file is made again from the object.
#pragma once

#include <string>

#include "host/editor/reactors.h"

namespace qv::forms {

// The .dwi file of a drawing path: its folder, its file title as the drawing spells it, ".dwi";
// an existing file of that name in another case.
std::string dwgInfoFileOf(const std::string& drawingPath);

// Runs on the current drawing. Drawings never saved (no file of their own) are left alone.
void SyncDrawingInfo();

// Synchronises before SAVE, QSAVE and END write anything.
class ProjectLinkReactor : public host::editor::EditorReactor {
 public:
  void commandWillStart(const std::string& name) override;
};

}  // namespace qv::forms
