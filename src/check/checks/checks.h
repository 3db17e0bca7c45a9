// The checks, each a free function of the view that adds its findings and reads no other check's output;
// and the one table that lists them, in the order the report gives them, with a stable id and the
// condition under which each applies. Adding a finding: one function, one row here, one row in the tests.
#pragma once

#include <cstddef>
#include <vector>

#include "check/findings.h"
#include "check/view.h"

using Findings = std::vector<Finding>;

struct CheckRow {
    const char* id;
    bool (*applies)(const SettingsView& v);
    void (*run)(const SettingsView& v, Findings& out);
};

extern const CheckRow Checks[];
extern const size_t CheckCount;

// Placement and copies (checks/placement.cpp).
void CheckPluginPath(const SettingsView& v, Findings& out);
void CheckPluginCopies(const SettingsView& v, Findings& out);
void CheckSettingsPlace(const SettingsView& v, Findings& out);
void CheckVirtualStore(const SettingsView& v, Findings& out);
// The engine (checks/engine.cpp).
void CheckEngine(const SettingsView& v, Findings& out);
// The file and its sections (checks/file.cpp).
void CheckSettingsFile(const SettingsView& v, Findings& out);
void CheckSections(const SettingsView& v, Findings& out);
// Each setting: missing, or its value; then its duplicates (checks/setting.cpp).
void CheckSetting(const SettingsView& v, int setting, Findings& out);
// Key pairs and unknown keys (checks/keys.cpp).
void CheckKeyPairs(const SettingsView& v, Findings& out);
void CheckUnknownKeys(const SettingsView& v, Findings& out);
// The running programs (checks/running.cpp).
void CheckRunning(const SettingsView& v, Findings& out);
