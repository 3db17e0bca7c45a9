// The report's "Running" section: which program has which copy loaded, and the settings beside it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "check/facts/facts.h"
#include "check/judge/report.h"

// The settings file that a loaded copy reads: the one beside it.
std::string SettingsBeside(const LoadedCopy& copy);

// Whether a loaded copy is the checked folder's: as the file system says (links, 8.3 names), or by path.
bool InCheckedFolder(const LoadedCopy& copy, const FolderFacts& facts);

// The section's lines, label and text.
std::vector<RunningLine> RunningLines(const FolderFacts& facts);
