// The single-module build's own services: its data files, its message table, its folder, its
// LISP function tables and the entry hooks that define them in each drawing.
#pragma once

#include <filesystem>
#include <string>

namespace qv::legacy {

// A data file of the install folder ("default.lah", "message.dat", "QUAR.HLP"), found without
// regard to case; the Info folder's copy when the install folder has none.
std::string dataFile(const char* name);

// The text MSGTable left last ("\n" and the message), shared by the old tools' prompts.
std::string& messageBuffer();

// The folder of a module file named "QUARVENT" (any case, any ending) with a trailing "/";
// the program's folder, with a trailing "/", for any other file.
std::string ownModuleFolderOf(const std::filesystem::path& moduleFile,
                              const std::filesystem::path& program);

// Both LISP tables defined in (removed from) the current drawing, and one call dispatched by
// its function code: RTNORM when it ran, RTERROR otherwise.
void RegisterLispFunctions();
void UnregisterLispFunctions();
int DispatchLispFunction();

// What the module sets up at load: its layer table and the Lisp folder on the support path.
void prepareModule();

// Message `n` of message.dat into the shared buffer: the buffer, or null when the table cannot
// be read ("\n<*ERROR*> PATH 파일을 찾을 수 없습니다." printed, the buffer unchanged).
const char* MSGTable(int n);

// The folder of the loaded module file "QUARVENT", ending with "/"; the host program's folder
// when this code runs from another file.
std::string GetOwnModuleFolder();

}  // namespace qv::legacy
