// What the plugin will do with the settings in a folder, and why: the checker's analysis and its report.
// Plain code: the facts come from the platform side, the text goes to the console.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control/control_settings.h"

// The plugin's shipped file name; a user may rename it.
constexpr char PluginFileName[] = "velbrook.asi";

enum class PluginPath {
    Whole,      // the plugin gets its path whole and reads the settings beside it
    TooLong,    // 260 characters or more: the plugin gets a cut path and uses its defaults
    NotAnsi,    // a character the ANSI code page cannot write: the plugin sees '?' and uses its defaults
};

enum class SettingsFile { Present, Missing, Folder, Unreadable };

// What the platform side found; paths as the user knows them, in UTF-8.
struct FolderFacts {
    std::string folder;
    std::string pluginName = PluginFileName;
    bool pluginPresent = false;
    std::string pluginVersion;  // empty when it has none
    PluginPath pluginPath = PluginPath::Whole;
    size_t pluginPathLength = 0;  // in the ANSI code page
    SettingsFile settings = SettingsFile::Missing;
    std::string settingsError;
    unsigned long long settingsSize = 0;
    std::string settingsBytes;  // the start of the file, at most MaxTextLook bytes
    std::vector<std::string> lookAlikes;  // other files in the folder that look like the settings file
    bool engineAbove = false, engineHere = false;
    // What the platform's reader returned for each setting, through the plugin's own reading code.
    uint32_t values[ControlSettingCount] = {};
};

constexpr size_t MaxTextLook = 8u << 20;

enum class Severity { Error, Warning, Note };

struct Finding {
    Severity severity;
    std::string text;
};

struct SettingRow {
    std::string key;
    int line = 0;  // 0: not in [main]
    std::string written;
    uint8_t uses = 0;
    std::string keyName;
    std::string does;
};

struct Report {
    std::vector<std::pair<std::string, std::string>> header;  // label, text
    std::vector<SettingRow> rows;
    std::vector<Finding> findings;  // most serious first
    int exitStatus = 0;             // 0 nothing beyond notes, 1 warnings, 2 errors
};

Report Analyze(const FolderFacts& facts);

// The whole report, plain ASCII but for the folder's own name, at most 80 columns where words allow.
std::string FormatReport(const Report& report, const std::string& title);

// `lead` and then the words of `text`, wrapped to `width` columns; lines after the first start with
// `indent` blanks.
std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width = 80);

// The --codes table.
std::string FormatKeyCodes();
