// The settings file as the checks see it: built once from the facts, then only read.
#pragma once

#include <cstdint>
#include <vector>

#include "check/facts/facts.h"
#include "check/facts/ini_text.h"

struct SettingsView {
    const FolderFacts& facts;
    IniText ini = {};                                   // the text look at the file
    std::vector<int> mainSections = {};                 // indexes of the [main] sections; Windows reads only the first
    int entry[ControlSettingCount] = {-1, -1, -1, -1};  // each setting's first line in the first [main], by index
    std::vector<int> lines[ControlSettingCount] = {};   // each setting's lines in the first [main]
    uint8_t uses[ControlSettingCount] = {};             // what the plugin's own reading code took, narrowed
    bool numpadElsewhere = false;                       // some key setting uses the Numpad: a sign of Microsoft's list
    int explaining[ControlSettingCount] = {-1, -1, -1, -1};  // the entry that explains a setting [main] lacks
    // A key setting whose value names a key only in Microsoft's hexadecimal list ("64" is no key; 0x64 is
    // Numpad 4), and that key's group (KeyGroup); -1 and 0 where none does.
    int hexListSetting = -1;
    int hexListGroup = 0;
    // What each key setting's value names read as Microsoft's hexadecimal list writes codes ("27" is 0x27),
    // or -1: read once here, for every rule that asks.
    int hex[ControlSettingCount] = {-1, -1, -1, -1};
};

SettingsView MakeView(const FolderFacts& facts);

// The first line of a setting in the first [main], or none.
const IniEntry* EntryOf(const SettingsView& v, int setting);

bool InFirstMain(const SettingsView& v, const IniEntry& e);
bool InMain(const SettingsView& v, const IniEntry& e);

// A setting the file gives, or that the platform read: a code that two settings can share.
bool IsGiven(const SettingsView& v, int setting);

// The settings are read from this file: it is there, has a [main], and the plugin gets its own path whole.
bool SettingsApply(const SettingsView& v);

// A plugin here with no engine in this folder or above, and the zip's own files beside it, or in the
// Downloads folder, or no program near: the download, not a game's plugin folder.
bool LooksLikeTheDownload(const FolderFacts& facts);

// The setting an unknown key was most likely meant as ("rigth", "turnright", "Sensitivty"), or -1.
int MeantSetting(const std::string& key);

// The one line that explains a setting which the first [main] lacks and the reader did not take: its
// name under a later [main] or another section, else a misspelt name of it in the first [main]; or none.
// The setting's own finding names that line; no other finding does.
const IniEntry* ExplainingEntry(const SettingsView& v, int setting);
bool ExplainedBySetting(const SettingsView& v, const IniEntry& e);
