// Fuzz entry: a drawing form's box file (".cdf") over any bytes, written beside a form in a
// scratch folder. When the check names no problem, every title field with a value reads as a
// box of finite numbers; a box read is finite; a box stored into the file whatever it held is
// the box read back, or the file is left as it was.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "forms/form_box_file.h"
#include "forms/title_field.h"
#include "fuzz/scratch_folder.h"

namespace {

const std::string& scratchFolder() {
  return fuzz::scratchFolder("cdf_fuzz");
}

bool finite(const host::geom::Point3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string form = scratchFolder() + "/A2FORM.dxf";
  {
    std::ofstream out(scratchFolder() + "/A2FORM.cdf", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const bool clean = qv::forms::formBoxFileProblems(form).empty();
  for (const qv::forms::TitleField& field : qv::forms::titleFields()) {
    host::geom::Point3d first, second;
    const bool read = qv::forms::ReadFieldBox(form, 1.0, field.key, first, second);
    if (read && !(finite(first) && finite(second))) std::abort();
    const std::string value = qv::forms::storedFieldBox(form, field.key);
    if (clean && !value.empty() && !read) std::abort();
  }
  const host::geom::Point3d low{10.5, 20.25, 0}, high{300, 40, 0};
  if (!qv::forms::WriteFieldBox(form, 50.0, "Title", {525, 1012.5, 0}, {15000, 2000, 0})) {
    // Refused only for a UTF-8 file that code page 949 cannot hold, which stays as it was.
    std::ifstream in(scratchFolder() + "/A2FORM.cdf", std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (now != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    return 0;
  }
  host::geom::Point3d first, second;
  if (!qv::forms::ReadFieldBox(form, 1.0, "Title", first, second)) std::abort();
  if (first.distanceTo(low) > 1e-6 || second.distanceTo(high) > 1e-6) std::abort();
  return 0;
}
