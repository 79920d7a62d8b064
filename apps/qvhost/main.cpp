// qvhost: the host program. Converts and describes drawings.
#include <CLI/CLI.hpp>

#include "apps/qvhost/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"QUARVENT host"};
  app.require_subcommand(1);

  qvhost::ConvertOptions convert;
  CLI::App* conv = app.add_subcommand("convert", "Read a DXF drawing and write DXF, SVG or PNG");
  conv->add_option("input", convert.input, "Drawing to read (.dxf)")->required();
  conv->add_option("--dxf", convert.dxf, "Write the drawing as DXF");
  conv->add_option("--svg", convert.svg, "Write a picture as SVG");
  conv->add_option("--png", convert.png, "Write a picture as PNG");
  conv->add_option("--width", convert.width, "Picture width in pixels")
      ->check(CLI::Range(16, 20000));
  conv->add_flag("--black", convert.black, "Black background");

  std::string infoInput;
  CLI::App* info = app.add_subcommand("info", "Entity counts by kind and layer, and extents");
  info->add_option("input", infoInput, "Drawing to read (.dxf)")->required();

  CLI11_PARSE(app, argc, argv);
  if (*conv) return qvhost::runConvert(convert);
  if (*info) return qvhost::runInfo(infoInput);
  return 2;
}
