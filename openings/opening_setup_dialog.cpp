// The set-up dialog of the door and window: the door's frame material and type, the threshold or
// sill, the end cap, the finish thickness and the gap between the wall's end face and the frame.
#include <string>

#include "openings/opening_dialog.h"
#include "openings/opening_helpers.h"

namespace qv::openings {

using host::ui::Notify;

namespace {

std::string endCapName(int i) {
  return "마구리 유형" + std::to_string(i + 1);
}

// A radio's index back into the setting counted from `first`; none checked keeps it.
void keepIndex(int index, int first, int* field) {
  // A radio index of -1 means none is checked. With a first of 1, index 2 is stored as 3.
  if (index >= 0) *field = index + first;
}

}  // namespace

OpeningSetupDialog::OpeningSetupDialog(const OpeningKind& kind, const OpeningFields& fields)
    : Dialog(kind.setup.idd, kind.setup.title), k_(kind), t_(kind.setup), f_(fields) {
  // Material and frame type are optional, so their pointers may be null; the other fields are read
  // without a test and must be set.
  if (f_.material) material_ = *f_.material;
  if (f_.frameType) frameType_ = *f_.frameType;
  // Settings count from the kind's first number while radio indexes count from 0: with a first of
  // 1, a stored 3 selects index 2. OnOK adds the number back.
  sill_ = *f_.sill - k_.first;
  endCap_ = *f_.endCap - k_.first;
  gap_ = *f_.gap;
  // The kind's table decides which parts appear and in what order.
  for (OpeningSetupPart part : t_.parts)
    addPart(part);
  addButton(host::ui::IDOK, t_.buttons[0], host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, t_.buttons[1]);
  bindInt(t_.gap, gap_, 0, t_.gapMax);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  // In this mode each edit reaches the setting at once, so cancelling doesn't take it back;
  // otherwise OnOK reads the text.
  if (t_.finishAtOnce)
    on(t_.finish, Notify::Changed, [this] { *f_.finish = leadingInt(itemText(t_.finish)); });
}

void OpeningSetupDialog::addPart(OpeningSetupPart part) {
  const OpeningFrameTypes& frames = t_.frameTypes;
  switch (part) {
    case OpeningSetupPart::kFrameTypes:
      addStatic(-1, "문틀");
      addRadio(frames.wood, "목재", true);
      addRadio(frames.steel, "철재");
      for (int i = 0; i < 4; ++i)
        addRadio(frames.frame1 + i, "Frame" + std::to_string(i + 1), i == 0)
            .setSize(kPictureButtonWidth, kPictureButtonHeight);
      // A group is bound by its first id, so material_ is 0 for wood and 1 for steel, matching the
      // order in which the buttons were added.
      bindRadio(frames.wood, material_);
      bindRadio(frames.frame1, frameType_);
      for (int id : {frames.wood, frames.steel})
        on(id, Notify::Clicked, [this] {
          *f_.material = isChecked(t_.frameTypes.steel) ? 1 : 0;
          // The member must follow the click before the pictures load, because loadFramePictures
          // chooses its set by material_. The setting itself is also written here, ahead of OK.
          material_ = *f_.material;
          loadFramePictures();
        });
      break;
    case OpeningSetupPart::kSills:
      addStatic(-1, t_.sillCaption);
      for (std::size_t i = 0; i < t_.sillIds.size(); ++i)
        addRadio(t_.sillIds[i], t_.sillTips[i], i == 0)
            .setSize(kPictureButtonWidth, kPictureButtonHeight);
      bindRadio(t_.sillIds[0], sill_);
      break;
    case OpeningSetupPart::kEndCapCaption:
      addStatic(-1, t_.endCapCaption);
      break;
    case OpeningSetupPart::kEndCaps:
      for (int i = 0; i < 4; ++i)
        addRadio(t_.endCap1 + i, endCapName(i), i == 0)
            .setSize(kPictureButtonWidth, kPictureButtonHeight);
      bindRadio(t_.endCap1, endCap_);
      break;
    case OpeningSetupPart::kFinish:
      addStatic(-1, "마감선 두께: ");
      addEdit(t_.finish);
      break;
    case OpeningSetupPart::kGap:
      addStatic(-1, t_.gapCaption);
      addEdit(t_.gap);
      break;
  }
}

void OpeningSetupDialog::OnInit() {
  // A zero frame1 id marks a kind without frame types, which has no such buttons to attach
  // pictures to.
  if (t_.frameTypes.frame1) loadFramePictures();
  for (std::size_t i = 0; i < t_.sillIds.size(); ++i) {
    sills_[i].AttachWithBitmap(t_.sillIds[i], *this, t_.sillPictures[i], true);
    sills_[i].SetToolTip(t_.sillTips[i]);
  }
  for (int i = 0; i < 4; ++i) {
    endCaps_[i].AttachWithBitmap(t_.endCap1 + i, *this, t_.endCapPictures[i], true);
    endCaps_[i].SetToolTip(endCapName(i));
  }
  // The finish edit isn't bound as the gap is, so its text is set here and read back through
  // leadingInt.
  setItemText(t_.finish, std::to_string(*f_.finish));
}

void OpeningSetupDialog::loadFramePictures() {
  const OpeningFrameTypes& frames = t_.frameTypes;
  // Runs at init and again on each material click, putting the other set of pictures on the same
  // four buttons.
  const std::array<int, 4>& pictures = material_ == 0 ? frames.woodPictures : frames.steelPictures;
  for (int i = 0; i < 4; ++i) {
    frames_[i].AttachWithBitmap(frames.frame1 + i, *this, pictures[i], true);
    frames_[i].SetToolTip("문틀 유형" + std::to_string(i + 1));
  }
}

bool OpeningSetupDialog::OnOK() {
  // These indexes already count from 0, so nothing is added, unlike the sill and end cap below.
  if (f_.material) keepIndex(material_, 0, f_.material);
  if (f_.frameType) keepIndex(frameType_, 0, f_.frameType);
  // Skipped when the change handler has already stored the finish.
  if (!t_.finishAtOnce) *f_.finish = leadingInt(itemText(t_.finish));
  keepIndex(sill_, k_.first, f_.sill);
  keepIndex(endCap_, k_.first, f_.endCap);
  *f_.gap = gap_;
  return true;
}

}  // namespace qv::openings
