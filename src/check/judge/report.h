// What the plugin will do with the settings in a folder, and why: the checker's judgement of the facts.
// Plain code: the facts come from the platform side (check/win32/), the text goes to check/print/format.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "check/facts/facts.h"
#include "check/judge/findings.h"

struct SettingRow {
    std::string key;
    int line = 0;     // 0: not in [main]
    Message written;  // as the report quotes it, or "(not set)"
    uint8_t uses = 0;
    Message keyName;
    Message does;
};

// What the closing line says of the file, most serious first.
enum class Verdict {
    NoSettings,   // no settings file: no key does anything
    Elsewhere,    // no plugin here, but one in a folder below: that folder is the one to check
    InModFolder,  // no plugin here or below, but one in a mod manager's folder beside
    NotRead,      // no plugin here reads this file
    NotInAGame,   // no engine and no game near: this looks like the download
    Errors,       // the plugin will not do what the file seems to say
    Warnings,     // the plugin acts, but maybe not as meant
    AsWritten,    // the plugin will do what the file says
};

// A line of the running programs' section: a program's id (or nothing under it), the label of what the
// line gives ("started", "loaded", "reads", padded to one column; or nothing), and that.
struct RunningLine {
    std::string label;
    Message word;
    Message text;
};

struct Report {
    Message lead;  // what is checked, where it is not the folder given; printed first
    std::vector<std::pair<Message, Message>> header;  // label, text
    std::vector<SettingRow> rows;
    std::vector<RunningLine> running;  // the running programs' section
    std::vector<Finding> findings;     // most serious first
    Verdict verdict = Verdict::AsWritten;
    int exitStatus = 0;                           // 0 nothing beyond notes, 1 warnings, 2 errors
    bool pluginHere = false;                      // a copy of the plugin is in the checked folder
    TextEncoding encoding = TextEncoding::Empty;  // the settings file's, as the facts found it
};

Report Analyze(const FolderFacts& facts);

// Where the folder holds no copy of the plugin: the folders one level below it that hold one, else those
// two levels below, each once. The plugin reads the settings beside itself, so these are the folders to check.
std::vector<std::string> PluginFoldersBelow(const FolderFacts& facts);
