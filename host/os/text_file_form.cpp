/*
 * Encodes edited text in the form read off the old bytes. Lines of the old file that do not read
 * cleanly are stored under the text they read as; each line of the new text then takes such stored
 * bytes if it matches, and is encoded afresh otherwise. The mark is taken off both inputs first
 * and put back once at the end.
 */
#include "host/os/text_file_form.h"

#include <deque>
#include <map>

#include "host/os/raw_bytes.h"

namespace host::os {

namespace {

constexpr std::string_view kFormMark = "\xEF\xBB\xBF";

}  // namespace

TextFileForm textFileForm(std::string_view bytes, const TextFileForm& fresh) {
  if (bytes.empty()) return fresh;
  TextFileForm form;
  form.coding = textFileCoding(bytes);
  form.mark = bytes.starts_with(kFormMark);
  // The first line end decides for the whole file.
  if (const std::size_t newline = bytes.find('\n'); newline != std::string_view::npos)
    form.lineEnd = newline > 0 && bytes[newline - 1] == '\r' ? "\r\n" : "\n";
  return form;
}

bool encodeLikeFile(std::string_view was, std::string_view text, std::string& out,
                    std::vector<char32_t>* unconvertible, const TextFileForm& fresh) {
  out.clear();
  const TextFileForm form = textFileForm(was, fresh);
  if (was.starts_with(kFormMark)) was.remove_prefix(kFormMark.size());
  if (text.starts_with(kFormMark)) text.remove_prefix(kFormMark.size());

  // The bytes of each line of the file by the text it reads as, in order.
  std::map<std::string, std::deque<std::string_view>, std::less<>> readAs;
  eachTextLine(was, [&](std::string_view line, std::string_view) {
    std::string read;
    BadLine bad;
    if (appendLineAsUtf8(line, form.coding, read, bad)) return;
    readAs[read].push_back(line);
    if (bad.otherCoding) return;
    const std::string held =
        form.coding == TextFileCoding::kUtf8 ? utf8ToUtf8Raw(line) : cp949ToUtf8Raw(line);
    // A line may be shown in a second way, with its held bytes visible, so it is found under
    // either text.
    if (const std::string shown = withHeldBytesShown(held); shown != read)
      readAs[shown].push_back(line);
  });

  std::vector<char32_t> unheld;
  std::string body;
  eachTextLine(text, [&](std::string_view line, std::string_view ending) {
    auto kept = readAs.find(line);
    if (kept != readAs.end() && !kept->second.empty()) {
      body += kept->second.front();
      // Each stored entry is used once, in file order, so lines that read alike get back their own
      // bytes in turn.
      kept->second.pop_front();
    } else if (form.coding == TextFileCoding::kUtf8) {
      body += utf8RawToBytes(line);
    } else {
      std::string bytes;
      utf8ToCp949(line, bytes, [&](char32_t c, std::string& o) {
        if (!appendCp949Raw(c, o)) unheld.push_back(c);
      });
      body += bytes;
    }
    // A last line without a line end has an empty ending and gets none.
    if (!ending.empty()) body += form.lineEnd.empty() ? std::string(ending) : form.lineEnd;
  });
  if (!unheld.empty()) {
    if (unconvertible) *unconvertible = std::move(unheld);
    return false;
  }
  out = (form.mark ? std::string(kFormMark) : std::string()) + body;
  return true;
}

}  // namespace host::os
