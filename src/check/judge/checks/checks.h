// The checks, each a free function of the view that adds its findings and reads no other check's output;
// and the one table that lists them, in the order the report gives them, with a stable id and the
// condition under which each applies. Each finding has an id of its own, with a row in FindingIds
// (checks/finding_ids.cpp) and a row in the findings test; docs/DEVELOPING.md says how to add one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "check/judge/findings.h"
#include "check/judge/view.h"

using Findings = std::vector<Finding>;

struct CheckRow {
    const char* id;
    bool (*applies)(const SettingsView& v);
    void (*run)(const SettingsView& v, Findings& out);
};

extern const CheckRow Checks[];
extern const size_t CheckCount;

// What the rules over findings (the findings test, the judge's fuzz target) read of each finding's kind.
struct FindingId {
    const char* id;
    bool unread;            // it says the plugin reads 0 for its setting: the platform's reader took nothing
    bool everySettingZero;  // it says the plugin uses 0 for every setting: the reader took nothing at all
};
extern const FindingId FindingIds[];
extern const size_t FindingIdCount;
// The row of an id, or none.
const FindingId* FindingIdOf(const std::string& id);

// Placement and copies (checks/placement.cpp).
void CheckPluginPath(const SettingsView& v, Findings& out);
void CheckPluginCopies(const SettingsView& v, Findings& out);
void CheckSettingsPlace(const SettingsView& v, Findings& out);
void CheckGameCopies(const SettingsView& v, Findings& out);
void CheckVirtualStore(const SettingsView& v, Findings& out);
// The engine (checks/engine.cpp).
void CheckEngine(const SettingsView& v, Findings& out);
// The file and its sections (checks/file.cpp).
void CheckSettingsFile(const SettingsView& v, Findings& out);
void CheckSections(const SettingsView& v, Findings& out);
// Each setting: missing (checks/setting_missing.cpp), or its value (checks/setting_value.cpp); then its
// duplicates (checks/setting.cpp).
void CheckSetting(const SettingsView& v, int setting, Findings& out);
void CheckMissingSetting(const SettingsView& v, int setting, Findings& out);
void CheckWrittenSetting(const SettingsView& v, int setting, Findings& out);
// Key pairs, the Numpad keys and unknown keys (checks/keys.cpp).
void CheckKeyPairs(const SettingsView& v, Findings& out);
void CheckNumpadKeys(const SettingsView& v, Findings& out);
void CheckUnknownKeys(const SettingsView& v, Findings& out);
// The running programs (checks/running.cpp).
void CheckRunning(const SettingsView& v, Findings& out);
