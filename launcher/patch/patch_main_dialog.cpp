#include "launcher/patch/patch_main_dialog.h"

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/text_extent.h"
#include "launcher/patch/patch_info_dialog.h"
#include "launcher/patch/patch_progress_dialog.h"
#include "launcher/patch/patch_strings.h"
#include "launcher/patch/unclosable.h"
#include "runtime/install_record.h"

namespace qv::patch {

namespace {

constexpr int kTitleBitmap = 146;
constexpr int kCaptionHeight = 10;

}  // namespace

void FillGradient(host::ui::Canvas& canvas, const host::ui::Rect& r) {
  const int height = r.height();
  if (height <= 0) return;
  // Rows of one brush are filled at once: the same pixels as row by row.
  int top = 0;
  while (top < height) {
    const int band = 63 * top / height;
    int bottom = top + 1;
    while (bottom < height && 63 * bottom / height == band)
      ++bottom;
    canvas.fill({r.left, r.top + top, r.right, r.top + bottom},
                host::ui::Rgb{0, 0, static_cast<std::uint8_t>(255 - 4 * band)});
    top = bottom;
  }
}

void DrawVersionCaption(host::ui::Canvas& canvas, const host::ui::Rect& r) {
  // Bold, italic, 10 pixels high, in the headless host's face standing for "MS Sans Serif".
  const std::string text = std::string(kPatchDate) + " Patch v" + kPatchVersion;
  const host::ui::TextExtent size = host::ui::textExtent(text, kCaptionHeight);
  canvas.text({r.right - size.width - 20, r.bottom - size.height - 20, r.right, r.bottom}, text,
              host::ui::Rgb{255, 255, 255}, host::ui::kAlignRight | host::ui::kAlignVCenter,
              {kCaptionHeight, true, true});
}

CPatchMainDlg::CPatchMainDlg() : ThreadedDialog(kDialogId, "QUARVENT Patch Install") {
  if (const auto* file = host::editor::resources().findBitmap(kTitleBitmap))
    if (auto picture = host::render::readBmpFile(*file)) titlePicture_ = CMaskBitmap(*picture);
  // The backdrop paints itself; it carries the title picture's id so that it is named by what
  // that picture shows.
  auto& backdrop = addPicture(kBackdropId, kTitleBitmap);
  backdrop.setSize(kScreenWidth, kScreenHeight);
  backdrop.setOwnerDraw([this](host::ui::Canvas& c, const host::ui::DrawState&) { paint(c); });
  makeUnclosable(*this, "CANCEL");
  onInit([this] { OnInitDialog(); });
  onTimer([this](int id) { OnTimer(id); });
}

void CPatchMainDlg::OnInitDialog() {
  host::ui::WindowPlacement screen;
  screen.normal = {0, 0, kScreenWidth, kScreenHeight};
  setPlacement(screen);
  setTimer(1, 500);
}

void CPatchMainDlg::paint(host::ui::Canvas& canvas) const {
  const host::ui::Rect client{0, 0, canvas.width(), canvas.height()};
  FillGradient(canvas, client);
  const host::render::Image& picture = titlePicture_.Picture();
  if (picture.width > 0) {
    host::render::Image copy(picture.width, picture.height);
    titlePicture_.Draw(copy, 0, 0);
    canvas.image({30, 30, 30 + picture.width, 30 + picture.height}, copy);
  }
  DrawVersionCaption(canvas, client);
}

void CPatchMainDlg::OnTimer(int) {
  if (!firstTick_) return;
  firstTick_ = false;
  CPatchInfoDlg notes;
  if (notes.doModal() == host::ui::IDOK) {
    QVReg record(kShippedProductVersion);
    installed_ = RunPatchDialog(record.IsFound() ? record.GetLocation() : std::string());
  }
  endDialog(host::ui::IDOK);
}

int CPatchApp::InitInstance() {
  CPatchMainDlg main;
  main.doModal();
  return main.installed() ? 0 : 1;
}

}  // namespace qv::patch
