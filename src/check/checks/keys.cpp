#include "check/checks/checks.h"
#include "check/checks/common.h"
#include "check/key_names.h"
#include "check/text.h"
#include "control/commands.h"

namespace {

// AltGr sends Left Ctrl and Right Alt: of a code that reads as down then, the Ctrl or Alt it is (17, 18);
// else 0. Right Ctrl and Left Alt stay up.
int DownWithAltGr(int code)
{
    // Folding to the shared codes lets CheckKeyPairs ask simply for one Ctrl and one Alt: Left
    // Ctrl (162) gives 17 and Right Alt (165) gives 18, which is a match. Right Ctrl (163) gives
    // 0, and 0 matches neither.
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
        return uses[a] == uses[b] ? Key(a) + " and " + Key(b) + " are both " + CodeText(uses[a])
                                  : Key(a) + " is " + CodeText(uses[a]) + " and " + Key(b) + " " + CodeText(uses[b]);
    };
    const auto held = [&](int a, int b) {
        return uses[a] == uses[b] ? std::string("while it is held")
                                  : "while " + KeyText(KeyFamily(uses[a]) == uses[a] ? uses[b] : uses[a]) +
                " is held (the plugin sees the shared code down with either side's)";
    };
    if (IsGiven(v, RightSetting) && IsGiven(v, LeftSetting) && DownTogether(right, left) && KeyName(right) != nullptr)
        Add(out, "keys.turns-share-a-key", Severity::Error, "left",
            pair(RightSetting, LeftSetting) + ": " + held(RightSetting, LeftSetting) +
                ", every pass sends both turns, and they cancel out. Fix: give them different keys.");
    else if (IsGiven(v, RightSetting) && IsGiven(v, LeftSetting) &&
             ((DownWithAltGr(right) == Vk::Ctrl && DownWithAltGr(left) == Vk::Alt) ||
              (DownWithAltGr(right) == Vk::Alt && DownWithAltGr(left) == Vk::Ctrl)))
        Add(out, "keys.ctrl-and-alt", Severity::Warning, "left",
            pair(RightSetting, LeftSetting) +
                ": AltGr, on many keyboard layouts, sends Ctrl and Alt together, and then every pass sends both "
                "turns. Fix: give one of them a key other than Ctrl or Alt.");
    for (int s : {RightSetting, LeftSetting})
        if (IsGiven(v, s) && IsGiven(v, MovetoSetting) && DownTogether(uses[s], moveto) && KeyName(uses[s]) != nullptr)
            Add(out, "keys.moveto-shares-a-turn-key", Severity::Warning, "moveto",
                pair(s, MovetoSetting) + ": " + held(s, MovetoSetting) + ", every pass sends \"" + MovetoCommand +
                    "\" as well as the turn. Fix: give them different keys.");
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
        std::string who = numpad[0];
        for (size_t i = 1; i < numpad.size(); ++i)
            who += (i + 1 == numpad.size() ? " and " : ", ") + numpad[i];
        Add(out, "keys.numpad-needs-numlock", Severity::Note, "keys",
            who + (numpad.size() == 1 ? " is a Numpad key" : " are Numpad keys") +
                ": while NumLock is off (or Shift is held) the Numpad sends other codes (arrows, Home, Clear...), and "
                "the plugin does not see them. Keep NumLock on, or choose other keys.");
        // A key on NumLock itself turns it off at its first press, and the Numpad keys then stop.
        for (int s = 0; s < SensitivitySetting; ++s)
            if (IsGiven(v, s) && uses[s] == Vk::NumLock)
                Add(out, "keys.numlock-turns-the-numpad-off", Severity::Warning, Key(s),
                    Key(s) + " is NumLock (144): each press of it turns NumLock off or on, and while it is off " +
                        who + " send other codes, so the plugin no longer sees them. Fix: write {edit}" +
                        SuggestionTail(v, s) + ".",
                    {{}, {{Key(s), Suggested(v, s)}}});
    }
}

namespace {

// Whether a misspelt line's value would give the setting another code than the one the plugin uses.
bool DiffersFromWhatIsUsed(const SettingsView& v, int setting, const std::string& written)
{
    // The estimate is narrowed before the comparison because v.uses holds bytes: a written number
    // above 255 could otherwise not equal any of them, and would be reported as different even
    // where the plugin would arrive at the same code.
    const ValueForm form = ReadForm(written);
    // Text that is no number gives false, so the caller falls back to the milder finding. If left
    // uses 37, a line lfet=65 differs and brings a Warning, while lfet=37 is only a leftover and
    // brings a Note.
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
        const std::string at = "line " + std::to_string(e.line);
        const std::string name = Ascii(e.key, ValueShown);
        if (!e.assigned)
            Add(out, "unknown.not-key-value", Severity::Note, "file",
                at + " of [main], \"" + name + "\", is not a key=value line: it is ignored.");
        else if (meant >= 0 && EntryOf(v, meant) == nullptr) {
            // Its setting's own finding names another line (under another section, say): this one is named too.
            const std::optional<std::string> kept = KeptValue(v, meant, e.value);
            Fix fix{{e.line}, {}};
            if (kept)
                fix.write = {{Key(meant), *kept}};
            out.push_back(Made(
                "unknown.misspelt-beside-another-line", Severity::Error, Key(meant),
                "\"" + name + "\" on " + at + " is not read either: " + Key(meant) + " has no line in [main]. Fix: " +
                    (kept ? "rename " + name + " to " + Key(meant) +
                             ", keeping its value: {edit}, if that is the key you mean; else remove " + at + "."
                          : "remove " + at + "."),
                fix, e.line));
        } else if (meant >= 0 && DiffersFromWhatIsUsed(v, meant, e.value))
            // Two values for one setting, one of them under a misspelt name: the user may have meant either.
            Add(out, "unknown.misspelt-and-differs", Severity::Warning, Key(meant),
                "\"" + name + "\" on " + at + " is not read, and its value differs: " + Key(meant) + " is on line " +
                    std::to_string(EntryOf(v, meant) != nullptr ? EntryOf(v, meant)->line : 0) +
                    ", and the plugin uses its " + std::to_string(v.uses[meant]) + ", not \"" +
                    Ascii(e.value, ValueShown) + "\". Fix: remove " + at + " (or, if \"" + Ascii(e.value, ValueShown) +
                    "\" is what you meant, write it on line " +
                    std::to_string(EntryOf(v, meant) != nullptr ? EntryOf(v, meant)->line : 0) + ").",
                {{e.line}, {}});
        else if (meant >= 0)
            Add(out, "unknown.misspelt", Severity::Note, Key(meant),
                "\"" + name + "\" on " + at + " is not read: " + Key(meant) + " is on line " +
                    std::to_string(EntryOf(v, meant) != nullptr ? EntryOf(v, meant)->line : 0) + ". Fix: remove " + at +
                    ".",
                {{e.line}, {}});
        else
            Add(out, "unknown.not-a-setting", Severity::Note, "file",
                "\"" + name + "\" on " + at +
                    " is not one of the plugin's settings (right, left, moveto, sensitivity): it is ignored.");
    }
}
