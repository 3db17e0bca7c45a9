// A setting with no line in the first [main]: where it went, and what the plugin does without it. The
// rules are tried in the order of their table; the first that finds something says it.
#include <cstring>

#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/judge/checks/fixes.h"
#include "check/words/text.h"

namespace {

using MissingRule = std::optional<Finding> (*)(const SettingsView& v, int s);

std::string SectionLine(const SettingsView& v, int section)
{
    return std::to_string(v.ini.sections[static_cast<size_t>(section)].line);
}

// The line that explains it (the view's one rule) lies under a later [main], or under another section.
std::optional<Finding> ElsewhereInTheFile(const SettingsView& v, int s)
{
    const IniEntry* e = ExplainingEntry(v, s);
    if (e == nullptr || InFirstMain(v, *e))
        return std::nullopt;
    const std::string key = Key(s);
    const MessageArgs args = {{"setting", key}, {"value", Shown(e->value)}, {"line", e->line}};
    const char* id = InMain(v, *e) ? "setting.under-a-second-main" : "setting.under-another-section";
    const Message where = InMain(v, *e)
        ? MsgIn("setting.under-a-second-main",
                "{setting}={value} on line {line} is under a second [main] (line "
                "{section_line}): Windows reads only the first [main], on line {main_line}.",
                {{"setting", key},
                 {"value", Shown(e->value)},
                 {"line", e->line},
                 {"section_line", SectionLine(v, e->section)},
                 {"main_line", SectionLine(v, v.mainSections[0])}})
        : e->section < 0 ? MsgIn("setting.under-another-section",
                                 "{setting}={value} on line {line} is above every section, not under "
                                 "[main]: the plugin does not read it.",
                                 args)
                         : MsgIn("setting.under-another-section",
                                 "{setting}={value} on line {line} is under [{section}] (line "
                                 "{section_line}), not under [main]: the plugin does not read it.",
                                 {{"setting", key},
                                  {"value", Shown(e->value)},
                                  {"line", e->line},
                                  {"section", Shown(v.ini.sections[static_cast<size_t>(e->section)].name)},
                                  {"section_line", SectionLine(v, e->section)}});
    // A misspelt line of it in the first [main] has a finding of its own; this fix removes it too, so that
    // once it is made neither line is left to explain.
    Fix fix{{e->line}, {{key, KeptValue(v, s, e->value).value_or(Suggested(v, s))}}};
    Message fixText = Msg("Fix: write {edit} in the first [main], in place of line {line}.", {{"line", e->line}});
    for (const IniEntry& other : v.ini.entries)
        if (InFirstMain(v, other) && other.assigned && MeantSetting(other.key) == s) {
            fix.removeLines.push_back(other.line);
            fixText = Msg("Fix: write {edit} in the first [main], in place of line {line}, and remove line "
                          "{other_line} (\"{other}\").",
                          {{"line", e->line}, {"other_line", other.line}, {"other", Shown(other.key)}});
        }
    return Made(id, Severity::Error, key, Sentences({where, UnsetEffect(s), fixText}), fix, e->line);
}

// A misspelt name for it in the first [main] explains it: the fix renames it, keeping its value.
std::optional<Finding> Misspelt(const SettingsView& v, int s)
{
    const IniEntry* e = ExplainingEntry(v, s);
    if (e == nullptr || !InFirstMain(v, *e))
        return std::nullopt;
    const std::string key = Key(s);
    const std::optional<std::string> kept = KeptValue(v, s, e->value);
    return Made(
        "setting.misspelt", Severity::Error, key,
        Sentences({MsgIn("setting.misspelt",
                         "{setting} is not set: line {line} has the name \"{name}\", which the plugin does not read.",
                         {{"setting", key}, {"line", e->line}, {"name", Shown(e->key)}}),
                   UnsetEffect(s),
                   kept ? Msg("Fix: rename {name} to {setting}, keeping its value: {edit}.",
                              {{"name", Shown(e->key)}, {"setting", key}})
                        : Msg("Fix: rename {name} to {setting}, with a value that works: {edit}.",
                              {{"name", Shown(e->key)}, {"setting", key}})}),
        {{e->line}, {{key, kept.value_or(Suggested(v, s))}}}, e->line);
}

// Written after another setting on that setting's line, "right=74 left=76": the reader ignores it there.
std::optional<Finding> AfterAnotherSetting(const SettingsView& v, int s)
{
    const std::string key = Key(s);
    for (const IniEntry& e : v.ini.entries) {
        if (!InFirstMain(v, e) || !e.assigned)
            continue;
        const std::string folded = FoldedName(e.value);
        const size_t at = folded.find(key + "=");
        if (at == std::string::npos || at == 0 || (folded[at - 1] != ' ' && folded[at - 1] != '\t'))
            continue;
        const std::optional<std::string> kept = KeptValue(v, s, e.value.substr(at + key.size() + 1));
        if (!kept)
            continue;
        return Made("setting.after-another-setting", Severity::Error, key,
                    Sentences({MsgIn("setting.after-another-setting",
                                     "{setting} is not set: line {line} has {setting}={value} after the value of "
                                     "{other}, where Windows ignores it.",
                                     {{"setting", key}, {"line", e.line}, {"value", *kept}, {"other", Shown(e.key)}}),
                               UnsetEffect(s), Msg("Fix: write {edit} on a line of its own in [main].")}),
                    {{}, {{key, *kept}}}, e.line);
    }
    return std::nullopt;
}

// What follows a name and a separator other than '=' ("right:74", "right 74", "right\uFF1D74" with the
// full-width equals sign of an East Asian input method), as a value that works for the setting; or none.
std::optional<std::string> ValueAfterSeparator(const SettingsView& v, int s, std::string rest)
{
    size_t taken = 0;
    for (bool more = true; more;) {
        more = false;
        for (const char* separator : {" ", "\t", ":", "-", "\xEF\xBC\x9D", "\xEF\xBC\x9A", "\xC2\xA0", "\xE3\x80\x80"})
            if (rest.compare(taken, std::strlen(separator), separator) == 0) {
                taken += std::strlen(separator);
                more = true;
            }
    }
    if (taken == 0 || taken == rest.size())
        return std::nullopt;
    return MeantValue(v, s, rest.substr(taken));
}

// The value written on a line that the reader passes over: "right:74", "right 74".
std::optional<Finding> WithoutEquals(const SettingsView& v, int s)
{
    const std::string key = Key(s);
    for (const IniEntry& e : v.ini.entries) {
        if (!InFirstMain(v, e) || e.assigned || e.key.size() <= key.size() ||
            !SameIniName(e.key.substr(0, key.size()), key))
            continue;
        const std::optional<std::string> kept = ValueAfterSeparator(v, s, e.key.substr(key.size()));
        if (!kept)
            continue;
        return Made("setting.without-equals", Severity::Error, key,
                    Sentences({MsgIn("setting.without-equals",
                                     "{setting} is not set: line {line}, \"{text}\", has no '=', so the plugin does "
                                     "not read it.",
                                     {{"setting", key}, {"line", e.line}, {"text", Shown(e.key)}}),
                               UnsetEffect(s), Msg("Fix: write {edit} in place of line {line}.", {{"line", e.line}})}),
                    {{e.line}, {{key, *kept}}}, e.line);
    }
    return std::nullopt;
}

// ";right=74": commented out, in [main] or above every section.
std::optional<Finding> CommentedOut(const SettingsView& v, int s)
{
    const std::string key = Key(s);
    for (const IniEntry& e : v.ini.commented) {
        if (!SameIniName(e.key, key) || (e.section >= 0 && !InFirstMain(v, e)))
            continue;
        const std::optional<std::string> kept = KeptValue(v, s, e.value);
        if (!kept)
            continue;
        return Made(
            "setting.commented-out", Severity::Error, key,
            Sentences({MsgIn("setting.commented-out",
                             "{setting} is not set: line {line} holds {setting}={value} as a comment, which the "
                             "plugin does not read.",
                             {{"setting", key}, {"line", e.line}, {"value", Shown(e.value)}}),
                       UnsetEffect(s),
                       Msg("Fix: write {edit} on a line of its own in [main], without the comment mark.")}),
            {{}, {{key, *kept}}}, e.line);
    }
    return std::nullopt;
}

// In a settings file under another name beside this one ("velbrook.ini.txt"), which the plugin never reads.
std::optional<Finding> InALookAlike(const SettingsView& v, int s)
{
    const std::string key = Key(s);
    for (const auto& [name, bytes, ansi, encoding] : v.facts.otherSettings) {
        // Read as velbrook.ini is: an editor that saved one file as ANSI saved the other so too.
        const IniText other = ReadIniText(bytes, ansi, encoding);
        for (const IniEntry& e : other.entries) {
            if (!e.assigned || !SameIniName(e.key, key))
                continue;
            const std::optional<std::string> kept = KeptValue(v, s, e.value);
            if (!kept)
                continue;
            return Made("setting.in-a-look-alike", Severity::Error, key,
                        Sentences({MsgIn("setting.in-a-look-alike", "{setting} is not set.", {{"setting", key}}),
                                   UnsetEffect(s),
                                   MsgIn("setting.in-a-look-alike",
                                         "\"{file}\", which the plugin does not read, has {setting}={value}.",
                                         {{"file", Ascii(name, 40)}, {"setting", key}, {"value", Shown(e.value)}}),
                                   Msg("Fix: write {edit} in [main] of velbrook.ini.")}),
                        {{}, {{key, *kept}}});
        }
    }
    return std::nullopt;
}

std::optional<Finding> NotSet(const SettingsView& v, int s)
{
    const std::string key = Key(s);
    return Made("setting.not-set", Severity::Error, key,
                Sentences({MsgIn("setting.not-set", "{setting} is not set.", {{"setting", key}}), UnsetEffect(s),
                           Msg("Fix: add {suggestion} to [main].", {{"suggestion", SuggestedEdit(v, s)}})}),
                {{}, {{key, Suggested(v, s)}}});
}

// The precedence: the first rule that finds something is the one finding said.
const MissingRule MissingRules[] = {
    ElsewhereInTheFile, Misspelt, AfterAnotherSetting, WithoutEquals, CommentedOut, InALookAlike, NotSet,
};

}  // namespace

void CheckMissingSetting(const SettingsView& v, int setting, Findings& out)
{
    if (v.facts.values[setting] != 0)
        return;  // the platform found it where this look did not: its value stands
    for (MissingRule rule : MissingRules)
        if (std::optional<Finding> found = rule(v, setting)) {
            out.push_back(std::move(*found));
            return;
        }
}
