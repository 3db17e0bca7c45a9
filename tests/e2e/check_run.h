// What the checker's Wine tests share: running it, reading its report's columns and fixes, making a fix on a
// settings text, the codes keys send, and a run in a real console.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "wine_run.h"

// The settings in the report's order.
extern const char* const Settings[4];

// The checker on these arguments, never waiting.
RunResult Check(const GameFolders& folders, std::vector<std::string> args);

// The "plugin uses" column of the checker's report, by setting.
std::map<std::string, int> CheckerUses(const std::string& report);

// The settings a report's fixes write, as printed: "Fix: write right=74", "Fix: add left=76 (L) ...",
// "Fix: rename rigth to right, keeping its value: right=74", each once; `label` is the word that starts a
// fix in the report's language.
std::vector<std::pair<std::string, int>> PrintedFixes(const std::string& report, const std::string& label = "Fix:");

// A settings text with key=value in the first section that the reader takes as [main] (the name up to
// the last ']', blanks aside), in place of the key's first line there or right after the [main] line.
std::string WithSetting(const std::string& text, const std::string& key, int value);

// The codes that some key sends, as the checker's --codes lists them.
const std::set<int>& KeyCodes(const GameFolders& folders);

struct TerminalRun {
    int exitCode;  // -1 when it was still running at the deadline, and was killed
    std::string screen;
};

// Runs Wine in a pseudo-terminal, as from a Unix terminal: Wine then gives the program a console on it.
// With `pressEnter`, Enter is typed once the prompt shows, and again until the program ends (Wine turns
// the terminal's line mode off only when the program starts to read). Killed at the deadline, always.
// `typing`: each text is typed once the screen shows its prompt, in turn, before any Enter.
TerminalRun RunInTerminal(const GameFolders& folders, const std::vector<std::string>& argv, bool pressEnter,
                          const std::vector<std::pair<std::string, std::string>>& typing = {});
