// The settings file of the wall dialog libraries: "Info\Wall.ini" under the install folder of
// the install record, read key by key (a missing or empty key keeps the value held) and written
// with "%d" and "%lf".
#pragma once

#include <filesystem>
#include <string>

namespace qv::modify::wallini {

// Empty when the install record gives no folder: nothing is then read or written.
std::filesystem::path Path();

void ReadInt(const char* section, const char* key, int& value);
void readReal(const char* section, const char* key, double& value);
void WriteInt(const char* section, const char* key, int value);
void writeReal(const char* section, const char* key, double value);

}  // namespace qv::modify::wallini
