#include "host/commands/plot_output.h"

#include "host/db/symbol_table.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/process.h"

namespace host::commands {

namespace {

// SVG to PDF: the SVG goes to a temporary file beside the target, rsvg-convert writes the PDF.
ErrorStatus writePdf(const std::string& svg, const std::filesystem::path& pdf, std::string& error) {
  std::filesystem::path folder = pdf.parent_path().empty() ? "." : pdf.parent_path();
  std::filesystem::path temp;
  ErrorStatus es = os::createTemporaryFile(folder, ".qvplot-", temp);
  if (es != ErrorStatus::eOk) return es;
  es = os::writeFileAtomically(temp, svg);
  int exitCode = -1;
  if (es == ErrorStatus::eOk) {
    os::Process converter;
    es = converter.start("rsvg-convert", {"-f", "pdf", "-o", pdf.string(), temp.string()}, {},
                         &error);
    if (es == ErrorStatus::eOk) es = converter.wait(exitCode);
    if (es == ErrorStatus::eOk && exitCode != 0) {
      error = "rsvg-convert ended with " + std::to_string(exitCode);
      es = ErrorStatus::eFileAccessErr;
    }
  }
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  return es;
}

}  // namespace

ErrorStatus writePlotFile(const std::string& svg, const std::filesystem::path& path,
                          std::string& error) {
  if (db::equalsNoCase(path.extension().string(), ".pdf")) return writePdf(svg, path, error);
  return os::writeFileAtomically(path, svg);
}

}  // namespace host::commands
