/*
 * Moves single settings between typed variables and a section of an INI file or a registry store.
 * Each read hands the variable's current value to the store as the default, so the caller fills in
 * its defaults before loading. The two writer classes differ in timing: the INI writer gathers
 * values and puts them on disk in save, while the registry writer passes each value to the store
 * at once and remembers the first failure for save to report.
 */
#include "runtime/ini_table.h"

#include "runtime/host_calls.h"
#include "runtime/write_failure.h"

namespace qv {

void IniSectionAccess::read(const std::string& key, int& value) const {
  ReadIniInt(section_, key, value, value, file_);
}

void IniSectionAccess::read(const std::string& key, bool& value) const {
  int number = value ? 1 : 0;
  ReadIniInt(section_, key, number, number, file_);
  value = number != 0;
}

// Without a range rule the number is read unchecked. With one, ReadIniNumber returns a note when
// it refuses the number, and an empty note means there is nothing to tell.
void IniSectionAccess::read(const std::string& key, double& value) const {
  if (!range_) {
    ReadIniDouble(section_, key, value, value, file_);
    return;
  }
  const std::string note = ReadIniNumber(section_, key, value, value, file_, range_(key));
  if (note.empty()) return;
  if (!refusals_) {
    print("\n" + note);
    return;
  }
  // The line break goes before every note but the first, so the collected text neither starts nor
  // ends with an empty line.
  if (!refusals_->empty()) *refusals_ += '\n';
  *refusals_ += note;
}

void IniSectionAccess::read(const std::string& key, std::string& value) const {
  ReadIniString(section_, key, value, value, file_);
}

void IniSectionAccess::write(const std::string& key, int value) const {
  WriteIniInt(section_, key, value, file_);
}

void IniSectionAccess::write(const std::string& key, bool value) const {
  WriteIniInt(section_, key, value ? 1 : 0, file_);
}

void IniSectionAccess::write(const std::string& key, double value) const {
  WriteIniDouble(section_, key, value, file_);
}

void IniSectionAccess::write(const std::string& key, const std::string& value) const {
  WriteIniString(section_, key, value, file_);
}

void IniSectionWriter::write(const std::string& key, int value) {
  file_.write(section_, key, value);
}

void IniSectionWriter::write(const std::string& key, bool value) {
  file_.write(section_, key, value ? 1 : 0);
}

void IniSectionWriter::write(const std::string& key, double value) {
  file_.write(section_, key, value);
}

void IniSectionWriter::write(const std::string& key, const std::string& value) {
  file_.write(section_, key, value);
}

// The failure is reported here, so a caller that gets false need not show a message of its own.
bool IniSectionWriter::save() {
  if (file_.save()) return true;
  reportWriteFailure(file_.failure());
  return false;
}

void RegistrySectionAccess::read(const std::string& key, int& value) const {
  value = store_.ReadInt(section_, key, value);
}

void RegistrySectionAccess::read(const std::string& key, bool& value) const {
  value = store_.ReadInt(section_, key, value ? 1 : 0) != 0;
}

void RegistrySectionAccess::read(const std::string& key, double& value) const {
  value = store_.ReadDouble(section_, key, value);
}

void RegistrySectionAccess::read(const std::string& key, std::string& value) const {
  value = store_.ReadString(section_, key, value);
}

// Once a failure is held it is never overwritten, so save reports the first one and not a later
// consequence.
void RegistrySectionWriter::keep(WriteResult written) {
  if (written_.ok()) written_ = std::move(written);
}

void RegistrySectionWriter::write(const std::string& key, int value) {
  if (written_.ok()) keep(store_.WriteInt(section_, key, value));
}

void RegistrySectionWriter::write(const std::string& key, bool value) {
  if (written_.ok()) keep(store_.WriteInt(section_, key, value ? 1 : 0));
}

void RegistrySectionWriter::write(const std::string& key, double value) {
  if (written_.ok()) keep(store_.WriteDouble(section_, key, value));
}

void RegistrySectionWriter::write(const std::string& key, const std::string& value) {
  if (written_.ok()) keep(store_.WriteString(section_, key, value));
}

// Writes nothing itself: the values already went to the store in write.
bool RegistrySectionWriter::save() {
  return written_.report();
}

}  // namespace qv
