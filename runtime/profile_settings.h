// Private-profile (INI) settings: typed reads and writes, and the settings files kept in the
// Windows folder.
#pragma once

#include <filesystem>
#include <string>

// A bare file name ("QV90DLG.CFG") names a file in the Windows folder.
void WriteIniInt(const std::string& section, const std::string& key, int value,
                 const std::filesystem::path& file);
void WriteIniDouble(const std::string& section, const std::string& key, double value,
                    const std::filesystem::path& file);
void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::filesystem::path& file);

// Values are read up to 254 bytes; a missing or empty value gives `def`, any other text its
// conversion (atoi, atof: 0 for a text without a number).
void ReadIniInt(const std::string& section, const std::string& key, int& out, int def,
                const std::filesystem::path& file);
void ReadIniDouble(const std::string& section, const std::string& key, double& out, double def,
                   const std::filesystem::path& file);
void ReadIniString(const std::string& section, const std::string& key, std::string& out,
                   const std::string& def, const std::filesystem::path& file);

// The Windows folder with a trailing separator.
std::string GetWindowsFolder();
// The dialog settings file "QV90DLG.CFG" in the Windows folder.
std::string GetDialogConfigPath();
// PATH of section INSTALL of "Quarvent.ini" in the Windows folder, read as a host path, with a
// trailing separator added when missing ("" when there is none).
std::string GetInstallPathFromIni();
