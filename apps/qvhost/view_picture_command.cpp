/*
 * Lets the person choose where the view picture goes, stop it or set its ground, by one prompt
 * that repeats until the answer is usable. The choice of file lives in VIEWFILE, which the view's
 * write() reads, while the ground is held by the view itself.
 */
#include "apps/qvhost/view_picture_command.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "apps/qvhost/view_file.h"
#include "host/base/ascii_case.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace qvhost {

namespace {

namespace editor = host::editor;

// The case of the extension does not matter: "plan.PNG" passes, "notes.txt" does not.
bool isPictureFile(const std::string& answer) {
  const std::string extension =
      host::lowerAscii(std::filesystem::path(answer).extension().string());
  return extension == ".png" || extension == ".svg";
}

// "Off", "White" and "Black" by any beginning of them, in any case.
bool isKeyword(const std::string& answer, std::string_view keyword) {
  // The length test comes first, so "of" matches "Off" but "offs" does not.
  return !answer.empty() && answer.size() <= keyword.size() &&
         host::sameIgnoringAsciiCase(answer, keyword.substr(0, answer.size()));
}

void viewPicture(editor::Session& session, ViewFile& view) {
  const std::string current =
      session.sysvars().getString(session.currentDocument(), "VIEWFILE", "");
  for (;;) {
    std::string answer;
    const std::string prompt = "\nPicture of the view (.png or .svg) or [Off/White/Black] <" +
                               (current.empty() ? std::string("off") : current) + ">: ";
    // A cancelled prompt or an empty answer leaves the picture as it is.
    if (editor::getString(true, prompt, answer) != host::RTNORM) return;
    if (answer.empty()) return;
    if (isKeyword(answer, "Off")) {
      session.sysvars().set(nullptr, "VIEWFILE",
                            host::db::TypedValue(editor::RTSTR, std::string()));
      session.print("\nThe view picture is off.");
      return;
    }
    if (isKeyword(answer, "White") || isKeyword(answer, "Black")) {
      // The ground is part of what write() compares, so changing it redraws at once; while the
      // picture is off it is only kept for the next one.
      view.setWhite(isKeyword(answer, "White"));
      view.write();
      return;
    }
    if (!isPictureFile(answer)) {
      session.print("\nGive a file ending in .png or .svg, Off, White or Black.");
      continue;
    }
    // Taken from the folder it is named in: a later command may change the working folder.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(answer, ec);
    // From /work/a, "../view.svg" becomes /work/view.svg; if no absolute path can be made, the
    // answer stays as typed.
    const std::string file = ec ? answer : path.lexically_normal().string();
    session.sysvars().set(nullptr, "VIEWFILE", host::db::TypedValue(editor::RTSTR, file));
    // VIEWFILE stays set even when this write fails, so later commands try again.
    if (view.write()) session.print("\nThe view is drawn to " + file + " after every command.");
    return;
  }
}

}  // namespace

void addViewPictureCommand(editor::Session& session, ViewFile& view) {
  // Both references are held by the registered command, so the session and the view must outlive
  // its last use.
  session.commands().addCommand("QVHOST_VIEW", "VIEWPICTURE", "VIEWPICTURE", editor::kCmdModal,
                                [&session, &view] { viewPicture(session, view); });
  session.commands().describe(
      "VIEWPICTURE",
      "Starts (a .png or .svg file), stops (Off) or sets the ground "
      "(White, Black) of the picture of the view drawn after every command");
}

}  // namespace qvhost
