// The drawing form module in a headless host beside the project link: form drawings of a test
// folder, the module's registry values, and the form window read through its controls.
#pragma once

#include <string>
#include <vector>

#include "forms/tests/forms_fixture.h"
#include "host/ui/dialog.h"

namespace formstest {

class BorderixTest : public FormsTest {
 protected:
  void SetUp() override;

  std::filesystem::path forms() const { return work() / "forms"; }
  // Writes <forms>/<title>.dxf, a border of w x h with a diagonal (nothing with w 0); its
  // ".dwg" path.
  std::string makeForm(const std::string& title, double w = 420, double h = 297);
  // "FormList": the slots in order, "Count" and "CurForm".
  void registerForms(const std::vector<std::string>& slots, const std::string& current);
  std::string formSlot(int slot);
  int formCount();
  std::string currentForm();
  // Writes the form's box file with these lines of section FORM ("Project=1,2,3,4").
  void writeBoxes(const std::string& formPath, const std::string& lines);

  // The open form window (null when none) and one of its controls.
  host::ui::Dialog* window();
  host::ui::ControlView control(int id);
  std::string status() { return control(169).label; }
  std::vector<std::string> formsListed() { return control(122).items; }
  // Runs script lines that act on the open window ("#click 1" ...); a blank line lets the
  // commands the window queued run, answered by `after`.
  std::string act(const std::string& steps, const std::string& after = {});
  // Model-space TEXT strings with their horizontal and vertical modes and points.
  struct Title {
    std::string text;
    int horizontal, vertical;
    host::geom::Point3d position, alignment;
    double height;
  };
  std::vector<Title> titles();
  // Model-space INSERTs: block name, scale X, layer.
  struct Reference {
    std::string block;
    double scale;
    std::string layer;
    host::geom::Point3d position;
  };
  std::vector<Reference> references();
};

}  // namespace formstest
