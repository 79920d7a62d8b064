// The structure module in a headless host: the list rows written to Structure.INI, the
// commands run by script, and what they drew read back as texts, inserts and lines.
#pragma once

#include <string>
#include <vector>

#include <functional>

#include "host/geom/point.h"
#include "host/ui/dialog.h"
#include "host/ui/presenter.h"
#include "testing/drawing_test.h"

namespace structuretest {

struct TextSeen {
  std::string text;
  host::geom::Point3d at;  // the alignment point
  double height = 0;
  int colour = 0;
  std::string style;
};

struct InsertSeen {
  std::string block;
  host::geom::Point3d at;
  double scale = 0;
  host::geom::Point3d low, high;  // the inserted drawing's extents
};

// Runs the test's hands on each dialog, then Cancel unless they ended it; message boxes are
// recorded and answered with OK.
class HandsPresenter : public host::ui::Presenter {
 public:
  std::function<void(host::ui::Dialog&)> hands;
  std::vector<std::string> boxes;

  int runModal(host::ui::DialogView& view) override;
  int messageBox(const std::string& text, const std::string&, int) override {
    boxes.push_back(text);
    return host::ui::IDOK;
  }
  bool fileDialog(const host::ui::FileDialogRequest&, std::string&) override { return false; }
  bool colorDialog(int, bool, int&) override { return false; }
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::vector<std::string> log_;
};

class StructureTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;
  // Replaces the section with these rows and their count.
  void writeRows(const std::string& section, const std::vector<std::string>& records);
  void writeSetting(const std::string& key, const std::string& value);
  std::string setting(const std::string& section, const std::string& key);
  // Runs the script; a presenter failure fails the test.
  std::string script(const std::string& lines);
  // The column list dialog run with `steps` on two columns and two slabs; the lists saved
  // must then begin with `columns` and `slabs`.
  void expectListsAfter(const std::string& steps, const std::vector<std::string>& columns,
                        const std::vector<std::string>& slabs);

  std::vector<TextSeen> texts();
  const TextSeen* findText(const std::string& text);
  std::vector<InsertSeen> inserts();
  int countColour(const std::string& kind, int colour);
  // Runs `command` with `hands` on its dialog (the scripted presenter back after it).
  std::string withHands(const std::string& command,
                        const std::function<void(host::ui::Dialog&)>& hands);
  // The cells of every row of the structure list, "|"-joined.
  static std::vector<std::string> listRows(host::ui::Dialog& d);

  HandsPresenter user;
};

}  // namespace structuretest
