// The findings table: each finding on its smallest file, as rows by area (the settings' rules, the keys,
// where the files are, the engine, the settings file, the running programs), one file an area.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "check/judge/checks/checks.h"
#include "check/words/key_labels.h"
#include "check_fixture.h"
#include "engine/engine.h"

struct FindingCase {
    const char* name;
    const char* check;    // the id of the check that says it (see check/judge/checks/table.cpp); empty: no finding
    const char* finding;  // the id of the finding it shows (see check/judge/checks/finding_ids.cpp); empty: none
    std::string ini;
    std::function<void(FolderFacts&)> change = {};  // on top of Facts(ini), or empty
    Severity severity = Severity::Note;
    std::string says = "";
    std::string never = "";  // a text that no finding may hold
    int status = -1;         // the exit status, where a more serious finding comes with it
};

// A row by its name, in a failing test's parameter.
inline void PrintTo(const FindingCase& c, std::ostream* os)
{
    *os << c.name;
}

// No copy of the plugin in the folder.
inline void WithoutPlugin(FolderFacts& f)
{
    f.pluginPresent = false;
    f.copies.clear();
}

inline const std::string LeftAndMove = "left=65\r\nmoveto=77\r\n";
inline const std::string Three = "right=68\r\n" + LeftAndMove;

inline std::string WithRight(const std::string& right)
{
    return "[main]\r\nright=" + right + "\r\n" + LeftAndMove + "sensitivity=2\r\n";
}

inline std::string WithSensitivity(const std::string& sensitivity)
{
    return "[main]\r\n" + Three + "sensitivity=" + sensitivity + "\r\n";
}

// The settings file in this state.
inline std::function<void(FolderFacts&)> SettingsFileIs(SettingsFile state)
{
    return [state](FolderFacts& f) { f.settings = state; };
}

// No settings file, and these other files named velbrook* beside the plugin.
inline std::function<void(FolderFacts&)> MissingWith(std::vector<std::string> others)
{
    return [others](FolderFacts& f) {
        f.settings = SettingsFile::Missing;
        f.otherFiles = others;
    };
}

// The engine of this kind, with these exports, this many folders up.
inline std::function<void(FolderFacts&)> EngineIs(ImageKind kind, std::vector<std::string> exports, int up)
{
    return [=](FolderFacts& f) {
        f.engines[0].image = {kind, exports};
        f.engines[0].levelsUp = up;
    };
}

// A running game, pid 7, with these copies loaded, or one that may not be looked into.
inline std::function<void(FolderFacts&)> GameRunning(std::vector<LoadedCopy> copies, bool denied = false)
{
    return [=](FolderFacts& f) {
        f.runningLooked = true;
        RunningProgram p;
        p.pid = 7;
        p.program = denied ? "game.exe" : "C:\\Games\\Example\\game.exe";
        p.copies = copies;
        p.accessDenied = denied;
        f.running = {p};
    };
}

// The plugin checked, by its full path.
inline std::string Here()
{
    return Facts(Good).folder + "\\velbrook.asi";
}

// A German keyboard as Windows under Wine gives it: 186 is Ö; `typed` is what types the value written.
inline std::function<void(FolderFacts&)> German(std::string value, int typed)
{
    return [=](FolderFacts& f) {
        f.keyLabels.assign(256, {});
        f.keyLabels[186] = {"\xC3\x96"};
        f.typedKeys = {{value, typed, ""}};
    };
}

// The engine's entry points but dyn_cast; and all but the last.
inline std::vector<std::string> NineEntryPoints()
{
    std::vector<std::string> nine(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames));
    std::erase(nine, "dyn_cast");
    return nine;
}

inline std::vector<std::string> AllButTheLastEntryPoint()
{
    return std::vector<std::string>(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames) - 1);
}

// The rows of each area, in the order the table has them.
std::vector<FindingCase> SettingRows();
std::vector<FindingCase> KeyRows();
std::vector<FindingCase> PlacementRows();
std::vector<FindingCase> EngineRows();
std::vector<FindingCase> FileRows();
std::vector<FindingCase> RunningRows();
