#include "check/judge/report_lines.h"

#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/judge/report.h"
#include "check/judge/running_view.h"
#include "check/judge/view.h"
#include "check/words/key_labels.h"
#include "check/words/key_names.h"
#include "check/words/message.h"
#include "check/words/text.h"
#include "control/commands.h"
#include "engine/names.h"
#include "settings/file_name.h"

namespace {

Message SettingsLine(const SettingsView& v)
{
    const FolderFacts& facts = v.facts;
    switch (facts.settings) {
    case SettingsFile::Missing: return Msg("velbrook.ini not found");
    case SettingsFile::Folder: return Msg("velbrook.ini is a folder, not a file");
    case SettingsFile::Unreadable: return Msg("velbrook.ini cannot be read: {error}", {{"error", facts.settingsError}});
    case SettingsFile::Present: break;
    }
    const unsigned long size = static_cast<unsigned long>(facts.settingsSize);
    const std::string encoding = EncodingName(v.ini.encoding);
    if (v.ini.encoding == TextEncoding::Binary || v.ini.encoding == TextEncoding::Empty)
        return MsgN("velbrook.ini, {n} byte, {encoding}", "velbrook.ini, {n} bytes, {encoding}", size,
                    {{"encoding", encoding}});
    const std::string ends = LineEndsName(v.ini.lineEnds);
    if (!v.mainSections.empty())
        return MsgN("velbrook.ini, {n} byte, {encoding}, {line_ends}, [main] on line {line}",
                    "velbrook.ini, {n} bytes, {encoding}, {line_ends}, [main] on line {line}", size,
                    {{"encoding", encoding},
                     {"line_ends", ends},
                     {"line", v.ini.sections[static_cast<size_t>(v.mainSections[0])].line}});
    if (facts.settingsSize > MaxTextLook)
        return MsgN("velbrook.ini, {n} byte, {encoding}, {line_ends}, no [main] in the first 8 MB",
                    "velbrook.ini, {n} bytes, {encoding}, {line_ends}, no [main] in the first 8 MB", size,
                    {{"encoding", encoding}, {"line_ends", ends}});
    return MsgN("velbrook.ini, {n} byte, {encoding}, {line_ends}, no [main]",
                "velbrook.ini, {n} bytes, {encoding}, {line_ends}, no [main]", size,
                {{"encoding", encoding}, {"line_ends", ends}});
}

Message EngineLine(const FolderFacts& facts)
{
    if (facts.engines.empty())
        return MsgN("ScriptDragon.dll not found here or in the folder above",
                    "ScriptDragon.dll not found here or in the {n} folders above",
                    static_cast<unsigned long>(facts.engineLevelsLooked));
    Message places;
    for (const EngineFile& engine : facts.engines) {
        const Message place = engine.levelsUp == 0 ? Msg("in this folder")
            : engine.levelsUp == 1
            ? Msg("in the folder above")
            : MsgN("{n} folder up", "{n} folders up", static_cast<unsigned long>(engine.levelsUp));
        places = IsEmpty(places) ? place : Msg("{places}, and {place}", {{"places", places}, {"place", place}});
    }
    return Msg("ScriptDragon.dll found {places}", {{"places", places}});
}

// What a key setting's row says the plugin does with it.
Message KeyDoes(const SettingsView& v, int s)
{
    if (KeyName(v.uses[s]) == nullptr)
        return Msg("nothing");
    if (s == MovetoSetting)
        return Msg("moves to the player once; again after a turn");
    if (!Turns(v.uses[SensitivitySetting]))
        return Msg("turns nothing (sensitivity)");
    return s == RightSetting ? Msg("turns right while held") : Msg("turns left while held");
}

}  // namespace

std::vector<std::pair<Message, Message>> Header(const SettingsView& v)
{
    const FolderFacts& facts = v.facts;
    std::vector<std::pair<Message, Message>> h;
    h.push_back({Msg("Folder:"), facts.folder});
    if (!facts.pluginPresent)
        h.push_back({Msg("Plugin:"), Msg("no copy of velbrook.asi in this folder")});
    else if (facts.pluginVersion.empty())
        h.push_back({Msg("Plugin:"), Msg("{plugin}, no version information", {{"plugin", facts.pluginName}})});
    else
        h.push_back(
            {Msg("Plugin:"),
             Msg("{plugin}, version {version}", {{"plugin", facts.pluginName}, {"version", facts.pluginVersion}})});
    h.push_back({Msg("Settings:"), SettingsLine(v)});
    h.push_back({Msg("Engine:"), EngineLine(facts)});
    return h;
}

std::vector<SettingRow> Rows(const SettingsView& v)
{
    std::vector<SettingRow> rows;
    for (int s = 0; s < ControlSettingCount; ++s) {
        const IniEntry* entry = EntryOf(v, s);
        SettingRow row;
        row.key = Key(s);
        row.line = entry != nullptr ? entry->line : 0;
        row.written = entry != nullptr ? Message(Ascii(entry->value, ValueShown)) : Msg("(not set)");
        row.uses = v.uses[s];
        if (IsKeySetting(s)) {
            row.keyName = KeyName(v.uses[s]) != nullptr
                ? LayoutKeyMessage(v.uses[s], LabelOf(v.facts.keyLabels, v.uses[s]))
                : Msg("no key sends code {code}", {{"code", int(v.uses[s])}});
            row.does = KeyDoes(v, s);
        } else {
            const char* command = TurnCommand(v.uses[s], TurnRight);
            const std::string text = command != nullptr ? command : "";
            row.does = command != nullptr ? Msg("turn step {step}", {{"step", text.substr(text.rfind(' ') + 1)}})
                                          : Msg("turns nothing");
        }
        rows.push_back(row);
    }
    return rows;
}

// Said first where the file judged is not the folder given's own: the user must see whose settings these are.
Message Lead(const FolderFacts& facts)
{
    std::vector<Message> lead;
    if (!facts.givenFolder.empty() && facts.foldersBelow > 1)
        lead.push_back(MsgN("Checks {folder}, one of the {n} folder below the folder given ({given}) that hold a "
                            "copy of the plugin; each is checked, one after the other.",
                            "Checks {folder}, one of the {n} folders below the folder given ({given}) that hold a "
                            "copy of the plugin; each is checked, one after the other.",
                            static_cast<unsigned long>(facts.foldersBelow),
                            {{"folder", WholePath(facts.folder)}, {"given", WholePath(facts.givenFolder)}}));
    else if (!facts.givenFolder.empty())
        lead.push_back(Msg("Checks {folder}, where {plugin} is, below the folder given ({given}).",
                           {{"folder", WholePath(facts.folder)},
                            {"plugin", facts.pluginName},
                            {"given", WholePath(facts.givenFolder)}}));
    if (facts.givenHasSettings)
        lead.push_back(Msg("No plugin reads the velbrook.ini in the folder given: the plugin reads only the one beside "
                           "itself."));
    if (!facts.virtualStore.empty())
        lead.push_back(Msg("Checks the copy of velbrook.ini in {path}, which Windows gives a game run without "
                           "administrator rights in place of this folder's own.",
                           {{"path", WholePath(facts.virtualStore)}}));
    return Sentences(lead);
}
