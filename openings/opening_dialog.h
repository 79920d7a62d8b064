// The dialogs the door and window commands share, over a table each kind fills: the opening
// dialog (type picture, Detail/Simple, size, sill, frame position and offset, placement method,
// frame widths, the distance from the wall end), its type picker, set-up dialog and layer and
// colour dialog. Most controls write into the kind's settings at once, so that a change outlives a
// cancelled dialog; OK stores the rest.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "openings/opening_layer_colors.h"
#include "runtime/digit_edit.h"
#include "runtime/picture_button.h"

namespace qv::openings {

// The modules' bitmaps are 48 x 36. A picture button a pixel larger on each side holds the whole
// picture as its face fits it; a plain picture shows it at its own size.
inline constexpr int kBitmapWidth = 48, kBitmapHeight = 36;
inline constexpr int kPictureButtonWidth = kBitmapWidth + 2,
                     kPictureButtonHeight = kBitmapHeight + 2;

// One opening type: its button in the type picker, its name, its pictures in Detail and Simple,
// the size it proposes (0: none) and whether it stands its frame at offset 0 from the near face.
struct OpeningTypeRow {
  int button;
  const char* name;
  int detailBitmap, simpleBitmap;
  int width = 0;
  bool locksPosition = false;
};

// A frame width of the opening dialog: its check box and number combo.
struct OpeningFrameRow {
  int check, combo;
  const char* caption;
  bool sorted;         // the combo keeps its list in text order
  int tickedValue;     // what the setting holds when ticked (the other of 0 and 1 when not)
  bool untickCentres;  // unticking it puts a frame at an offset back to the wall centre
  std::vector<std::string>& (*history)();
};

// A colour row of the layer and colour dialog: caption, swatch button and colour name label.
struct OpeningColorRow {
  const char* caption;
  int button, label;
};

// The controls of the opening dialog the kinds share.
struct OpeningControls {
  int picture, setup, layers, style, size, sill, position, offset, method, wallEndCheck, wallEnd;
};

// Where the door's and the window's opening dialogs behave differently.
struct OpeningBehaviour {
  bool typeTips = false;    // the type picture shows the type's name
  bool sizeAtOnce = false;  // a size picked is kept at once (else taken from the selection at OK)
  bool wallEndAtOnce = false;  // the wall-end tick is kept at once (else at OK)
};

// The type picker of a kind: a picture button a type.
struct OpeningTypePicker {
  int idd;
  const char* title;
  std::span<const OpeningTypeRow> types;
};

// The layer and colour dialog of a kind.
struct OpeningLayerDialogTable {
  int idd, picture, bitmap, combo;
  const char* caption;
  std::array<OpeningColorRow, 3> colors;
  OpeningLayerColors::Options options;
  const char* ok;
};

// A part of the set-up dialog, in the order the kind shows them.
enum class OpeningSetupPart { kFrameTypes, kSills, kEndCapCaption, kEndCaps, kFinish, kGap };

// The door's frame material (wood or steel radios) and frame types, pictured by material.
struct OpeningFrameTypes {
  int wood = 0, steel = 0, frame1 = 0;  // none when 0
  std::array<int, 4> woodPictures{}, steelPictures{};
};

// The set-up dialog of a kind: the end cap, the threshold or sill, the finish thickness and the
// gap between the wall's end face and the frame, each a caption and its controls.
struct OpeningSetupTable {
  int idd;
  const char* title;
  std::span<const OpeningSetupPart> parts;
  const char* endCapCaption;
  int endCap1;
  std::array<int, 4> endCapPictures;
  const char* sillCaption;
  std::span<const int> sillIds, sillPictures;  // three at the most
  std::span<const char* const> sillTips;
  int finish, gap, gapMax;
  const char* gapCaption;
  bool finishAtOnce;                   // the finish typed is kept at once (else at OK)
  std::array<const char*, 2> buttons;  // OK, Cancel
  OpeningFrameTypes frameTypes;
};

// What tells the door's dialogs from the window's.
struct OpeningKind {
  int first;  // what the numbered settings (style, type, sill, method) count from
  // The opening dialog, the captions of its position, offset and wall-end controls and its
  // threshold or sill texts.
  int idd;
  const char* title;
  OpeningControls ids;
  std::array<const char*, 3> captions;
  std::span<const char* const> sills;
  std::array<int, 2> stylePictures;  // of the Detail/Simple button: Detail, Simple
  OpeningBehaviour behaviour;
  std::array<std::vector<std::string>& (*)(), 2> histories;  // of the size and offset combos
  std::span<const OpeningFrameRow> frames;                   // two at the most
  OpeningTypePicker typePicker;
  OpeningSetupTable setup;
  OpeningLayerDialogTable layer;
};

// Where the dialogs read and write the kind's settings: the numbers, then the frame widths, the
// layer and the colours.
struct OpeningNumberFields {
  int *style, *type, *size, *sill, *position, *offset, *method, *fromWallEnd, *wallEndDistance;
  int *endCap, *finish, *gap;
  int *material, *frameType;  // null where the kind has no frame types
};

struct OpeningFields : OpeningNumberFields {
  struct Frame {
    int *ticked, *width;
  };
  std::array<Frame, 2> frames;  // by the table's frame rows
  std::string* layer;
  std::array<short*, 3> colors;
};

class OpeningDialog : public host::ui::Dialog {
 public:
  int DoModal() { return doModal(); }
  // Shown with the module's resources current; true on OK.
  bool showModal();

 protected:
  // The controls the kinds share; the kind adds its own, then addCloseButtons().
  OpeningDialog(const OpeningKind& kind, const OpeningFields& fields);
  void addCloseButtons();
  // The frame width boxes from the settings.
  void loadFrames();

  // After the type picker's OK, the set-up's OK, a frame position chosen, at init and at OK.
  virtual void typeChosen() {}
  virtual void setupClosed() {}
  virtual void positionChosen() {}
  virtual void initExtras() {}
  virtual bool acceptExtras() { return true; }

 private:
  void OnInit();
  bool OnOK();
  // The type's and the style's pictures; a type with a size proposes it (taken when
  // `proposeSize`) and may lock the frame position.
  void showType(bool proposeSize);
  void enableWallEnd();
  const OpeningTypeRow& typeRow() const;

  const OpeningKind& k_;
  OpeningFields f_;
  CBButton picture_, style_;
  CNumberComboBox size_, offset_, frames_[2];
};

// The type picker: a picture button a type; a click takes that type.
class OpeningTypeDialog : public host::ui::Dialog {
 public:
  OpeningTypeDialog(const OpeningKind& kind, const OpeningFields& fields);
  int DoModal() { return doModal(); }

 private:
  std::vector<CBButton> buttons_;
};

// The set-up dialog: its parts in the kind's order. The radios and the gap are stored at OK.
class OpeningSetupDialog : public host::ui::Dialog {
 public:
  OpeningSetupDialog(const OpeningKind& kind, const OpeningFields& fields);
  int DoModal() { return doModal(); }

 private:
  void addPart(OpeningSetupPart part);
  void OnInit();
  bool OnOK();
  void loadFramePictures();

  const OpeningKind& k_;
  const OpeningSetupTable& t_;
  OpeningFields f_;
  int material_ = 0, frameType_ = 0, sill_ = 0, endCap_ = 0, gap_ = 0;
  CBButton frames_[4], sills_[3], endCaps_[4];
};

// The layer and colour dialog: the kind's layer and the colours of its three parts.
class OpeningLayerDialog : public host::ui::Dialog {
 public:
  OpeningLayerDialog(const OpeningKind& kind, const OpeningFields& fields);
  int DoModal() { return doModal(); }

 private:
  OpeningLayerColors colors_;
};

}  // namespace qv::openings
