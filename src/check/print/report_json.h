// The check as one JSON document (--json): the same facts, rows, findings and verdict as the printed report,
// keyed by names and ids that stay the same across releases and languages (docs/report.schema.json).
#pragma once

#include <string>
#include <vector>

#include "check/judge/report.h"

// One folder checked: its facts and their judgement.
struct CheckedFolder {
    FolderFacts facts;
    Report report;
};

// The version of the document's shape: 2 gives each finding its message, its values by name (args) and an
// edit that may put lines in (fix.insert); a document without the key is of version 1.
constexpr int JsonDocumentVersion = 2;

// The document for the folders checked, in order, and the exit status of the whole check.
std::string ReportJson(const std::vector<CheckedFolder>& checked, int exitStatus, const std::string& version);

// A text as a JSON string, quotes and all: UTF-8 kept, a broken sequence as U+FFFD, control characters escaped.
std::string JsonString(const std::string& text);
