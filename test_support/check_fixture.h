// What the checker's host tests share: a plugin folder's facts for a settings text, and ways to look at
// a report's findings.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "check/judge/report.h"

// A message as the tests read it: worded in the language in use.
bool operator==(const Message& m, const std::string& text);
inline bool operator==(const Message& m, const char* text)
{
    return m == std::string(text);
}
std::ostream& operator<<(std::ostream& out, const Message& m);

// A file of the source tree, by its path from the project's root.
std::string ReadSource(const std::string& path);

// How one entry of a po/LANG.po stands, keyed as the compiled catalogue keys it ("context\4msgid", or
// the msgid): translated, marked by a translator as the same as the English ("# same in this language"),
// or still to translate (untranslated, fuzzy, or a copy of the English with no such mark).
enum class EntryState { Translated, Same, Pending };
std::map<std::string, EntryState> CatalogueEntries(const std::string& code);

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
