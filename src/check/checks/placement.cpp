/*
 * Reports where the plugin and its settings file lie on disk and what that does to the keys: a
 * path the plugin cannot use, extra or foreign copies, a settings file that is absent, misnamed or
 * in the wrong folder. The checks work from the FolderFacts already gathered in the view and
 * append findings to out, sharing no other state. Whether a plugin is present here splits the
 * cases: copies elsewhere in the game are reported only when it is, a mod manager's copies only
 * when it is not. One matcher finds misnamed files for both the plugin and its settings, and its
 * results carry what the rename advice needs.
 */
#include <algorithm>

#include "check/checks/checks.h"
#include "check/checks/common.h"
#include "check/paths.h"
#include "check/text.h"
#include "settings/file_name.h"

namespace {

// Names that a user may have meant as ours: "velbrook.ini.txt", "velbrook (1).ini", "velbrook.asi.dll".
struct LookAlike {
    // The file's name as found, and the name it should have had.
    std::string name, meant;
    // True for "velbrook.ini.txt", where a real ending follows the wanted name; RenameText then
    // explains how Explorer can hide it.
    bool extraEnding;
};

// Picks from names the files that may have been meant as target, comparing folded forms. A name
// equal to target would match as well, so names must hold only the other files of the folder.
// "velbrook.ini.txt" matches by its start and has an extra ending; "velbrook (1).ini" matches only
// by its .ini ending.
std::vector<LookAlike> LookAlikes(const std::vector<std::string>& names, const std::string& target)
{
    std::vector<LookAlike> found;
    const std::string wanted = FoldedPath(target);
    // The ending keeps its dot, and target must have one: without a dot, substr would get npos and
    // throw. The loose test on the ending below applies to .ini targets alone, so another .asi
    // file is not taken for a misnamed plugin. It counts on FoldedPath giving capitals.
    const std::string ending = wanted.substr(wanted.rfind('.'));
    for (const std::string& name : names) {
        std::string folded = FoldedPath(name);
        // Windows drops blanks and dots at the end of a name in ordinary paths, so they are taken
        // off before the comparison. The empty test keeps back() from being called on a name made
        // only of such characters.
        while (!folded.empty() && (folded.back() == ' ' || folded.back() == '.'))
            folded.pop_back();
        // The order matters: the exact name and the name plus an ending are tried before the loose
        // .ini test, so "velbrook.ini.ini" still gets extraEnding set. The size test in the last
        // branch leaves out a file named just ".ini".
        if (folded == wanted)
            found.push_back({name, target, false});  // only blanks or dots after the name
        else if (folded.rfind(wanted + ".", 0) == 0)
            found.push_back({name, target, true});
        else if (ending == ".INI" && folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".INI") == 0)
            found.push_back({name, target, false});
    }
    return found;
}

// The sentence and its fix for one look-alike, used for a misnamed plugin and a misnamed settings
// file alike, which is why the wanted name comes from the LookAlike and not from a constant.
std::string RenameText(const LookAlike& l)
{
    return "A file named \"" + Ascii(l.name, 40) + "\" is here. Fix: rename it to " + l.meant +
        (l.extraEnding ? " (Explorer hides a file's last ending: turn on File name extensions in its View menu "
                         "to see it)."
                       : ".");
}

// Writes the values as key=value parts in the order of ControlSettingKeys. The parameter is a
// reference to an array of exactly ControlSettingCount numbers, so an array of another size does
// not compile. The numbers appear as they were read, not cut to 8 bits: 330 stays 330.
std::string ValuesText(const uint32_t (&values)[ControlSettingCount])
{
    std::vector<std::string> parts;
    for (int s = 0; s < ControlSettingCount; ++s)
        parts.push_back(std::string(ControlSettingKeys[s]) + "=" + std::to_string(values[s]));
    return JoinList(parts);
}

}  // namespace

void CheckPluginPath(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    // The folder limit in the fix takes off one character for the terminating null and one for the
    // backslash before the file name. With a ModulePathSize of 260 and the 12 characters of
    // velbrook.asi, that leaves 246: 246 + 1 + 12 is the 259 named in the message.
    if (facts.pluginPath == PluginPath::TooLong)
        Add(out, "plugin.path-too-long", Severity::Error, "plugin",
            "The plugin's own path here is " + std::to_string(facts.pluginPathLength) +
                " characters long, and Windows gives a plugin at most 259: the plugin cannot find its folder and "
                "uses 0 for every setting, so no key does anything. Fix: move the game to a shorter folder (the "
                "plugin folder's path may have at most " +
                std::to_string(ModulePathSize - 1 - 1 - facts.pluginName.size()) + " characters).");
    if (facts.pluginPath == PluginPath::NotAnsi)
        Add(out, "plugin.path-not-ansi", Severity::Error, "plugin",
            "This folder's path has characters that the system's ANSI code page cannot write: the plugin sees "
            "them as '?', cannot find " +
                std::string(SettingsFileName) +
                " and uses 0 for every setting, so no key does anything. Fix: use folder names with only "
                "characters of the system's language, or move the game.");
}

void CheckPluginCopies(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    // This test stands before the return below, because several copies matter whether or not one
    // of them counts as the plugin here.
    if (facts.copies.size() > 1) {
        std::vector<std::string> names;
        for (const PluginCopy& c : facts.copies)
            names.push_back(Ascii(c.name, 40));
        Add(out, "plugin.copies", Severity::Warning, "plugin",
            std::to_string(facts.copies.size()) + " copies of the plugin are in this folder: " + JoinList(names) +
                ". An engine that loads every .asi file runs each copy, so each key acts once per copy. Fix: keep "
                "one of them, and move the others out of this folder.");
    }
    // What follows explains why no plugin was found, so it has nothing to say once there is one.
    if (facts.pluginPresent)
        return;
    if (!facts.foreignPlugin.empty()) {
        // Copies can exist here although the plugin does not count as present, so the message
        // names them, or says that there are none.
        std::vector<std::string> ours;
        for (const PluginCopy& c : facts.copies)
            ours.push_back(Ascii(c.name, 40));
        Add(out, "plugin.foreign", Severity::Error, "plugin",
            "\"" + Ascii(facts.foreignPlugin, 40) +
                "\" is not velbrook: neither its version information nor its name says so, so it is another plugin, "
                "and it does not read velbrook.ini." +
                (ours.empty() ? " No copy of velbrook is in this folder."
                              : " The copies of velbrook in this folder: " + JoinList(ours) + ".") +
                " Fix: check velbrook.asi, or the folder it is in.");
    }
    // This runs after a foreign plugin was reported too, so both findings can appear together.
    // Each look-alike gets a finding of its own, unlike the settings file's look-alikes, which
    // share one text when that file is missing.
    for (const LookAlike& l : LookAlikes(facts.otherFiles, PluginFileName))
        Add(out, "plugin.not-asi", Severity::Error, "plugin",
            "The engine loads only files that end in .asi, so it does not load \"" + Ascii(l.name, 40) + "\". " +
                RenameText(l));
}

void CheckGameCopies(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    // Without a plugin in this folder there is nothing for the other copies to clash with;
    // CheckSettingsPlace then says where the plugin is.
    if (!facts.pluginPresent || facts.gameCopies.empty())
        return;
    std::vector<std::string> copies;
    // A copy without a settings file is still listed, because it runs with every setting 0.
    for (const GameCopy& c : facts.gameCopies)
        copies.push_back(c.settingsPresent ? WholePath(c.path) + " (" + ValuesText(c.values) + ")"
                                           : WholePath(c.path) + " (no " + SettingsFileName +
                                                 " beside it: every setting 0)");
    // With more than one copy the list is joined by semicolons, since each item can hold a list of
    // values of its own.
    if (copies.size() == 1)
        Add(out, "plugin.copy-in-another-folder", Severity::Warning, "plugin",
            "This game has another copy of the plugin, in another of its folders: " + copies[0] +
                ". The engine may load both, and then both sets of keys act. Fix: remove the copy that is not "
                "meant.");
    else
        Add(out, "plugin.copy-in-another-folder", Severity::Warning, "plugin",
            "This game has " + std::to_string(copies.size()) +
                " other copies of the plugin, in other folders of its own: " + JoinList(copies, "; ") +
                ". The engine may load each of them, and then each set of keys acts. Fix: remove the copies that "
                "are not meant.");
}

namespace {

// A mod manager's copy, beside the folder checked: what it means that it is there and not here.
void CheckModCopies(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    // Needs at least one entry in modCopies; CheckSettingsPlace calls this only after testing
    // that. Where there are several, the message gives the count but takes the path, the values
    // and the suggested folder from this first one.
    const GameCopy& first = facts.modCopies[0];
    const std::string keys = first.settingsPresent
        ? ValuesText(first.values)
        : "no " + std::string(SettingsFileName) + " beside it: every setting 0";
    const std::string folder = FolderOf(first.path);
    if (facts.modCopies.size() == 1)
        Add(out, "file.plugin-in-a-mod-folder", Severity::Warning, "file",
            "The plugin is not in this folder or a folder below it, but in a mod manager's folder: " +
                WholePath(first.path) + " (" + keys +
                "). A manager that shows its mods to the game through a virtual folder loads that copy only when "
                "the game is started from the manager. Fix: check that folder (velbrook-check \"" +
                WholePath(folder) + "\"), or run velbrook-check from the manager as one of its programs.");
    else
        Add(out, "file.plugin-in-a-mod-folder", Severity::Warning, "file",
            "The plugin is not in this folder or a folder below it, but in " + std::to_string(facts.modCopies.size()) +
                " mod folders of a mod manager, the first " + WholePath(first.path) + " (" + keys +
                "). A manager that shows its mods to the game through a virtual folder loads them only when the "
                "game is started from the manager. Fix: check the mod's folder (velbrook-check \"" +
                WholePath(folder) + "\"), or run velbrook-check from the manager as one of its programs.");
}

}  // namespace

// Compares where the plugin is with where its settings file is. Without a plugin here, the first
// match wins: a copy in a folder below, then a mod manager's copy, then what can be said from the
// settings file alone. With a plugin here, it either notes look-alikes beside a good file or
// builds one finding for a missing one.
void CheckSettingsPlace(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    const std::string name = SettingsFileName;
    const bool present = facts.settings == SettingsFile::Present;
    if (!facts.pluginPresent) {
        if (!facts.copiesBelow.empty()) {
            const std::string& below = facts.copiesBelow[0].name;
            // Cuts the file name off to get the folder: "plugins\velbrook.asi" gives "plugins". A
            // settings file in the folder checked makes this an error, since it is in the wrong
            // place; without one it is only a pointer to the other folder.
            const std::string folder = below.substr(0, below.find_last_of('\\'));
            Add(out, present ? "file.plugin-below" : "file.plugin-below-no-settings",
                present ? Severity::Error : Severity::Note, "file",
                "The plugin is not in this folder but in " + WholePath(below) +
                    (present ? ", so no plugin reads this " + name + ": the plugin reads only the " + name +
                             " beside itself. Fix: move this " + name + " into " + WholePath(folder) +
                             ", and check that folder."
                             : ": check that folder."));
        } else if (!facts.modCopies.empty()) {
            CheckModCopies(v, out);
        } else if (present) {
            Add(out, "file.no-plugin-near", Severity::Warning, "file",
                "No copy of the plugin is in this folder or a folder below it, so nothing reads this " + name +
                    " here; the values shown are what a plugin in this folder would use. Fix: put " + name +
                    " beside velbrook.asi in the folder from which the engine loads its .asi plugins (the one "
                    "that holds its other plugins), and check that folder.");
        } else if (facts.settings == SettingsFile::Missing) {
            // The state is tested by name, so a settings file that is neither Present nor Missing
            // gets no finding here.
            Add(out, "file.nothing-here", Severity::Warning, "file",
                "Neither the plugin nor " + name +
                    " is in this folder. Fix: check the folder from which the engine "
                    "loads its .asi plugins (the one that holds its other plugins).");
        }
        // Everything below speaks of the plugin in this folder and uses its name, so it must not
        // run without one.
        return;
    }
    // The right file exists and is the one read, so look-alikes are only a note, without advice to
    // rename them over it.
    if (facts.settings == SettingsFile::Present)
        for (const LookAlike& l : LookAlikes(facts.otherFiles, name))
            Add(out, "file.look-alike-beside", Severity::Note, "file",
                "A file named \"" + Ascii(l.name, 40) + "\" is here too: the plugin reads only " + name + ".");
    if (facts.settings != SettingsFile::Missing)
        return;

    std::string text = "There is no " + name + " beside " + facts.pluginName +
        ": the plugin uses 0 for every setting, so no key does anything.";
    const std::vector<LookAlike> lookAlikes = LookAlikes(facts.otherFiles, name);
    // Each look-alike adds its own rename fix. The branches below all need an empty list, so the
    // text never also sends the user to another source for the file.
    for (const LookAlike& l : lookAlikes)
        text += " " + RenameText(l);
    // Sources are tried from the likeliest to hold the user's own keys to the least: a settings
    // file in a folder above, then the backup, and last the one from the download, which has none
    // of the user's changes.
    if (lookAlikes.empty() && !facts.settingsAbove.empty())
        text += " A " + name + " is in " + WholePath(facts.settingsAbove[0]) +
            ", where the plugin does not look: it reads only the file beside itself. Fix: move it into this "
            "folder.";
    else if (lookAlikes.empty() && facts.backupPresent)
        text += " " + name + ".bak, the old file that velbrook-check --set-keys kept, is here. Fix: rename it to " +
            name + " to put it back, or run velbrook-check --set-keys to set the keys.";
    else if (lookAlikes.empty())
        text += " Fix: put " + name + " from the download in this folder.";
    Add(out, "file.missing", Severity::Error, "file", text);
}

// Adds exactly one finding, in one of three wordings: the folder has no file of its own, both
// files give the same values, or they differ. It does not test whether there is a VirtualStore
// copy, so call it only when facts.virtualStore names one. The comparison is of the values read
// and not of the text, so files that differ only in their comments count as the same.
void CheckVirtualStore(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    const std::string here = WholePath(facts.folder + "\\" + SettingsFileName);
    const std::string copy = WholePath(facts.virtualStore);
    const std::string fix = " Fix: delete the copy in the VirtualStore, or make both files the same (velbrook-check "
                            "--set-keys sets the copy).";
    // The rows and findings are the copy's; this says what the folder's own file would give instead.
    if (facts.folderSettings != SettingsFile::Present)
        Add(out, "file.virtual-store", Severity::Warning, "file",
            "Windows keeps a copy of " + std::string(SettingsFileName) + " for this folder in " + copy + " (" +
                ValuesText(facts.values) + "), and gives that copy to a game run without administrator rights, so "
                "this report is about the copy; " + here +
                " itself is not there, so a game run as administrator uses 0 for every setting." + fix);
    else if (std::equal(std::begin(facts.values), std::end(facts.values), std::begin(facts.folderValues)))
        Add(out, "file.virtual-store", Severity::Warning, "file",
            "Windows keeps a copy of " + std::string(SettingsFileName) + " for this folder in " + copy + " (" +
                ValuesText(facts.values) + "), and gives that copy, not " + here +
                ", to a game run without administrator rights; the two read the same now, but a change to this "
                "folder's file is not seen by such a game." + fix);
    else
        Add(out, "file.virtual-store", Severity::Warning, "file",
            "Windows keeps a copy of " + std::string(SettingsFileName) + " for this folder in " + copy + " (" +
                ValuesText(facts.values) + "), and gives that copy, not " + here + " (" +
                ValuesText(facts.folderValues) +
                "), to a game run without administrator rights, so such a game uses the copy's keys: this report "
                "is about the copy." + fix);
}
