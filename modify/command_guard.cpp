/*
 * Asks whether another drawing runs the command and, only if so, prints its name and returns true.
 */
#include "modify/command_guard.h"

#include <string>

#include "runtime/command_environment.h"
#include "rxHostCalls.h"

bool CommandActiveElsewhere() {
  std::string other;
  if (!IsCommandActiveElsewhere(other)) return false;
  for (char& c : other)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  rxPrint("\n도면 [" + other + "]에서 이미 사용중입니다.");
  return true;
}
