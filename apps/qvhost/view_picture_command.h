// VIEWPICTURE: starts, moves and stops the picture of the view a running host writes after every
// command, and sets its ground, as --view and --view-white do at start.
#pragma once

namespace host::editor {
class Session;
}

namespace qvhost {

class ViewFile;

// Registers VIEWPICTURE in `session` for the picture `view` writes.
void addViewPictureCommand(host::editor::Session& session, ViewFile& view);

}  // namespace qvhost
