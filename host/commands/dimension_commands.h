// The dimension commands: DIMLINEAR, DIMROTATED, DIMALIGNED, DIMRADIUS, DIMDIAMETER,
// DIMANGULAR, DIMORDINATE, DIMBASELINE, DIMCONTINUE, DIMTEDIT and DIMSTYLE (-DIMSTYLE).
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerDimensionCommands(editor::Session& session);

void dimLinearCommand();
void dimRotatedCommand();
void dimAlignedCommand();
void dimRadiusCommand();
void dimDiameterCommand();
void dimAngularCommand();
void dimOrdinateCommand();
void dimBaselineCommand();
void dimContinueCommand();
void dimTeditCommand();
void dimStyleCommand();

}  // namespace host::commands
