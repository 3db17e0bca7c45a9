// What a check finds: how serious it is, what it says, and the edit that fixes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "check/words/message.h"

enum class Severity { Error, Warning, Note };

// An edit of the settings file that a finding's fix makes: the lines it removes (by number), the lines it
// puts in above a line (by the number that line has before the edit), and then the settings it writes into
// the first [main], in place of their line there or as new lines.
struct Fix {
    std::vector<int> removeLines;
    std::vector<std::pair<std::string, std::string>> write;  // key, value
    std::vector<std::pair<int, std::string>> insert = {};    // above line, text: "[main]" above line 2
};

struct Finding {
    const char* id;  // what it is, stable whatever its words: "setting.misspelt", "file.held-open"
    Severity severity;
    std::string subject;  // the setting it is about, or "file", "plugin", "engine"
    // What it says, as data: worded where it is printed. "{edit}" in it stands for the setting its fix
    // writes ("right=74"), and "{lines}" for the lines the fix removes, so the words and the fix cannot part.
    Message message;
    Fix fix;
    int line = 0;            // the line of the file it is about, where it is about one; else 0
    std::string check = "";  // the id of the check that made it (see check/judge/checks/checks.h)
};
