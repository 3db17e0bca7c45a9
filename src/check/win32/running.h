// The running programs that have a copy of the plugin loaded, read only: their module lists, program
// paths and start times.
#pragma once

#include <vector>

#include "check/report.h"

// Every running program with a copy of the plugin loaded, read-only; and those in this session that may
// not be looked into. A process that ended meanwhile, or one of the system's, is passed over.
std::vector<RunningProgram> RunningPrograms();
