// The old wall tool's settings from load to unload, shared by every drawing: the three layers,
// the method, the joint style, the flags, the cap distance, the engine's wall type row, the
// current wall type, the run state and the selection sets collecting each line position.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "legacy/walltool/wall_type_record.h"

namespace qv::legacy {

struct WfdSettings {
  std::string finishLayer;    // code "C12" unless picked
  std::string wallLineLayer;  // code "C02"
  std::string freeWallLayer;  // code "C05"
  std::uint16_t methodCode = 1000;
  std::uint16_t ctmMode = 1;  // joint style 1 to 4
  std::string msgFlag = "0";
  std::string whFlag = "0";  // "1": the drawn lines are collected for the hatch
  std::string abFlag = "0";
  std::string capDistance = "100";
  std::uint16_t standardWall = 0;  // row of the engine's wall type table
  std::int16_t setupDone = 0;
  std::int32_t runState = 0;
  std::shared_ptr<WallTypeRecord> currentWallType;
  std::int32_t dialogStatus = 0;
  // Selection set names of line positions 1 to 8 (entry 0 unused); "" is the null name.
  std::array<std::string, 9> workSets;
};

WfdSettings& wfdSettings();

}  // namespace qv::legacy
