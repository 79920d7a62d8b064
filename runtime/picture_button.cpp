// Picture button faces and transparent bitmap drawing.
#include "runtime/picture_button.h"

#include "host/editor/resource_store.h"
#include "host/ui/dialog.h"
#include "runtime/picture_fit.h"
#include "runtime/system_colors.h"

using host::render::Image;
using host::ui::Rect;

void CMaskBitmap::Draw(host::render::Image& target, int x, int y) const {
  for (int row = 0; row < image_.height; ++row)
    for (int col = 0; col < image_.width; ++col)
      target.set(x + col, y + row, image_.at(col, row));
}

void CMaskBitmap::DrawTransparent(host::render::Image& target, int x, int y,
                                  std::uint32_t transparent) const {
  const host::render::Rgb clear = qv::PixelOf(transparent);
  for (int row = 0; row < image_.height; ++row)
    for (int col = 0; col < image_.width; ++col)
      if (!(image_.at(col, row) == clear)) target.set(x + col, y + row, image_.at(col, row));
}

CBButton::CBButton()
    : backColor_(qv::GetSysColor(qv::COLOR_BTNFACE)),
      transparentColor_(qv::GetSysColor(qv::COLOR_BTNFACE)) {}

bool CBButton::AttachWithBitmap(int id, host::ui::Dialog& parent, int bitmapId, bool keepAspect) {
  return SubclassItem(id, parent) && SetBitmap(bitmapId, keepAspect);
}

bool CBButton::SubclassItem(int id, host::ui::Dialog& parent) {
  id_ = id;
  button_ = parent.get<host::ui::Button>(id);
  if (!button_) return false;
  button_->setOwnerDraw([this](host::ui::Canvas& canvas, const host::ui::DrawState& state) {
    canvas.fill(state.rect, host::ui::fromColorRef(backColor_));
    if (face_)
      canvas.image(
          {faceAt_.left, faceAt_.top, faceAt_.left + face_->width, faceAt_.top + face_->height},
          *face_);
  });
  return true;
}

bool CBButton::Render(const Image& picture, const Rect& target, bool fit, bool stretch) {
  if (!button_ || target.width() <= 0 || target.height() <= 0) return false;
  int width = picture.width, height = picture.height;
  if (fit) {
    const qv::DrawnSize size = qv::FitKeepingAspect(width, height, target.width(), target.height());
    width = size.width, height = size.height;
  } else if (stretch) {
    width = target.width(), height = target.height();
  }
  auto face = std::make_unique<Image>(target.width(), target.height(), qv::PixelOf(backColor_));
  const int left = (target.width() - width) / 2, top = (target.height() - height) / 2;
  qv::StretchInto(*face, {left, top, left + width, top + height}, picture);
  faceAt_ = target;
  drawn_ = {target.left + left, target.top + top, target.left + left + width,
            target.top + top + height};
  face_ = std::move(face);
  return true;
}

bool CBButton::SetBitmap(int bitmapId, bool keepAspect) {
  face_.reset();
  if (!button_) return false;
  // The button is known by its bitmap where it is listed in words.
  button_->setBitmap(bitmapId);
  const std::filesystem::path* file = host::editor::resources().findBitmap(bitmapId);
  std::optional<Image> picture = file ? host::render::readBmpFile(*file) : std::nullopt;
  if (!picture) return false;
  // Pixels of the transparent colour take the background first.
  Image onBack(picture->width, picture->height, qv::PixelOf(backColor_));
  CMaskBitmap(std::move(*picture)).DrawTransparent(onBack, 0, 0, transparentColor_);
  return Render(onBack, button_->clientRect(), keepAspect, false);
}

bool CBButton::SetBitmapFromFile(const std::filesystem::path& path, bool keepAspect) {
  face_.reset();
  if (!button_) return false;
  button_->setBitmap(0);
  std::optional<Image> picture = host::render::readBmpFile(path);
  if (!picture) return false;
  return Render(*picture, button_->clientRect().deflated(3), keepAspect, !keepAspect);
}

bool CBButton::SetBitmapHandle(std::unique_ptr<Image>& bitmap, bool fit) {
  if (!button_ || !bitmap || bitmap->empty()) return false;
  button_->setBitmap(0);
  if (!fit) {
    face_ = std::make_unique<Image>(*bitmap);
    faceAt_ = drawn_ = {0, 0, bitmap->width, bitmap->height};
    return true;
  }
  const bool ok = Render(*bitmap, button_->clientRect().deflated(3), true, false);
  bitmap.reset();  // the button took it over
  return ok;
}

void CBButton::ClearBitmap() {
  face_.reset();
  if (button_) button_->setBitmap(0);
}

void CBButton::SetToolTip(const std::string& text) {
  if (!button_) return;
  button_->setToolTip(text);
  hasToolTip_ = true;
}

void CBButton::UpdateToolTip(const std::string& text) {
  if (button_ && hasToolTip_) button_->setToolTip(text);
}
