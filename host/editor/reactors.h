// Editor and document reactors: observers told when commands start and end and when
// documents come and go.
#pragma once

#include <string>

namespace host::editor {

class Document;

class EditorReactor {
 public:
  virtual ~EditorReactor() = default;
  virtual void commandWillStart(const std::string& name) {}
  virtual void commandEnded(const std::string& name) {}
  virtual void commandCancelled(const std::string& name) {}
  virtual void commandFailed(const std::string& name) {}
  virtual void unknownCommand(const std::string& name) {}
  // A LISP expression is about to be evaluated; `firstLine` is its first line.
  virtual void lispWillStart(const std::string& firstLine) {}
  virtual void lispEnded() {}
  // A system variable was set (the name in capitals); its drawing's database reactors are told
  // of header variables apart.
  virtual void sysVarChanged(const std::string& name) {}
  // A command is about to wait at a prompt for the person's answer (at the terminal): what it
  // has drawn so far is there to be seen.
  virtual void awaitingPerson() {}
};

class DocumentReactor {
 public:
  virtual ~DocumentReactor() = default;
  virtual void documentCreated(Document&) {}
  virtual void documentToBeDestroyed(Document&) {}
  virtual void documentBecameCurrent(Document&) {}
  virtual void documentSaved(Document&) {}
};

}  // namespace host::editor
