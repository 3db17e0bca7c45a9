// What a check finds: how serious it is, what it says, and the edit that fixes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class Severity { Error, Warning, Note };

// An edit of the settings file that a finding's fix makes: the lines it removes (by number), and the
// settings it writes into the first [main], in place of their line there or as new lines.
struct Fix {
    std::vector<int> removeLines;
    std::vector<std::pair<std::string, std::string>> write;  // key, value
};

struct Finding {
    Severity severity;
    std::string subject;  // the setting it is about, or "file", "plugin", "engine"
    std::string text;
    Fix fix;
    bool aboutEffect = true;  // whether it changes what a key does
    std::string check = "";   // the id of the check that made it (see check/checks/checks.h)
};
