// The plan drawing commands: handlers exported under their local names, each banner, guard,
// saved variables, body, restored variables.
#pragma once

extern "C" void ColumnDraw();
extern "C" void ParkingDraw();
extern "C" void StairPlanDraw();
extern "C" void SiteDraw();

namespace qv::plan {

// The bodies.
void RunColumnDraw();
void RunParkingCommand();
void RunStairCommand();
void RunSiteDraw();

}  // namespace qv::plan
