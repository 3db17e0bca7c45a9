#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/judge/checks/fixes.h"
#include "check/judge/checks/value_form.h"
#include "check/judge/key_predicates.h"
#include "check/words/key_names.h"
#include "check/words/text.h"
#include "control/commands.h"

namespace {

// AltGr sends Left Ctrl and Right Alt: of a code that reads as down then, the Ctrl or Alt it is (17, 18);
// else 0. Right Ctrl and Left Alt stay up.
int DownWithAltGr(int code)
{
    return code == Vk::Ctrl || code == Vk::LeftCtrl ? Vk::Ctrl : code == Vk::Alt || code == Vk::RightAlt ? Vk::Alt : 0;
}

}  // namespace

void CheckKeyPairs(const SettingsView& v, Findings& out)
{
    if (v.facts.pluginPath != PluginPath::Whole)
        return;
    const uint8_t* uses = v.uses;
    const uint8_t right = uses[RightSetting], left = uses[LeftSetting], moveto = uses[MovetoSetting];
    // The shared code of Shift, Ctrl or Alt reads as down with either side's: one press is both keys.
    const auto pair = [&](int a, int b) {
        return uses[a] == uses[b] ? Msg("{setting} and {other} are both {code}",
                                        {{"setting", Key(a)}, {"other", Key(b)}, {"code", CodeText(uses[a])}})
                                  : Msg("{setting} is {code} and {other} {other_code}",
                                        {{"setting", Key(a)},
                                         {"code", CodeText(uses[a])},
                                         {"other", Key(b)},
                                         {"other_code", CodeText(uses[b])}});
    };
    const auto held = [&](int a, int b) {
        return uses[a] == uses[b] ? Msg("while the key is held")
                                  : Msg("while {key} is held (the plugin sees the shared code as down while either the "
                                        "left or the right key is down)",
                                        {{"key", KeyText(KeyFamily(uses[a]) == uses[a] ? uses[b] : uses[a])}});
    };
    if (IsGiven(v, RightSetting) && IsGiven(v, LeftSetting) && DownTogether(right, left) && KeyName(right) != nullptr)
        Add(out, "keys.turns-share-a-key", Severity::Error, "left",
            Sentences(
                {MsgIn("keys.turns-share-a-key", "{pair}: {held}, every pass sends both turns, and they cancel out.",
                       {{"pair", pair(RightSetting, LeftSetting)}, {"held", held(RightSetting, LeftSetting)}}),
                 Msg("Fix: give them different keys.")}));
    else if (IsGiven(v, RightSetting) && IsGiven(v, LeftSetting) &&
             ((DownWithAltGr(right) == Vk::Ctrl && DownWithAltGr(left) == Vk::Alt) ||
              (DownWithAltGr(right) == Vk::Alt && DownWithAltGr(left) == Vk::Ctrl)))
        Add(out, "keys.ctrl-and-alt", Severity::Warning, "left",
            Sentences({MsgIn("keys.ctrl-and-alt",
                             "{pair}: AltGr, on many keyboard layouts, sends Ctrl and Alt together, and then every "
                             "pass sends both turns.",
                             {{"pair", pair(RightSetting, LeftSetting)}}),
                       Msg("Fix: give one of them a key other than Ctrl or Alt.")}));
    for (int s : {RightSetting, LeftSetting})
        if (IsGiven(v, s) && IsGiven(v, MovetoSetting) && DownTogether(uses[s], moveto) && KeyName(uses[s]) != nullptr)
            Add(out, "keys.moveto-shares-a-turn-key", Severity::Warning, "moveto",
                Sentences({MsgIn("keys.moveto-shares-a-turn-key",
                                 "{pair}: {held}, every pass sends \"{command}\" as well as the turn.",
                                 {{"pair", pair(s, MovetoSetting)},
                                  {"held", held(s, MovetoSetting)},
                                  {"command", MovetoCommand}}),
                           Msg("Fix: give them different keys.")}));
}

// The Numpad keys the settings use: one note about what NumLock does to them.
void CheckNumpadKeys(const SettingsView& v, Findings& out)
{
    if (v.facts.pluginPath != PluginPath::Whole)
        return;
    const uint8_t* uses = v.uses;
    std::vector<std::string> numpad;
    for (int s = 0; s < SensitivitySetting; ++s)
        if (IsGiven(v, s) && IsNumLockKey(uses[s]))
            numpad.push_back(Key(s));
    if (!numpad.empty()) {
        const Message who = numpad.size() == 1 ? Message(numpad[0])
            : numpad.size() == 2
            ? Msg("{first} and {second}", {{"first", numpad[0]}, {"second", numpad[1]}})
            : Msg("{first}, {second} and {third}", {{"first", numpad[0]}, {"second", numpad[1]}, {"third", numpad[2]}});
        Add(out, "keys.numpad-needs-numlock", Severity::Note, "keys",
            Sentences({numpad.size() == 1
                           ? MsgIn("keys.numpad-needs-numlock",
                                   "{settings} is a Numpad key: while NumLock is off (or Shift is held) the Numpad "
                                   "sends other codes (arrows, Home, Clear...), and the plugin does not see them.",
                                   {{"settings", who}})
                           : MsgIn("keys.numpad-needs-numlock",
                                   "{settings} are Numpad keys: while NumLock is off (or Shift is held) the Numpad "
                                   "sends other codes (arrows, Home, Clear...), and the plugin does not see them.",
                                   {{"settings", who}}),
                       Msg("Keep NumLock on, or choose other keys.")}));
        // A key on NumLock itself turns it off at its first press, and the Numpad keys then stop.
        for (int s = 0; s < SensitivitySetting; ++s)
            if (IsGiven(v, s) && uses[s] == Vk::NumLock)
                Add(out, "keys.numlock-turns-the-numpad-off", Severity::Warning, Key(s),
                    Sentences({MsgIn("keys.numlock-turns-the-numpad-off",
                                     "{setting} is NumLock (144): each press of it turns NumLock off or on, and while "
                                     "it is off {settings} send other codes, so the plugin no longer sees them.",
                                     {{"setting", Key(s)}, {"settings", who}}),
                               WriteSuggestion(v, s)}),
                    {{}, {{Key(s), Suggested(v, s)}}});
    }
}

namespace {

// Whether a misspelt line's value would give the setting another code than the one the plugin uses.
bool DiffersFromWhatIsUsed(const SettingsView& v, int setting, const std::string& written)
{
    const ValueForm form = ReadForm(written);
    return form.number && NarrowSetting(static_cast<uint32_t>(form.estimate)) != v.uses[setting];
}

}  // namespace

void CheckUnknownKeys(const SettingsView& v, Findings& out)
{
    for (const IniEntry& e : v.ini.entries) {
        if (!InFirstMain(v, e))
            continue;
        bool known = false;
        for (int s = 0; s < ControlSettingCount; ++s)
            known |= SameIniName(e.key, ControlSettingKeys[s]);
        if (known || ExplainedBySetting(v, e))
            continue;  // a setting, or said as that setting's finding, with its fix
        const int meant = MeantSetting(e.key);
        const std::string name = Ascii(e.key, ValueShown);
        const int setLine = meant >= 0 && EntryOf(v, meant) != nullptr ? EntryOf(v, meant)->line : 0;
        const MessageArgs args = {
            {"name", name}, {"line", e.line}, {"setting", meant >= 0 ? Key(meant) : ""}, {"set_line", setLine}};
        if (!e.assigned)
            Add(out, "unknown.not-key-value", Severity::Note, "file",
                MsgIn("unknown.not-key-value",
                      "Line {line} of [main], \"{name}\", is not a key=value line: it is ignored.", args));
        else if (meant >= 0 && EntryOf(v, meant) == nullptr) {
            // Its setting's own finding names another line (under another section, say): this one is named too.
            const std::optional<std::string> kept = KeptValue(v, meant, e.value);
            Fix fix{{e.line}, {}};
            if (kept)
                fix.write = {{Key(meant), *kept}};
            out.push_back(Made(
                "unknown.misspelt-beside-another-line", Severity::Error, Key(meant),
                Sentences(
                    {MsgIn("unknown.misspelt-beside-another-line",
                           "\"{name}\" on line {line} is not read either: {setting} has no line in [main].", args),
                     kept ? Msg("Fix: rename {name} to {setting}, keeping its value: {edit}, if that is the key you "
                                "mean; else remove line {line}.",
                                args)
                          : Msg("Fix: remove line {line}.", args)}),
                fix, e.line));
        } else if (meant >= 0 && DiffersFromWhatIsUsed(v, meant, e.value))
            // Two values for one setting, one of them under a misspelt name: the user may have meant either.
            Add(out, "unknown.misspelt-and-differs", Severity::Warning, Key(meant),
                Sentences({MsgIn("unknown.misspelt-and-differs",
                                 "\"{name}\" on line {line} is not read, and its value differs: {setting} is on line "
                                 "{set_line}, and the plugin uses its {code}, not \"{value}\".",
                                 {{"name", name},
                                  {"line", e.line},
                                  {"setting", Key(meant)},
                                  {"set_line", setLine},
                                  {"code", int(v.uses[meant])},
                                  {"value", Ascii(e.value, ValueShown)}}),
                           Msg("Fix: remove line {line} (or, if \"{value}\" is what you meant, write it on line "
                               "{set_line}).",
                               {{"line", e.line}, {"value", Ascii(e.value, ValueShown)}, {"set_line", setLine}})}),
                {{e.line}, {}});
        else if (meant >= 0)
            Add(out, "unknown.misspelt", Severity::Note, Key(meant),
                Sentences({MsgIn("unknown.misspelt",
                                 "\"{name}\" on line {line} is not read: {setting} is on line {set_line}.", args),
                           Msg("Fix: remove line {line}.", args)}),
                {{e.line}, {}});
        else
            Add(out, "unknown.not-a-setting", Severity::Note, "file",
                MsgIn("unknown.not-a-setting",
                      "\"{name}\" on line {line} is not one of the plugin's settings (right, left, moveto, "
                      "sensitivity): it is ignored.",
                      args));
    }
}
