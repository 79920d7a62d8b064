// The door's table for the opening dialogs: the door dialog (164) with its threshold and frame
// width, the twelve door types (167) with the widths they propose, and the layer and colour
// dialog (168) of the leaves, the frame and the threshold.
#include "openings/door/door_dialogs.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"

namespace qv::openings {

namespace {

const char* const kThresholds[] = {"그려짐", "안그려짐", "양끝에만"};

// The half-turn and sliding doors stand their frame at the near face.
const OpeningTypeRow kTypes[] = {
    {1105, "Single Flush Door", 169, 181, 900},
    {1106, "Double Flush Door", 170, 182, 1800},
    {1107, "Single Flush Door 45 Opening", 171, 183, 900},
    {1108, "Double Flush Door 45 Opening", 172, 184, 1800},
    {1109, "Single Swing Door", 173, 185, 900},
    {1110, "Double Swing Door", 175, 186, 1800},
    {1111, "Folding Door", 176, 187, 900},
    {1112, "Revolving Door", 177, 188, 1800},
    {1114, "Single Flush Door 180 Opening", 178, 193, 900, true},
    {1115, "Double Flush Door 180 Opening", 179, 189, 1800, true},
    {1116, "Double Flush Door Different Size", 192, 190, 1500},
    {1117, "Sliding Door", 180, 191, 900, true},
};

const OpeningSetupPart kSetupParts[] = {
    OpeningSetupPart::kFrameTypes, OpeningSetupPart::kSills,  OpeningSetupPart::kEndCapCaption,
    OpeningSetupPart::kEndCaps,    OpeningSetupPart::kFinish, OpeningSetupPart::kGap};
const int kThresholdIds[] = {1079, 1097, 1098};
const int kThresholdPictures[] = {203, 205, 204};
const char* const kThresholdTips[] = {"그려짐", "안그려짐", "양쪽에만"};

const OpeningFrameRow kFrames[] = {{1091, 1084, "문틀폭정의", true, 1, false, FrameWidthHistory}};

const OpeningKind kDoor = {
    .first = 0,
    .idd = 164,
    .title = "문 그리기",
    .ids = {1104, 1074, 1075, 1076, 1078, 1102, 1080, 1085, 1081, 1000, 1086},
    .captions = {"문틀 위치:", "문틀 offset:", "벽끝점에서 거리"},
    .sills = kThresholds,
    .stylePictures = {129, 211},
    .behaviour = {.typeTips = true},
    .histories = {SizeHistory, OffsetHistory},
    .frames = kFrames,
    .typePicker = {167, "문 유형 선택", kTypes},
    .setup = {166,
              "문그리기 환경설정",
              kSetupParts,
              "마구리",
              1101,
              {207, 209, 208, 206},
              "문턱",
              kThresholdIds,
              kThresholdPictures,
              kThresholdTips,
              1100,
              1001,
              30,
              "벽마구리면에서 문틀 GAP SPACE",
              true,
              {"확  인", "취  소"},
              {1082, 1019, 1122, {195, 196, 197, 198}, {199, 200, 201, 202}}},
    // The combo finds the exact layer; the colour dialog opens on the colour shown.
    .layer = {168,
              1106,
              194,
              1075,
              "레이어:",
              {{{"문(A):", 1108, 1119}, {"문틀(B):", 1109, 1120}, {"문턱(C):", 1110, 1121}}},
              {.byBlockShowsLayer = true},
              "확  인"},
};

OpeningFields doorFields(DoorSettings& s) {
  return {{&s.DrawStyle, &s.DoorType, &s.Width, &s.ThresholdMode, &s.Position, &s.FrameOffset,
           &s.Method, &s.UseWallEndDistance, &s.WallEndDistance, &s.EndCapType, &s.FinishThickness,
           &s.Gap, &s.FrameMaterial, &s.FrameType},
          {{{&s.FrameWidthDefined, &s.FrameWidth}}},
          &s.LayerName,
          {&s.DoorColor, &s.FrameColor, &s.ThresholdColor}};
}

}  // namespace

bool showDoorDialog() {
  DoorSettings* s = doorModule.current();
  return s && CDoorDlg(*s).showModal();
}

CDoorDlg::CDoorDlg(DoorSettings& settings) : OpeningDialog(kDoor, doorFields(settings)) {
  addCloseButtons();
}

}  // namespace qv::openings
