// What CallElvion hands its caller: the elevator's options and the chosen car size.
#pragma once

#include <cstdint>

struct ElevatorInfo {
  std::int32_t type;      // 0 standard car, 1 stretcher car with a rear alcove
  std::int32_t anchor;    // 0 plain entrance frame, 1 frame with splayed jambs
  std::int32_t drawType;  // 0 simple, 1 detailed
  std::int32_t drawMode;  // 0 draw the entities, 1 insert a block
  std::int32_t persons;
  std::int32_t a, b, entrance;  // car width, car depth, entrance width (mm)
  std::int32_t w, d;            // alcove width and depth (stretcher car; 0 otherwise)
};

// The elevator dialog: 1 with the record, the layer name (at most kElvionLayerMax bytes and a
// zero) and the colour index filled after OK; 0, nothing written, after Cancel.
extern "C" int CallElvion(ElevatorInfo* info, char* layer, int* colour);

inline constexpr int kElvionLayerMax = 255;
