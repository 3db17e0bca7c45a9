#include "check/judge/checks/checks.h"

namespace {

bool Always(const SettingsView&)
{
    return true;
}

bool FileIsText(const SettingsView& v)
{
    return v.facts.settings == SettingsFile::Present && v.ini.encoding != TextEncoding::Binary;
}

// The settings are read from this file, and a plugin here or the file itself is there to be judged.
bool SettingsRead(const SettingsView& v)
{
    return SettingsApply(v) && (v.facts.pluginPresent || v.facts.settings == SettingsFile::Present);
}

bool HasVirtualStore(const SettingsView& v)
{
    return !v.facts.virtualStore.empty();
}

bool RunningLooked(const SettingsView& v)
{
    return v.facts.runningLooked;
}

template <int Setting>
void OneSetting(const SettingsView& v, Findings& out)
{
    CheckSetting(v, Setting, out);
}

}  // namespace

const CheckRow Checks[] = {
    {"plugin-path", Always, CheckPluginPath},
    {"plugin-copies", Always, CheckPluginCopies},
    {"game-copies", Always, CheckGameCopies},
    {"settings-place", Always, CheckSettingsPlace},
    {"virtual-store", HasVirtualStore, CheckVirtualStore},
    {"engine", Always, CheckEngine},
    {"settings-file", Always, CheckSettingsFile},
    {"sections", FileIsText, CheckSections},
    {"setting-right", SettingsRead, OneSetting<RightSetting>},
    {"setting-left", SettingsRead, OneSetting<LeftSetting>},
    {"setting-moveto", SettingsRead, OneSetting<MovetoSetting>},
    {"setting-sensitivity", SettingsRead, OneSetting<SensitivitySetting>},
    {"key-pairs", SettingsRead, CheckKeyPairs},
    {"numpad-keys", SettingsRead, CheckNumpadKeys},
    {"unknown-keys", SettingsRead, CheckUnknownKeys},
    {"running", RunningLooked, CheckRunning},
};

const size_t CheckCount = sizeof Checks / sizeof Checks[0];
