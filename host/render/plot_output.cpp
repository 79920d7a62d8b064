#include "host/render/plot_output.h"

#include <cstdio>

#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/process.h"

namespace host::render {

namespace {

// SVG to PDF: each page goes to a temporary file, rsvg-convert writes the PDF (a page for each)
// to a temporary beside the target, which replaces the target once written.
ErrorStatus writePdf(const std::vector<std::string>& pages, const std::filesystem::path& pdf,
                     std::string& error) {
  std::filesystem::path folder = pdf.parent_path().empty() ? "." : pdf.parent_path();
  std::vector<std::filesystem::path> sources;
  ErrorStatus es = ErrorStatus::eOk;
  for (const std::string& svg : pages) {
    std::filesystem::path source;
    es = os::createTemporaryFile(folder, ".qvplot-", source);
    if (es != ErrorStatus::eOk) break;
    sources.push_back(source);
    es = os::writeFileAtomically(source, svg);
    if (es != ErrorStatus::eOk) break;
  }
  if (es == ErrorStatus::eOk) {
    es = os::writeFileAtomicallyWith(pdf, [&](const std::filesystem::path& temporary) {
      std::vector<std::string> args{"-f", "pdf", "-o", temporary.string()};
      for (const std::filesystem::path& source : sources)
        args.push_back(source.string());
      os::Process converter;
      int exitCode = -1;
      ErrorStatus run = converter.start("rsvg-convert", args, {}, &error);
      if (run == ErrorStatus::eOk) run = converter.wait(exitCode);
      if (run == ErrorStatus::eOk && exitCode != 0) {
        error = "rsvg-convert ended with " + std::to_string(exitCode);
        run = ErrorStatus::eFileAccessErr;
      }
      return run;
    });
  }
  std::error_code ec;
  for (const std::filesystem::path& source : sources)
    std::filesystem::remove(source, ec);
  return es;
}

// The view box of a picture's root element: its width and height, 0 when there is none.
void viewBoxSize(const std::string& svg, double& width, double& height) {
  width = height = 0;
  const std::size_t root = svg.find("<svg");
  const std::size_t at = svg.find(" viewBox=\"", root);
  if (root == std::string::npos || at == std::string::npos) return;
  double x = 0, y = 0;
  std::sscanf(svg.c_str() + at + 10, "%lf %lf %lf %lf", &x, &y, &width, &height);
}

}  // namespace

std::string stackPages(const std::vector<std::string>& pages) {
  double width = 1, height = 1;
  if (!pages.empty()) viewBoxSize(pages.front(), width, height);
  const double gap = height / 20;
  const double total = pages.empty() ? height : pages.size() * (height + gap) - gap;
  char head[160];
  std::snprintf(head, sizeof head,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %g %g\">\n", width, total);
  std::string out = head;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string& page = pages[i];
    const std::size_t open = page.find('>', page.find("<svg"));
    const std::size_t close = page.rfind("</svg>");
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    char group[96];
    std::snprintf(group, sizeof group, "<g id=\"page-%zu\" transform=\"translate(0 %g)\">", i + 1,
                  double(i) * (height + gap));
    out += group + page.substr(open + 1, close - open - 1) + "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

ErrorStatus writePlotFile(const std::string& svg, const std::filesystem::path& path,
                          std::string& error) {
  ErrorStatus es = sameIgnoringAsciiCase(path.extension().string(), ".pdf")
                       ? writePdf({svg}, path, error)
                       : os::writeFileAtomically(path, svg);
  if (es != ErrorStatus::eOk && error.empty()) error = os::writeFailureText(os::lastWriteFailure());
  return es;
}

ErrorStatus writePlotPages(const std::vector<std::string>& pages, const std::filesystem::path& path,
                           std::string& error) {
  ErrorStatus es = sameIgnoringAsciiCase(path.extension().string(), ".pdf")
                       ? writePdf(pages, path, error)
                       : os::writeFileAtomically(path, stackPages(pages));
  if (es != ErrorStatus::eOk && error.empty()) error = os::writeFailureText(os::lastWriteFailure());
  return es;
}

}  // namespace host::render
