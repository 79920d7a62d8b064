// The start program's own switches and the argument list it hands the host:
//   Quarvent [DRAWING] [/a APPEND] [/i INSERT] [/c REPLACE] [/p PROFILE] [/t TEMPLATE]
//            [/v VIEW] [/b SCRIPT] [/d] [--view PICTURE] [--view-white]
// becomes qvhost [DRAWING] [/t T] [/v V] [/b B] /s FOLDERS [/p P] [--view PICTURE]
// [--view-white].
#pragma once

#include <string>
#include <vector>

namespace qv::launch {

// The bits of CStartCommandLineInfo::flags.
enum StartSwitch : unsigned {
  kAppendPath = 1,
  kInsertPath = 2,
  kReplacePath = 4,
  kProfile = 8,
  kTemplate = 16,
  kView = 32,
  kScript = 64,
  kDrawing = 128,
  kShowStartErrors = 256,
};

class CStartCommandLineInfo {
 public:
  // One argument after the program's name; a switch comes without its '/' or '-'. A value
  // switch takes the next plain argument; any other plain argument is the drawing (the last one
  // given wins). A switch left without its value keeps its bit with an empty value.
  void ParseParam(const std::string& param, bool isSwitch, bool isLast);
  // Every argument after the program's name. "/x" or "-x" of two characters is a switch; a
  // longer argument is a plain one, so "/home/kim/plan.dwg" is a drawing. The host's picture
  // of the view ("--view FILE", "--view=FILE", "--view-white") is kept for the host as given.
  void ParseCommandLine(const std::vector<std::string>& args);

  unsigned flags = 0;
  std::string appendPath;   // a
  std::string insertPath;   // i
  std::string replacePath;  // c
  std::string profile;      // p
  std::string templateDwg;  // t
  std::string viewName;     // v
  std::string scriptFile;   // b
  std::string drawing;
  std::vector<std::string> viewOptions;  // handed to the host after its start-up line

 private:
  unsigned pendingSwitch_ = 0;
};

// The product's folders for the host's search path: the install folder with its R14 (release
// kind 0) or 2000 (kinds 1 and 2) folder, Lisp and Common, then Struct while the product
// version is below 10. Folders are joined with '/', the list with ';'.
std::string buildProductPath(int releaseKind, const std::string& installFolder,
                             const std::string& productVersion);

// The host's arguments, one element each and unquoted: [drawing] [/t T] [/v V] [/b B] /s LIST
// [/p P] [view options]. The /s list: INSERT;product;support;APPEND with /i and /a as given,
// REPLACE;support with /c alone, support alone for /c NONE (exactly so), product;support otherwise.
std::vector<std::string> BuildAcadCommandLine(const CStartCommandLineInfo& info,
                                              const std::string& productPath,
                                              const std::string& acadSupportPath);

}  // namespace qv::launch
