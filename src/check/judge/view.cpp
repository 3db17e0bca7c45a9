/*
 * MakeView joins the values the plugin's reader took with a parse of the file's text, and the
 * other functions answer from that view. Entries are kept as indexes into the view's own parsed
 * list, with -1 for none. The view refers to the facts without copying them, so they must outlive
 * it.
 */
#include "check/judge/view.h"

#include <algorithm>

#include "check/judge/key_predicates.h"
#include "check/judge/key_reading.h"
#include "check/words/key_names.h"
#include "check/words/text.h"

SettingsView MakeView(const FolderFacts& facts)
{
    SettingsView v{facts};
    for (int s = 0; s < ControlSettingCount; ++s)
        v.uses[s] = NarrowSetting(facts.values[s]);
    for (int s = 0; s < SensitivitySetting; ++s)
        v.numpadElsewhere |= IsNumLockKey(v.uses[s]);
    // Without a readable file the indexes stay -1, but the values and the Numpad sign above are
    // already set.
    if (facts.settings != SettingsFile::Present)
        return v;
    v.ini = ReadIniText(facts.settingsBytes, facts.settingsAnsi, facts.settingsEncoding);
    for (size_t i = 0; i < v.ini.sections.size(); ++i)
        if (SameIniName(v.ini.sections[i].name, ControlSection))
            v.mainSections.push_back(static_cast<int>(i));
    for (size_t i = 0; i < v.ini.entries.size(); ++i) {
        const IniEntry& e = v.ini.entries[i];
        // Relies on the loop above having found the sections.
        if (!InFirstMain(v, e))
            continue;
        for (int s = 0; s < ControlSettingCount; ++s) {
            if (SameIniName(e.key, ControlSettingKeys[s])) {
                if (v.entry[s] < 0)
                    v.entry[s] = static_cast<int>(i);
                v.lines[s].push_back(e.line);
            }
        }
    }
    for (int s = 0; s < SensitivitySetting; ++s)
        v.hex[s] = v.entry[s] < 0 ? -1 : HexReading(v.ini.entries[static_cast<size_t>(v.entry[s])].value);
    for (int s = 0; s < SensitivitySetting && v.hexListSetting < 0; ++s) {
        const int hex = v.hex[s];
        // Testing hex > 0 first keeps -1 from being cast to a byte, where it would become 255. The
        // loop stops at the first setting that fits.
        if (hex > 0 && KeyName(v.uses[s]) == nullptr && KeyName(static_cast<uint8_t>(hex)) != nullptr &&
            KeyGroup(hex) != 0) {
            v.hexListSetting = s;
            v.hexListGroup = KeyGroup(hex);
        }
    }
    for (int s = 0; s < ControlSettingCount; ++s) {
        if (v.entry[s] >= 0 || facts.values[s] != 0)
            continue;
        // Two passes, so that the right name in another section wins over a misspelt one in the
        // first [main], wherever each stands in the file.
        const auto& entries = v.ini.entries;
        for (size_t i = 0; i < entries.size() && v.explaining[s] < 0; ++i)
            if (!InFirstMain(v, entries[i]) && SameIniName(entries[i].key, ControlSettingKeys[s]))
                v.explaining[s] = static_cast<int>(i);
        for (size_t i = 0; i < entries.size() && v.explaining[s] < 0; ++i)
            if (InFirstMain(v, entries[i]) && entries[i].assigned && MeantSetting(entries[i].key) == s)
                v.explaining[s] = static_cast<int>(i);
    }
    return v;
}

const IniEntry* EntryOf(const SettingsView& v, int setting)
{
    return v.entry[setting] < 0 ? nullptr : &v.ini.entries[static_cast<size_t>(v.entry[setting])];
}

bool InFirstMain(const SettingsView& v, const IniEntry& e)
{
    // With no [main] the answer is false for every entry, and the index 0 is not touched.
    return !v.mainSections.empty() && e.section == v.mainSections[0];
}

bool InMain(const SettingsView& v, const IniEntry& e)
{
    return std::find(v.mainSections.begin(), v.mainSections.end(), e.section) != v.mainSections.end();
}

bool IsGiven(const SettingsView& v, int setting)
{
    // A line counts even when its value reads as 0, and a non-zero value counts even when no line
    // was found.
    return EntryOf(v, setting) != nullptr || v.facts.values[setting] != 0;
}

bool SettingsApply(const SettingsView& v)
{
    return v.facts.settings == SettingsFile::Present && !v.mainSections.empty() &&
        v.facts.pluginPath == PluginPath::Whole;
}

bool LooksLikeTheDownload(const FolderFacts& facts)
{
    // The zip's own files, or the Downloads folder, tell it whatever lies above; else no game near. A mod
    // manager's mod is none of these, even unpacked from the zip: the manager shows it to the game.
    return facts.pluginPresent && facts.engines.empty() && !facts.inModFolder &&
        (facts.packageHere || facts.inDownloads || !facts.gameNear);
}

int MeantSetting(const std::string& key)
{
    if (key.size() > 40)
        return -1;
    const std::string folded = FoldedName(key);
    // Settings are tried in order and the first match is returned, even where a later name is
    // closer.
    for (int s = 0; s < ControlSettingCount; ++s)
        if (EditDistance(folded, ControlSettingKeys[s]) <= 2 || folded.find(ControlSettingKeys[s]) != std::string::npos)
            return s;
    return -1;
}

const IniEntry* ExplainingEntry(const SettingsView& v, int setting)
{
    return v.explaining[setting] < 0 ? nullptr : &v.ini.entries[static_cast<size_t>(v.explaining[setting])];
}

bool ExplainedBySetting(const SettingsView& v, const IniEntry& e)
{
    const int meant = MeantSetting(e.key);
    // Compares addresses, not contents: the entry must be a reference into this view's own list,
    // as a copy of it would give false.
    return meant >= 0 && ExplainingEntry(v, meant) == &e;
}
