// The call into the drawing start dialog library QvDDStart: its export and buffer sizes.
#pragma once

// Sizes of the caller's text buffers.
inline constexpr int kDDStartNameSize = 1024;
inline constexpr int kDDStartFolderSize = 2048;
inline constexpr int kDDStartScaleSize = 1024;
inline constexpr int kDDStartFormSize = 2048;
inline constexpr int kDDStartMenuSize = 1024;
// The text the folder callback fills.
inline constexpr int kDDStartLocationSize = 2048;

// Results of the dialog.
enum DDStartResult : int {
  kDDStartCancelled = 0,
  kDDStartNewDrawing = 1,
  kDDStartProjectManager = 2,
  kDDStartDrawingForms = 3,
};

// The scale text that leaves the scale as it is.
inline constexpr const char* kDDStartUserScale = "사용자 정의";

// Install folder of a role (Info, Libr, ...) for the dialog.
using DDStartFolderCallback = void (*)(int role, char* folder);

// name (in/out), overwrite flag, work folder (in/out), scale (in/out), form flag, form path,
// unused, menu-check flag, paper kind (0 A0 .. 4 A4), menu file name, folder callback.
using CallDDStartDlgFunction = int(char* name, int* overwrite, char* workFolder, char* scale,
                                   int* form, char* formPath, int* unused, int* menuCheck,
                                   int* paperKind, char* menuFile, DDStartFolderCallback folders);
