// Colour names and numbers as the product's LISP routines exchange them.
#include <string>
#include <utility>

#include "main/Qv90Main/main_module.h"
#include "runtime/host_calls.h"

namespace qv::main {

int col_strtonum(std::string text) {
  return colorNumber(std::move(text));
}

std::string col_numtostr(int colour) {
  return colorName(colour);
}

}  // namespace qv::main
