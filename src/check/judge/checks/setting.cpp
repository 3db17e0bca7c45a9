/*
 * Judges one setting: CheckSetting sends a setting without an entry to the missing-line rules and
 * one with an entry to the value rules, then checks in both cases for repeated lines.
 */
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"

namespace {

void Duplicates(const SettingsView& v, int s, Findings& out)
{
    const std::vector<int>& lines = v.lines[s];
    if (lines.size() < 2)
        return;
    const std::string key = Key(s);
    Fix fix;
    fix.removeLines.assign(lines.begin() + 1, lines.end());
    Add(out, "setting.set-twice", Severity::Warning, key,
        Sentences({MsgIn("setting.set-twice",
                         "{setting} is set on more than one line (lines {lines_list}): Windows uses the first one, "
                         "{setting}={value}.",
                         {{"setting", key}, {"lines_list", LineList(lines)}, {"value", Shown(EntryOf(v, s)->value)}}),
                   Msg("Fix: remove {lines}.")}),
        fix);
}

}  // namespace

void CheckSetting(const SettingsView& v, int setting, Findings& out)
{
    if (EntryOf(v, setting) == nullptr)
        CheckMissingSetting(v, setting, out);
    else
        CheckWrittenSetting(v, setting, out);
    Duplicates(v, setting, out);
}
