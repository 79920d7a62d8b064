// A person at the terminal must learn from each dimension dialog's listing what the letters of
// its explanatory picture stand for, as a person seeing the picture matches them to the fields.
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "dimensions/centre_line_dialogs.h"
#include "dimensions/dimension_dialogs.h"
#include "dimensions/inside_measure.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/editor/resource_store.h"
#include "host/ui/terminal_presenter.h"

namespace dimtest {
namespace {

// Shows each dialog through a terminal presenter that is fed "cancel", and searches the printed
// text for the full wording of its picture. Each case pairs a dialog number with a function that
// makes the dialog and the words expected; listed() runs that function and returns what was
// printed. The settings members outlive the dialogs built on them.
class ExplanatoryPictureWords : public DimensionTest {
 protected:
  // The dialog made by `make` shown at the terminal and cancelled; what the terminal printed.
  std::string listed(const std::function<std::unique_ptr<host::ui::Dialog>()>& make) {
    // Stays in scope until the function returns, so it covers both the making and the showing of
    // the dialog.
    host::editor::ResourceModuleScope pictures("Mensor");
    std::istringstream in("cancel\n");
    std::ostringstream shown;
    host::ui::TerminalPresenter person(in, shown);
    host::ui::setPresenter(&person);
    // Made here and not by the caller, so that the resource scope and the terminal are in place
    // first.
    std::unique_ptr<host::ui::Dialog> dialog = make();
    dialog->doModal();
    // The presenter set above is a local object, so the host's own must be back before this
    // function returns.
    host::ui::setPresenter(&host.presenter());
    return shown.str();
  }
  qv::dim::DimSettings settings;
  qv::dim::InsideMeasureSettings inside;
};

TEST_F(ExplanatoryPictureWords, EachPictureSaysWhatItsLettersStandFor) {
  using Make = std::function<std::unique_ptr<host::ui::Dialog>()>;
  struct Case {
    const char* dialog;
    Make make;
    const char* words;
  } cases[] = {
      {"128", [&] { return std::make_unique<qv::dim::CDimSetupDlg>(settings.setup); },
       "치수 설정 그림 A: 문자 유형, B: 문자 간격, C: 치수선 간격, D: 치수보조선 띄움, "
       "E: 내민길이, F: 점 반지름, G: 틱 너비, H: 틱 높이, I: 화살표 너비, J: 화살표 높이"},
      {"149", [&] { return std::make_unique<qv::dim::CDimColorDlg>(settings.colors); },
       "치수 색상 그림 A: 치수문자, B: 치수선, C: 치수보조선, D: 치수블록"},
      {"170", [] { return std::make_unique<qv::dim::CCenterLineSetupDlg>(); },
       "중심선 설정 그림 A: 축열번호 원 지름, B: 원까지 선 길이, C: 축열번호 글자, "
       "D: 중심선 내민길이, E: 치수보조선 길이, F: 치수와 축열번호 이격거리"},
      {"171", [] { return std::make_unique<qv::dim::CCenterLineLayerDlg>(); },
       "중심선 레이어 그림 A: 중심선, B: 축열번호 글자, C: 축열번호 부호"},
      {"172", [] { return std::make_unique<qv::dim::CBubbleSetupDlg>(); },
       "풍선 설정 그림 A: 원 지름, B: 선 길이, C: 글자, D: 선 끝에서 풍선까지 위치"},
      {"173", [&] { return std::make_unique<qv::dim::CInsideMeasureDlg>(inside); },
       "안목치수 보조선 그림 A: 첫째 쪽 보조선 길이, B: 다른 쪽 보조선 길이"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    const std::string out = listed(c.make);
    EXPECT_NE(out.find("== " + std::string(c.dialog)), std::string::npos) << out;
    // The closing quote and line end are part of the search, so words left over after the expected
    // ones fail too.
    EXPECT_NE(out.find(" picture showing \"" + std::string(c.words) + "\"\n"), std::string::npos)
        << out;
    // No picture may be listed by a bare number starting with 1, as these dialogs' numbers do.
    EXPECT_EQ(out.find("bitmap 1"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace dimtest
