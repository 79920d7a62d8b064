// PLOT to a file: model space drawn as SVG, or as PDF (rsvg-convert) when the name ends in
// ".pdf". The only question is the file name; there is no device, paper or scale to set.
#include <unistd.h>

#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/db/symbol_table.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "host/render/render.h"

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

void plotCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc) return;
  std::string fallback =
      doc->folder() + std::filesystem::path(doc->name()).stem().string() + ".svg";
  std::filesystem::path path;
  int rc = askFileName({"\nEnter a file name <" + fallback + ">: ", fallback, "Plot to File",
                        "SVG (*.svg)|*.svg", true},
                       path);
  if (rc != RTNORM) return;
  if (path.extension().empty()) path += ".svg";
  path = os::resolveCaseInsensitive(path);
  std::string svg = render::renderModelSpaceSvg(doc->database());
  std::string error;
  ErrorStatus es = db::equalsNoCase(path.extension().string(), ".pdf")
                       ? writePdf(svg, path, error)
                       : os::writeFileAtomically(path, svg);
  if (es != ErrorStatus::eOk) {
    session.print("\nUnable to plot to " + path.string() + (error.empty() ? "." : ": " + error));
    return;
  }
  session.print("\nPlot written to " + path.string());
}

}  // namespace host::commands
