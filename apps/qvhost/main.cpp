// qvhost: the host program. Runs scripts and a command line on drawings with the modules
// loaded; converts and describes drawings.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "apps/qvhost/commands.h"
#include "apps/qvhost/install_record_command.h"
#include "apps/qvhost/piped_output_notice.h"
#include "apps/qvhost/startup_line.h"
#include "host/db/database.h"
#include "host/os/atomic_file.h"
#include "host/os/program_output.h"

namespace {

// The options of a session: the drawing, the modules and what is saved at the end.
void addSessionOptions(CLI::App& app, qvhost::SessionOptions& o) {
  app.add_option("--open", o.open, "Drawing to open (.dxf); a new drawing otherwise");
  app.add_option("--save", o.save, "Save the drawing as DXF at the end");
  app.add_option("--svg", o.svg, "Write a picture of the drawing as SVG at the end");
  app.add_option("--png", o.png, "Write a picture of the drawing as PNG at the end");
  app.add_option("--width", o.width, "Width of the pictures written at the end, in pixels")
      ->check(CLI::Range(16, 20000));
  app.add_option("--load", o.load, "Modules to load: repeatable, or a comma-separated list")
      ->allow_extra_args(false)
      ->delimiter(',');
  app.add_option("--view", o.view,
                 "Picture (.svg or .png) of the current view, written after every command");
  app.add_flag("--view-white", o.whiteView,
               "The view's picture on white (the model space's black by default)");
  app.add_option("--module-dir", o.moduleDir, "Module folder (default: $QV_MODULE_DIR)");
  app.add_flag("-q,--quiet", o.quiet, "Do not show the command line");
  app.add_option("--lisp-max-string", o.lispMaxString,
                 "Longest LISP string in bytes (default 16 MiB)");
  app.add_option("--lisp-max-heap", o.lispMaxHeap,
                 "Bytes all LISP strings and lists may take (default 256 MiB)");
}

// Paths on the command line are taken from the folder qvhost was started in, whatever folder
// a command changes to later.
void fromStartFolder(std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (!ec) path = absolute.string();
}

void fromStartFolder(qvhost::SessionOptions& o) {
  for (std::string* path : {&o.open, &o.save, &o.svg, &o.png, &o.view, &o.moduleDir})
    fromStartFolder(*path);
}

}  // namespace

int main(int argc, char** argv) {
  host::os::failWritesPastSizeLimit();
  // A script's transcript sent to a file is written in blocks, yet within moments of each line
  // and before a crash ends the host, so that a log shows what the run did.
  host::os::writeOutputWithin(std::chrono::milliseconds(20));
  CLI::App app{
      "QUARVENT host. Without a subcommand, reads commands from the terminal; the classic\n"
      "start-up line works too: qvhost [DRAWING] [/t TEMPLATE] [/v VIEW] [/b SCRIPT]\n"
      "[/s FOLDERS] [/p PROFILE]"};
  app.require_subcommand(0, 1);
  qvhost::SessionOptions terminal;
  addSessionOptions(app, terminal);

  qvhost::ConvertOptions convert;
  CLI::App* conv = app.add_subcommand("convert", "Read a DXF drawing and write DXF, SVG or PNG");
  conv->add_option("input", convert.input, "Drawing to read (.dxf)")->required();
  conv->add_option("--dxf", convert.dxf, "Write the drawing as DXF");
  conv->add_option("--dxf-version", convert.dxfVersion,
                   "DXF version to write: R2000 or R2018 (default: the input's family)");
  conv->add_option("--svg", convert.svg, "Write a picture as SVG");
  conv->add_option("--png", convert.png, "Write a picture as PNG");
  conv->add_option("--width", convert.width, "Picture width in pixels")
      ->check(CLI::Range(16, 20000));
  conv->add_flag("--black", convert.black, "Black background");

  std::string infoInput;
  CLI::App* info = app.add_subcommand("info", "Entity counts by kind and layer, and extents");
  info->add_option("input", infoInput, "Drawing to read (.dxf)")->required();

  std::string script;
  qvhost::SessionOptions scripted;
  CLI::App* run = app.add_subcommand("run", "Run a script (.scr) on a drawing");
  run->add_option("script", script, "Script to run: one answer per line or blank")->required();
  addSessionOptions(*run, scripted);

  qvhost::InstallRecordOptions record;
  CLI::App* installRecord =
      app.add_subcommand("install-record", "Write the install record of an install folder");
  installRecord->add_option("folder", record.folder, "The install folder")->required();
  installRecord->add_option("--product-name", record.productName, "ProductName to record");
  installRecord->add_option("--patch", record.patch, "Patch level to record");

  // The classic start-up line ("qvhost plan.dxf /b draw.scr") when no sub-command is named;
  // the terminal session's own options beside it go to the parser.
  std::vector<std::string> subcommands;
  for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
    subcommands.push_back(sub->get_name());
  qvhost::StartupLine startup;
  std::string startupError;
  if (!qvhost::readStartupLine(std::vector<std::string>(argv + 1, argv + argc), subcommands,
                               startup, startupError)) {
    std::fprintf(stderr, "qvhost: %s\n", startupError.c_str());
    return 1;
  }
  std::vector<char*> parsed{argv[0]};
  for (std::string& option : startup.options)
    parsed.push_back(option.data());
  try {
    app.parse(int(parsed.size()), parsed.data());
  } catch (const CLI::ParseError& e) {
    // Help asked for is shown with status 0; a mistake is named with the usage line of the
    // command it was made in, and the program ends with status 1.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
    const CLI::App* at = &app;
    std::string name = "qvhost";
    for (const CLI::App* sub : app.get_subcommands()) {
      at = sub;
      name += " " + sub->get_name();
    }
    std::fprintf(stderr, "qvhost: %s\n%s", e.what(), CLI::Formatter().make_usage(at, name).c_str());
    return 1;
  }
  fromStartFolder(terminal);
  fromStartFolder(scripted);
  fromStartFolder(script);
  if (*conv) {
    // The drawing outlives the process: its memory goes back with the process's.
    static std::unique_ptr<host::db::Database>* drawing = new std::unique_ptr<host::db::Database>;
    return qvhost::runConvert(convert, drawing);
  }
  if (*info) return qvhost::runInfo(infoInput);
  if (*run) return qvhost::runScript(script, scripted);
  if (*installRecord) return qvhost::runInstallRecord(record);
  if (startup.given && !qvhost::applyStartupLine(startup, terminal)) return 1;
  // A person's session keeps the drawings it opens (the project link's too) on the recent
  // list, with or without a start-up line; scripts run by `run` leave the list alone.
  // A person typing while the output goes to a pipe ("| tee log") meets a line read as typed
  // (no editing, Space a blank): told why, and how to keep a log with the editor on.
  if (::isatty(0) && !::isatty(1)) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::fputs(qvhost::pipedOutputNotice(ec ? std::string(argv[0]) : self.string(),
                                         std::vector<std::string>(argv + 1, argv + argc))
                   .c_str(),
               stderr);
  }
  terminal.rememberDrawings = true;
  terminal.tellMissingProduct = true;
  return qvhost::runTerminal(terminal);
}
