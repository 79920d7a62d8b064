/*
 * Reads and saves text files that several sessions share, without losing each other's lines. A
 * read remembers the text under the file's key, and a later save compares that memory with what
 * the file holds under the lock, merging when they differ. A successful save becomes the new
 * remembered text, so reads and saves can alternate. Reading as code page 949 bytes stays outside
 * this cycle and remembers nothing.
 */
#include "runtime/shared_text_file.h"

#include <optional>
#include <vector>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/shared_file.h"
#include "host/os/text_file_form.h"
#include "runtime/last_read.h"
#include "runtime/write_failure.h"

namespace qv {

namespace {

std::string characterList(const std::vector<char32_t>& characters) {
  std::string list;
  for (char32_t c : characters) {
    // The limit counts UTF-8 bytes, spaces included, and is tested before each character.
    // Three-byte characters reach 43 bytes after the eleventh, so a twelfth is replaced by the
    // dots.
    if (list.size() > 40) {
      list += " ...";
      break;
    }
    if (!list.empty()) list += ' ';
    host::os::appendUtf8(c, list);
  }
  return list;
}

}  // namespace

std::string unsavableCharactersDetail(const std::filesystem::path& file,
                                      const std::vector<char32_t>& characters) {
  return file.string() + ": 코드 페이지 949로 쓸 수 없는 글자가 있어 저장하지 않았습니다: " +
         characterList(characters);
}

std::string unsavableCharactersReason(const std::vector<char32_t>& characters) {
  return "코드 페이지 949로 쓸 수 없는 글자가 있습니다: " + characterList(characters);
}

SharedTextRead readSharedTextFile(const std::filesystem::path& file, std::string& text,
                                  std::vector<std::string>* badLines,
                                  host::os::TextFileForm* form) {
  text.clear();
  if (badLines) badLines->clear();
  std::string bytes;
  const host::ErrorStatus es = host::os::readWholeFile(file, bytes);
  if (es == host::ErrorStatus::eFileNotFound) return SharedTextRead::kMissing;
  if (es != host::ErrorStatus::eOk) return SharedTextRead::kError;
  const host::os::TextFileCoding coding = host::os::textFileToUtf8(bytes, text);
  if (form) *form = host::os::textFileForm(bytes);
  if (badLines) {
    std::vector<host::os::BadLine> bad;
    // The bytes are decoded a second time, line by line, only when the caller wants the bad lines
    // named.
    host::os::textToUtf8ByLine(bytes, coding, &bad);
    for (const host::os::BadLine& line : bad)
      badLines->push_back(host::os::badLineMessage(file.string(), coding, line));
  }
  rememberRead(lastReadKey(file), text);
  return SharedTextRead::kOk;
}

SharedTextRead readTextFileAsCp949(const std::filesystem::path& file, std::string& bytes) {
  bytes.clear();
  const host::ErrorStatus es = host::os::readWholeFile(file, bytes);
  if (es == host::ErrorStatus::eFileNotFound) return SharedTextRead::kMissing;
  if (es != host::ErrorStatus::eOk) return SharedTextRead::kError;
  // Only UTF-8 needs converting; other files pass through untouched, so fixed byte columns keep
  // their positions.
  if (host::os::textFileCoding(bytes) == host::os::TextFileCoding::kUtf8) {
    std::string text;
    host::os::textFileToUtf8(bytes, text);
    host::os::utf8ToCp949(text, bytes);
  }
  return SharedTextRead::kOk;
}

WriteResult writeSharedTextFile(const std::filesystem::path& file, std::string& text,
                                const host::os::TextFileForm& fresh) {
  const std::string key = lastReadKey(file);
  // Without an earlier read or save there is nothing to compare with, and the text replaces the
  // file's content without a merge.
  const std::optional<std::string> base = lastRead(key);
  std::vector<char32_t> unconvertible;
  std::string saved = text;
  const host::ErrorStatus es = host::os::editFileLocked(file, [&](std::string& bytes) {
    std::string now;
    host::os::textFileToUtf8(bytes, now);
    // Three-way merge: if this program changed the first line and another session the last, the
    // saved text has both changes.
    if (base && now != *base) saved = host::os::mergeLineChanges(*base, text, now);
    std::string written;
    // Failing inside the callback gives up the edit before the new bytes are handed over, and the
    // collected characters later tell a refusal from a failed write.
    if (!host::os::encodeLikeFile(bytes, saved, written, &unconvertible, fresh))
      return host::ErrorStatus::eInvalidInput;
    bytes = std::move(written);
    return host::ErrorStatus::eOk;
  });
  if (es != host::ErrorStatus::eOk)
    return unconvertible.empty()
               ? WriteResult::failed(file, es)
               : WriteResult::refused(file, unsavableCharactersReason(unconvertible));
  // Both are updated only after success, so a failed save can be tried again against the same
  // base.
  text = saved;
  rememberRead(key, text);
  return {};
}

}  // namespace qv
