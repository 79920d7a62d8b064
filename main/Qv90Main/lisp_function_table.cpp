// The main module's LISP function table: definition per drawing in blocks of ten codes and
// the dispatcher with its argument checks.
#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/layer_setup.h"
#include "runtime/module_frame.h"
#include "runtime/pick_list.h"

namespace qv::main {

namespace {

using namespace host::lisp;

// The rows of one block of ten function codes; a row's code is the base + its index.
struct Block {
  // Inserting a name in the middle of a block shifts the codes of the names after it; appending at
  // the end keeps them.
  int base;
  // A view only: the name arrays are constants at namespace scope, so they outlive the table.
  std::span<const char* const> names;
};

constexpr std::array<const char*, 1> kCommandBlock = {"c:ddstart"};
constexpr std::array<const char*, 1> kLayerBlock = {"setlayer"};
constexpr std::array<const char*, 5> kTextBlock = {"col_strtonum", "autoscale_xdata",
                                                   "autoscale_erase", "Make_Clayer", "PathSeek"};
constexpr std::array<const char*, 2> kNumberBlock = {"MSGTable", "col_numtostr"};
constexpr std::array<const char*, 1> kInsertBlock = {"bkin"};
constexpr std::array<const char*, 1> kPickBlock = {"get_layer"};

// The bases must stay ten apart or more, and a block must not exceed ten names, or two functions
// would share a code. Base 40 has no block.
const std::array<Block, 6>& blocks() {
  static const std::array<Block, 6> table = {{
      {0, kCommandBlock},
      {10, kLayerBlock},
      {20, kTextBlock},
      {30, kNumberBlock},
      {50, kInsertBlock},
      {60, kPickBlock},
  }};
  return table;
}

// Each value must equal its name's base plus index in the tables above, and nothing checks this:
// col_numtostr, at index 1 of base 30, is 31. A new function needs a name there, a value here and
// a case in the dispatcher.
enum Code : int {
  kDdStart = 0,
  kSetLayer = 10,
  kColStrToNum = 20,
  kAutoScaleXdata = 21,
  kAutoScaleErase = 22,
  kMakeClayer = 23,
  kPathSeek = 24,
  kMsgTable = 30,
  kColNumToStr = 31,
  kBkin = 50,
  kGetLayer = 60,
};

// Walks the table in order until `step` fails.
template <class Step>
void walkTable(Step step) {
  host::editor::Document* doc = host::editor::Session::current().currentDocument();
  if (!doc) return;
  for (const Block& block : blocks())
    for (std::size_t i = 0; i < block.names.size(); ++i)
      if (!step(*doc, block.names[i], block.base + int(i))) return;
}

// The string of one argument.
std::string text(const ResBufList& args, std::size_t i) {
  return args[i].text();
}
int integer(const ResBufList& args, std::size_t i) {
  return int(args[i].integer());
}

// LISP gets a list even for a single name, so a caller can treat a cancelled and a completed pick
// alike.
int returnNames(const std::vector<std::string>& names) {
  ResBufList items;
  for (const std::string& n : names)
    items.push_back(ResBuf::str(n));
  return retList(items);
}

// Runs a function with arguments. Its argument types are checked in order; a missing or
// mistyped argument answers nil.
int dispatchWithArguments(int code, const ResBufList& args) {
  auto expect = [&](std::initializer_list<int> types) { return argumentsMatch(args, types); };
  switch (code) {
    case kSetLayer: {
      if (!expect({RTSTR})) return retNil();
      std::string name;
      // The layer name that setlayer writes back is the result, not the code that was passed in.
      setlayer(text(args, 0).c_str(), &name);
      return retStr(name);
    }
    case kColStrToNum:
      if (!expect({RTSTR})) return retNil();
      // The number goes back as text: "BYLAYER" answers the string "256".
      return retStr(std::to_string(col_strtonum(text(args, 0))));
    case kAutoScaleXdata:
      if (!expect({RTSTR})) return retNil();
      // The 1 or 0 of this call is dropped, so LISP sees nil whether or not an entity was marked;
      // the erase below does the same.
      autoscale_xdata(text(args, 0));
      return retNil();
    case kAutoScaleErase:
      if (!expect({RTSTR})) return retNil();
      autoscale_erase(text(args, 0));
      return retNil();
    case kMakeClayer:
      if (!expect({RTSTR})) return retNil();
      MakeLayerCurrent(text(args, 0).c_str());
      return retNil();
    case kMsgTable: {
      if (!expect({RTSHORT})) return retNil();
      std::string message;
      if (!MSGTable(integer(args, 0), message)) return retNil();
      return retStr(message);
    }
    case kColNumToStr:
      if (!expect({RTSHORT})) return retNil();
      return retStr(col_numtostr(integer(args, 0)));
    case kBkin:
      if (!expect({RTSTR, RTSTR, RTSHORT, RTSTR})) return retNil();
      bkin(text(args, 0), text(args, 1), integer(args, 2), text(args, 3));
      return retNil();
    case kGetLayer: {
      if (!expect({RTSTR, RTSTR, RTSTR})) return retNil();
      const std::string current = text(args, 1), mode = text(args, 2);
      // A dialog that cannot be shown picks nothing: the current name comes back.
      if (get_layer(text(args, 0), current, mode) != host::RTNORM) return returnNames({current});
      return returnNames(pickListResult(current, mode));
    }
    default:
      // Reached by codes in range that have no case, such as 25 or 45: an error, unlike the nil of
      // a bad argument.
      return host::RTERROR;
  }
}

}  // namespace

// The code stored with each name is what the dispatcher later receives, so both sides depend on
// the same table.
void RegisterLispFunctions() {
  walkTable([](host::editor::Document& doc, const char* name, int code) {
    return defineFunction(doc, name, code, moduleName()) == host::RTNORM;
  });
}

// Walks the same table as the registration, so a name added there is also removed here.
void UnregisterLispFunctions() {
  walkTable([](host::editor::Document& doc, const char* name, int code) {
    return undefineFunction(doc, name, code) == host::RTNORM;
  });
}

int DispatchLispFunction() {
  return runMainLispFunction(functionCode());
}

int runMainLispFunction(int code) {
  // Codes 0 to 9 are commands and take no arguments. The void result is set before the work
  // starts; only code 0 has a routine, and 1 to 9 answer an error.
  if (code >= 0 && code <= 9) {
    retVoid();
    if (code != kDdStart) return host::RTERROR;
    prepareDrawing();
    return host::RTNORM;
  }
  if (code < 10 || code > 69) return host::RTERROR;
  // Must come before the argument test: PathSeek is called without arguments and would otherwise
  // end as an error.
  if (code == kPathSeek) return retStr(PathSeek());
  ResBufList args = arguments();
  // No arguments at all is an error, while wrong ones answer nil: (bkin) fails, (bkin 1) returns
  // nil.
  if (args.empty()) return host::RTERROR;
  int rc = dispatchWithArguments(code, args);
  // Any other code from setting the result is folded into RTERROR, so callers meet just two values
  // from this path.
  return rc == host::RTNORM ? host::RTNORM : host::RTERROR;
}

}  // namespace qv::main
