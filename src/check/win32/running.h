// The running programs that have a copy of the plugin loaded, read only: their module lists, program
// paths and start times.
#pragma once

#include <string>
#include <vector>

#include "check/judge/report.h"

// Every running program with a copy of the plugin loaded, read-only; and those in this session that may
// not be looked into. A process that ended meanwhile, or one of the system's, is passed over. A copy in
// `checkedFolder` is known by the file system's identity of its folder, not by its path's text.
std::vector<RunningProgram> RunningPrograms(const std::wstring& checkedFolder);

// What the check and --set-keys end with: the running programs looked at, the facts judged, the report
// printed. The judgement is returned for the exit status and what follows.
Report ReportWithRunningPrograms(FolderFacts& facts, const std::wstring& checkedFolder, const std::string& title);
