#include "tools/drive/LevelCommands.h"

void addLevelCommands(Commands&, Driver&) {}
void untilReady(Driver&) { throw DriveError("no level runs"); }
engine::Json levelState() { return {}; }
