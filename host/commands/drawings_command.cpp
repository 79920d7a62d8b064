// DRAWINGS: the open drawings, as the classic host's window list shows them: numbered in the
// order they were opened, the current one marked "*", those with changes not saved marked
// "(changed)"; a number or a drawing's name makes it current.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/commands/file_commands.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

// The drawing's file, or its name while it has none.
std::string shownName(const editor::Document& doc) {
  return doc.path().empty() ? doc.name() : doc.path().string();
}

// Whether `answer` names the drawing: its name (DWGNAME) with or without its extension, or its
// file, letter case aside.
bool names(const editor::Document& doc, const std::string& answer) {
  const std::string name = doc.name();
  const std::size_t dot = name.rfind('.');
  return sameIgnoringAsciiCase(answer, name) || sameIgnoringAsciiCase(answer, shownName(doc)) ||
         (dot != std::string::npos && sameIgnoringAsciiCase(answer, name.substr(0, dot)));
}

// The drawing a number (from 1) or a name stands for; null when none does.
editor::Document* chosen(const std::vector<editor::Document*>& docs, const std::string& answer) {
  char* end = nullptr;
  const long number = std::strtol(answer.c_str(), &end, 10);
  if (!answer.empty() && *end == '\0')
    return number >= 1 && std::size_t(number) <= docs.size() ? docs[number - 1] : nullptr;
  for (editor::Document* doc : docs)
    if (names(*doc, answer)) return doc;
  return nullptr;
}

void listOpenDrawings() {
  editor::Session& session = editor::Session::current();
  const editor::Document* current = session.currentDocument();
  const std::vector<editor::Document*> docs = session.documents();
  for (std::size_t i = 0; i < docs.size(); ++i)
    session.print(std::string("\n") + (docs[i] == current ? "* " : "  ") + std::to_string(i + 1) +
                  "  " + shownName(*docs[i]) + (docs[i]->isModified() ? "  (changed)" : ""));
}

}  // namespace

void drawingsCommand() {
  editor::Session& session = editor::Session::current();
  listOpenDrawings();
  const std::vector<editor::Document*> docs = session.documents();
  std::size_t currentNumber = 0;
  for (std::size_t i = 0; i < docs.size(); ++i)
    if (docs[i] == session.currentDocument()) currentNumber = i + 1;
  const std::string prompt =
      "\nDrawing to make current (number or name) <" + std::to_string(currentNumber) + ">: ";
  for (;;) {
    std::string answer;
    if (editor::getName(prompt, answer) != RTNORM || answer.empty()) return;
    editor::Document* doc = chosen(docs, answer);
    if (!doc) {
      session.print("\nNo open drawing is numbered or named " + answer + ".");
      continue;
    }
    if (doc != session.currentDocument()) session.activateDocument(*doc);
    session.print("\nCurrent drawing: " + shownName(*doc));
    return;
  }
}

}  // namespace host::commands
