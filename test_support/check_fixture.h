// What the checker's host tests share: a plugin folder's facts for a settings text, and ways to look at
// a report's findings.
#pragma once

#include <set>
#include <string>

#include "check/format.h"
#include "check/report.h"

// A file of the source tree, by its path from the project's root.
std::string ReadSource(const std::string& path);

// A plugin folder with the plugin, a complete engine two folders up, and this settings text, with the
// values the platform's reader takes from it (the reader model).
FolderFacts Facts(const std::string& ini);

// Settings with nothing to report.
extern const std::string Good;

// The findings, one a line: "E ...", "W ...", "N ...".
std::string Describe(const Report& r);

// Whether a finding of this severity says `part`.
bool Has(const Report& r, Severity severity, const std::string& part);

// The settings (or "file", "plugin", ...) that some ERROR is about.
std::set<std::string> ErrorSubjects(const Report& r);

// The exit status that a finding of this severity gives.
int StatusOf(Severity severity);
