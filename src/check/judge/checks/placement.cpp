#include <algorithm>

#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/words/text.h"
#include "settings/file_name.h"

namespace {

// Names that a user may have meant as ours: "velbrook.ini.txt", "velbrook (1).ini", "velbrook.asi.dll".
struct LookAlike {
    std::string name, meant;
    bool extraEnding;
};

std::vector<LookAlike> LookAlikes(const std::vector<std::string>& names, const std::string& target)
{
    std::vector<LookAlike> found;
    const std::string wanted = FoldedPath(target);
    const std::string ending = wanted.substr(wanted.rfind('.'));
    for (const std::string& name : names) {
        std::string folded = FoldedPath(name);
        while (!folded.empty() && (folded.back() == ' ' || folded.back() == '.'))
            folded.pop_back();
        if (folded == wanted)
            found.push_back({name, target, false});  // only blanks or dots after the name
        else if (folded.rfind(wanted + ".", 0) == 0)
            found.push_back({name, target, true});
        else if (ending == ".INI" && folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".INI") == 0)
            found.push_back({name, target, false});
    }
    return found;
}

Message RenameText(const LookAlike& l)
{
    const MessageArgs args = {{"file", Ascii(l.name, 40)}, {"name", l.meant}};
    return Sentences({Msg("A file named \"{file}\" is here.", args),
                      l.extraEnding ? Msg("Fix: rename it to {name} (Explorer hides a file's last ending: turn on File "
                                          "name extensions in its View menu to see it).",
                                          args)
                                    : Msg("Fix: rename it to {name}.", args)});
}

std::string ValuesText(const uint32_t (&values)[ControlSettingCount])
{
    std::vector<std::string> parts;
    for (int s = 0; s < ControlSettingCount; ++s)
        parts.push_back(std::string(ControlSettingKeys[s]) + "=" + std::to_string(values[s]));
    return JoinList(parts);
}

// A copy's settings as the plugin beside them reads them.
Message CopyKeys(const GameCopy& c)
{
    return c.settingsPresent ? Message(ValuesText(c.values)) : Msg("no velbrook.ini beside it: every setting 0");
}

}  // namespace

void CheckPluginPath(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    if (facts.pluginPath == PluginPath::TooLong)
        Add(out, "plugin.path-too-long", Severity::Error, "plugin",
            Sentences({MsgIn("plugin.path-too-long",
                             "The plugin's own path here is too long (its length in characters is {length}, and "
                             "Windows gives a plugin at most 259): the plugin cannot find its folder and uses 0 for "
                             "every setting, so no key does "
                             "anything.",
                             {{"length", facts.pluginPathLength}}),
                       Msg("Fix: move the game to a shorter folder (the longest path the plugin folder may have, in "
                           "characters: {most}).",
                           {{"most", ModulePathSize - 1 - 1 - facts.pluginName.size()}})}));
    if (facts.pluginPath == PluginPath::NotAnsi)
        Add(out, "plugin.path-not-ansi", Severity::Error, "plugin",
            Sentences({MsgIn("plugin.path-not-ansi",
                             "This folder's path has characters that the system's ANSI code page cannot write: the "
                             "plugin sees them as '?', cannot find velbrook.ini and uses 0 for every setting, so no "
                             "key does anything."),
                       Msg("Fix: use folder names with only characters of the system's language, or move the game.")}));
}

void CheckPluginCopies(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    if (facts.copies.size() > 1) {
        std::vector<std::string> names;
        for (const PluginCopy& c : facts.copies)
            names.push_back(Ascii(c.name, 40));
        Add(out, "plugin.copies", Severity::Warning, "plugin",
            Sentences({MsgIn("plugin.copies",
                             "{count} copies of the plugin are in this folder: {names}. An engine that loads every "
                             ".asi file runs each copy, so each key acts once per copy.",
                             {{"count", facts.copies.size()}, {"names", JoinList(names)}}),
                       Msg("Fix: keep one of them, and move the others out of this folder.")}));
    }
    if (facts.pluginPresent)
        return;
    if (!facts.foreignPlugin.empty()) {
        std::vector<std::string> ours;
        for (const PluginCopy& c : facts.copies)
            ours.push_back(Ascii(c.name, 40));
        Add(out, "plugin.foreign", Severity::Error, "plugin",
            Sentences({MsgIn("plugin.foreign",
                             "\"{file}\" is not velbrook: neither its version information nor its name says so, so it "
                             "is another plugin, and it does not read velbrook.ini.",
                             {{"file", Ascii(facts.foreignPlugin, 40)}}),
                       ours.empty()
                           ? Msg("No copy of velbrook is in this folder.")
                           : Msg("The copies of velbrook in this folder: {names}.", {{"names", JoinList(ours)}}),
                       Msg("Fix: check velbrook.asi, or the folder it is in.")}));
    }
    for (const LookAlike& l : LookAlikes(facts.otherFiles, PluginFileName))
        Add(out, "plugin.not-asi", Severity::Error, "plugin",
            Sentences({MsgIn("plugin.not-asi",
                             "The engine loads only files that end in .asi, so it does not load \"{file}\".",
                             {{"file", Ascii(l.name, 40)}}),
                       RenameText(l)}));
}

void CheckGameCopies(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    if (!facts.pluginPresent || facts.gameCopies.empty())
        return;
    std::vector<Message> copies;
    for (const GameCopy& c : facts.gameCopies)
        copies.push_back(Msg("{path} ({keys})", {{"path", WholePath(c.path)}, {"keys", CopyKeys(c)}}));
    if (copies.size() == 1)
        Add(out, "plugin.copy-in-another-folder", Severity::Warning, "plugin",
            Sentences({MsgIn("plugin.copy-in-another-folder",
                             "This game has another copy of the plugin, in another of its folders: {copy}. The engine "
                             "may load both, and then both sets of keys act.",
                             {{"copy", copies[0]}}),
                       Msg("Fix: remove the copy that is not meant.")}));
    else
        Add(out, "plugin.copy-in-another-folder", Severity::Warning, "plugin",
            Sentences({MsgIn("plugin.copy-in-another-folder",
                             "This game has {count} other copies of the plugin, in other folders of its own: {copies}. "
                             "The engine may load each of them, and then each set of keys acts.",
                             {{"count", copies.size()}, {"copies", JoinedList(copies, "; ")}}),
                       Msg("Fix: remove the copies that are not meant.")}));
}

namespace {

// A mod manager's copy, beside the folder checked: what it means that it is there and not here.
void CheckModCopies(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    const GameCopy& first = facts.modCopies[0];
    const Message keys = CopyKeys(first);
    const std::string folder = FolderOf(first.path);
    if (facts.modCopies.size() == 1)
        Add(out, "file.plugin-in-a-mod-folder", Severity::Warning, "file",
            Sentences({MsgIn("file.plugin-in-a-mod-folder",
                             "The plugin is not in this folder or a folder below it, but in a mod manager's folder: "
                             "{path} ({keys}). A manager that shows its mods to the game through a virtual folder "
                             "loads that copy only when the game is started from the manager.",
                             {{"path", WholePath(first.path)}, {"keys", keys}}),
                       Msg("Fix: check that folder (velbrook-check \"{folder}\"), or run velbrook-check from the "
                           "manager as one of its programs.",
                           {{"folder", WholePath(folder)}})}));
    else
        Add(out, "file.plugin-in-a-mod-folder", Severity::Warning, "file",
            Sentences({MsgIn("file.plugin-in-a-mod-folder",
                             "The plugin is not in this folder or a folder below it, but in {count} mod folders of a "
                             "mod manager, the first {path} ({keys}). A manager that shows its mods to the game "
                             "through a virtual folder loads them only when the game is started from the manager.",
                             {{"count", facts.modCopies.size()}, {"path", WholePath(first.path)}, {"keys", keys}}),
                       Msg("Fix: check the mod's folder (velbrook-check \"{folder}\"), or run velbrook-check from the "
                           "manager as one of its programs.",
                           {{"folder", WholePath(folder)}})}));
}

}  // namespace

void CheckSettingsPlace(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    const std::string name = SettingsFileName;
    const bool present = facts.settings == SettingsFile::Present;
    if (!facts.pluginPresent) {
        if (!facts.copiesBelow.empty()) {
            const std::string& below = facts.copiesBelow[0].name;
            const std::string folder = below.substr(0, below.find_last_of('\\'));
            Add(out, present ? "file.plugin-below" : "file.plugin-below-no-settings",
                present ? Severity::Error : Severity::Note, "file",
                present ? Sentences({MsgIn("file.plugin-below",
                                           "The plugin is not in this folder but in {path}, so no plugin reads this "
                                           "velbrook.ini: the plugin reads only the velbrook.ini beside itself.",
                                           {{"path", WholePath(below)}}),
                                     Msg("Fix: move this velbrook.ini into {folder}, and check that folder.",
                                         {{"folder", WholePath(folder)}})})
                        : MsgIn("file.plugin-below-no-settings",
                                "The plugin is not in this folder but in {path}: check that folder.",
                                {{"path", WholePath(below)}}));
        } else if (!facts.modCopies.empty()) {
            CheckModCopies(v, out);
        } else if (present) {
            Add(out, "file.no-plugin-near", Severity::Warning, "file",
                Sentences({MsgIn("file.no-plugin-near",
                                 "No copy of the plugin is in this folder or a folder below it, so nothing reads this "
                                 "velbrook.ini here; the values shown are what a plugin in this folder would use."),
                           Msg("Fix: put velbrook.ini beside velbrook.asi in the folder from which the engine loads "
                               "its .asi plugins (the one that holds its other plugins), and check that folder.")}));
        } else if (facts.settings == SettingsFile::Missing) {
            Add(out, "file.nothing-here", Severity::Warning, "file",
                Sentences({MsgIn("file.nothing-here", "Neither the plugin nor velbrook.ini is in this folder."),
                           Msg("Fix: check the folder from which the engine loads its .asi plugins (the one that "
                               "holds its other plugins).")}));
        }
        return;
    }
    if (facts.settings == SettingsFile::Present)
        for (const LookAlike& l : LookAlikes(facts.otherFiles, name))
            Add(out, "file.look-alike-beside", Severity::Note, "file",
                MsgIn("file.look-alike-beside",
                      "A file named \"{file}\" is here too: the plugin reads only velbrook.ini.",
                      {{"file", Ascii(l.name, 40)}}));
    if (facts.settings != SettingsFile::Missing)
        return;

    Message text = MsgIn("file.missing",
                         "There is no velbrook.ini beside {plugin}: the plugin uses 0 for every setting, so no key "
                         "does anything.",
                         {{"plugin", facts.pluginName}});
    const std::vector<LookAlike> lookAlikes = LookAlikes(facts.otherFiles, name);
    for (const LookAlike& l : lookAlikes)
        text = Sentences({text, RenameText(l)});
    if (lookAlikes.empty() && !facts.settingsAbove.empty())
        text = Sentences({text,
                          Msg("A velbrook.ini is in {path}, where the plugin does not look: it reads only the file "
                              "beside itself.",
                              {{"path", WholePath(facts.settingsAbove[0])}}),
                          Msg("Fix: move it into this folder.")});
    else if (lookAlikes.empty() && facts.backupPresent)
        text = Sentences({text, Msg("velbrook.ini.bak, the old file that velbrook-check --set-keys kept, is here."),
                          Msg("Fix: rename it to velbrook.ini to put it back, or run velbrook-check --set-keys to set "
                              "the keys.")});
    else if (lookAlikes.empty())
        text = Sentences({text, Msg("Fix: put the velbrook.ini from the downloaded zip in this folder.")});
    Add(out, "file.missing", Severity::Error, "file", text);
}

void CheckVirtualStore(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    const std::string here = WholePath(facts.folder + "\\" + SettingsFileName);
    const std::string copy = WholePath(facts.virtualStore);
    const Message fix = Msg("Fix: delete the copy in the VirtualStore, or make both files the same "
                            "(velbrook-check --set-keys sets the copy).");
    const MessageArgs args = {{"copy", copy},
                              {"values", ValuesText(facts.values)},
                              {"here", here},
                              {"here_values", ValuesText(facts.folderValues)}};
    // The rows and findings are the copy's; this says what the folder's own file would give instead.
    if (facts.folderSettings != SettingsFile::Present)
        Add(out, "file.virtual-store", Severity::Warning, "file",
            Sentences(
                {MsgIn("file.virtual-store",
                       "Windows keeps a copy of velbrook.ini for this folder in {copy} ({values}), and gives that "
                       "copy to a game run without administrator rights, so this report is about the copy; "
                       "{here} itself is not there, so a game run as administrator uses 0 for every setting.",
                       args),
                 fix}));
    else if (std::equal(std::begin(facts.values), std::end(facts.values), std::begin(facts.folderValues)))
        Add(out, "file.virtual-store", Severity::Warning, "file",
            Sentences(
                {MsgIn("file.virtual-store",
                       "Windows keeps a copy of velbrook.ini for this folder in {copy} ({values}), and gives that "
                       "copy, not {here}, to a game run without administrator rights; both have the same values "
                       "now, but a change to this folder's file is not seen by such a game.",
                       args),
                 fix}));
    else
        Add(out, "file.virtual-store", Severity::Warning, "file",
            Sentences(
                {MsgIn("file.virtual-store",
                       "Windows keeps a copy of velbrook.ini for this folder in {copy} ({values}), and gives that "
                       "copy, not {here} ({here_values}), to a game run without administrator rights, so such a "
                       "game uses the copy's keys: this report is about the copy.",
                       args),
                 fix}));
}
