// A setting's line in the first [main]: what is written there, and what the plugin makes of it. Two
// tables, each tried in order until a rule finds something: how the reader reads the text, then what the
// code it took does.
#include "check/facts/typed_number.h"
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/judge/checks/fixes.h"
#include "check/judge/checks/value_form.h"
#include "check/judge/key_predicates.h"
#include "check/judge/key_reading.h"
#include "check/words/key_labels.h"
#include "check/words/key_names.h"
#include "check/words/text.h"

namespace {

// The line as the rules read it.
struct SettingReading {
    // This and the entry below are references, so a reading must not outlive the view and the
    // entry it was made from. CheckWrittenSetting keeps it as a local for one call.
    const SettingsView& v;
    int s;
    std::string key;
    const IniEntry& e;
    std::string written;  // its value, as the report quotes it
    Message lead;         // "right=4A on line 3"
    ValueForm form;
    uint8_t code;  // what the plugin uses
    bool range;    // negative or past 255: only the low 8 bits count
    // Also -1 where the value is out of range or the setting is not a key, so the hexadecimal
    // rules stay quiet there.
    int hex;       // what the value names in Microsoft's hexadecimal list, or -1
    bool hexFits;  // that is an everyday key that no other setting has
};

using LineRule = std::optional<Finding> (*)(const SettingReading& l);

// The setting must have an entry, because the pointer from EntryOf is dereferenced without a test.
// CheckSetting keeps to this by sending a setting without one to CheckMissingSetting.
SettingReading Read(const SettingsView& v, int s)
{
    const IniEntry& e = *EntryOf(v, s);
    const ValueForm form = ReadForm(e.value);
    const std::string written = Shown(e.value);
    const uint8_t code = v.uses[s];
    // A minus sign before a zero does not count as out of range: -0 is still 0, and nothing is
    // lost when only the low 8 bits are kept.
    const bool range = form.number && (form.negative || form.large) && !(form.negative && form.estimate == 0);
    const int hex = range || !IsKeySetting(s) ? -1 : v.hex[s];
    // The test for a hex above 0 comes first, so that -1 is never cast to a byte and looked up as
    // key 255. A reading equal to the code in use is dropped, since the fix would change nothing,
    // and so is a key that another setting holds.
    const bool hexFits =
        hex > 0 && IsEverydayKey(static_cast<uint8_t>(hex)) && hex != code && TakenByOther(v, s, hex) < 0;
    const Message lead =
        Msg("{setting}={value} on line {line}", {{"setting", Key(s)}, {"value", written}, {"line", e.line}});
    return {v, s, Key(s), e, written, lead, form, code, range, hex, hexFits};
}

// Ties a finding to this setting's key and line, so that the rules give only what differs. The fix
// is left empty where a finding only informs, as in HexadecimalHint.
Finding About(const SettingReading& l, const char* id, Severity severity, Message text, Fix fix = {})
{
    return Made(id, severity, l.key, std::move(text), std::move(fix), l.e.line);
}

// The first list of a fix holds the lines to remove and is empty here: the fix only gives the
// setting a new value. Rules that close their text with WriteSuggestion mostly pass this fix
// beside it.
Fix Suggestion(const SettingReading& l)
{
    return {{}, {{l.key, Suggested(l.v, l.s)}}};
}

// The reader takes nothing from the text: no number where it starts ("0X4A", "0o112" read as 0).
bool ReadsNothing(const SettingReading& l)
{
    // "0X4A" does begin with a number, but only with its 0, and the rest is "X4A". Such a 0 is a
    // prefix and not a value. A plain "0" has no rest, so it is not caught here and goes on to the
    // code rules.
    const bool otherPrefix = l.form.digits == "0" && !l.form.rest.empty() &&
        (l.form.rest[0] == 'X' || l.form.rest[0] == 'o' || l.form.rest[0] == 'b');
    // The platform's own value must be 0 as well. If it found another number, saying that the
    // setting reads as zero would be untrue, and the rules built on this test stay silent.
    return (!l.form.number || otherPrefix) && l.v.facts.values[l.s] == 0;
}

// A key's name as the value, and its code (or -1).
int NamedCode(const SettingReading& l)
{
    const int named = IsKeySetting(l.s) ? KeyCodeByName(l.e.value) : -1;
    // The code must also have a name in KeyName, because the rules that use it print the key
    // beside its number. The test above 0 keeps -1 from being cast to a byte.
    return named > 0 && KeyName(static_cast<uint8_t>(named)) != nullptr ? named : -1;
}

// How the reader reads the text.

std::optional<Finding> NoValue(const SettingReading& l)
{
    // Two shapes pass this test: "right=" with nothing after it, and a line that has no '=' at
    // all. The text below tells them apart by the assigned flag.
    if ((!l.e.value.empty() && l.e.assigned) || l.v.facts.values[l.s] != 0)
        return std::nullopt;  // where the reader took a value all the same (from a later line), the Uses column says it
    const MessageArgs args = {{"lead", l.lead}, {"reads_zero", ZeroEffect(l.s)}};
    return About(l, "setting.no-value", Severity::Error,
                 Sentences({l.e.assigned ? MsgIn("setting.no-value", "{lead} has no value: {reads_zero}.", args)
                                         : MsgIn("setting.no-value", "{lead} has no '=': {reads_zero}.", args),
                            WriteSuggestion(l.v, l.s)}),
                 Suggestion(l));
}

// The number is looked for only when the reader took nothing. A candidate turned down here is not
// lost: ReadsNothing still holds for it, so a later rule, in the end NotANumber, reports the line.
std::optional<Finding> OtherNotation(const SettingReading& l)
{
    const MeantNumber meant = ReadsNothing(l) ? ReadMeantNumber(l.e.value) : MeantNumber{};
    // The range is checked before the casts, so that a number such as 330 is not cut to 74 and
    // offered as if it had been written. Then the setting must work with the code and no other
    // setting may have it.
    if (meant.value <= 0 || meant.value > 255 || !Works(l.s, static_cast<uint8_t>(meant.value)) ||
        TakenByOther(l.v, l.s, static_cast<int>(meant.value)) >= 0)
        return std::nullopt;
    // ReadMeantNumber supplies the sentence itself in meant.how, and this rule only fills in its
    // arguments. For "0X4A" meant as 74, the fix writes the decimal 74.
    return About(
        l, "setting.other-notation", Severity::Error,
        Sentences({Msg(meant.how, {{"lead", l.lead}, {"reads_zero", ZeroEffect(l.s)}}), Msg("Fix: write {edit}.")}),
        {{}, {{l.key, std::to_string(meant.value)}}});
}

// Shares its test with KeyNameTaken and differs only in who holds the key: a free key's code
// becomes the fix, while a key in use is left to the next rule.
std::optional<Finding> KeyNameFree(const SettingReading& l)
{
    const int named = ReadsNothing(l) ? NamedCode(l) : -1;
    if (named < 0 || TakenByOther(l.v, l.s, named) >= 0)
        return std::nullopt;
    return About(l, "setting.key-name", Severity::Error,
                 Sentences({MsgIn("setting.key-name", "{lead} is a key's name, not its code: {reads_zero}.",
                                  {{"lead", l.lead}, {"reads_zero", ZeroEffect(l.s)}}),
                            Msg("Fix: write {edit} ({key}).", {{"key", KeyText(static_cast<uint8_t>(named))}})}),
                 {{}, {{l.key, std::to_string(named)}}});
}

// Takes the names that KeyNameFree passed over because another setting has the key. Without it
// they would fall through to NotANumber, which would not say that the name was understood or who
// uses the key.
std::optional<Finding> KeyNameTaken(const SettingReading& l)
{
    const int named = ReadsNothing(l) ? NamedCode(l) : -1;
    // A value that names no key gives -1 here without asking TakenByOther, and the rule then finds
    // nothing.
    const int taken = named > 0 ? TakenByOther(l.v, l.s, named) : -1;
    if (taken < 0)
        return std::nullopt;
    return About(
        l, "setting.key-name-taken", Severity::Error,
        Sentences({MsgIn("setting.key-name-taken", "{lead} is a key's name, not its code: {reads_zero}.",
                         {{"lead", l.lead}, {"reads_zero", ZeroEffect(l.s)}}),
                   MsgIn("setting.key-name-taken", "{key} is {code}, which {other} already uses.",
                         {{"key", KeyText(static_cast<uint8_t>(named))}, {"code", named}, {"other", Key(taken)}}),
                   WriteSuggestion(l.v, l.s)}),
        Suggestion(l));
}

// The key that types the character written, in the user's layout (the platform's VkKeyScan), or -1.
int TypedCode(const SettingReading& l)
{
    // The value must match a listed character in full. The result is not a plain key code: it also
    // carries the shift state in its high byte, which TypedCharacter splits off.
    for (const TypedKey& typed : l.v.facts.typedKeys)
        if (typed.value == l.e.value)
            return typed.key;
    return -1;
}

// The name of the installed layout that types the value, where it is not the one in use; else empty.
std::string TypedLayout(const SettingReading& l)
{
    // Searches the list in the same order as TypedCode, so that both take the same entry and the
    // key and the layout belong together. If one search changes, the other must change with it.
    for (const TypedKey& typed : l.v.facts.typedKeys)
        if (typed.value == l.e.value)
            return typed.layout;
    return std::string();
}

// How the character is typed, on the layout in use or on another one installed.
Message HowTyped(const std::string& layout, int shift, const MessageArgs& args)
{
    // The bits are those of VkKeyScan: 1 is Shift, 2 is Ctrl and 4 is Alt. AltGr counts as Ctrl
    // with Alt, 2 + 4 = 6, so it is tested first; otherwise the Ctrl branch would take it. With
    // Shift held too the state is 7, and 7 & 6 is still 6, so the text speaks of AltGr alone.
    if (layout.empty())
        return (shift & 6) == 6 ? MsgIn("setting.typed-character",
                                        "On this keyboard {character} is typed with AltGr on the key {key}, code "
                                        "{code}: the plugin checks only that key, whether or not AltGr is held.",
                                        args)
            : (shift & 2) != 0  ? MsgIn("setting.typed-character",
                                        "On this keyboard {character} is typed with Ctrl on the key {key}, code "
                                         "{code}: the plugin checks only that key, whether or not Ctrl is held.",
                                        args)
            : (shift & 4) != 0  ? MsgIn("setting.typed-character",
                                        "On this keyboard {character} is typed with Alt on the key {key}, code "
                                         "{code}: the plugin checks only that key, whether or not Alt is held.",
                                        args)
            : (shift & 1) != 0  ? MsgIn("setting.typed-character",
                                        "On this keyboard {character} is typed with Shift on the key {key}, code "
                                         "{code}.",
                                        args)
                                : MsgIn("setting.typed-character",
                                        "On this keyboard {character} is typed on the key {key}, code {code}.", args);
    // The layout in use types no such character: the player switches to this one to type it.
    return (shift & 6) == 6
        ? MsgIn("setting.typed-character",
                "The keyboard layout in use does not type {character}, but the layout {layout}, also installed, "
                "types it with AltGr on the key {key}, code {code}: the plugin checks only that key, whether or "
                "not AltGr is held, and whichever layout is in use.",
                args)
        : (shift & 2) != 0 ? MsgIn("setting.typed-character",
                                   "The keyboard layout in use does not type {character}, but the layout {layout}, "
                                   "also installed, types it with Ctrl on the key {key}, code {code}: the plugin "
                                   "checks only that key, whether or not Ctrl is held, and whichever layout is in "
                                   "use.",
                                   args)
        : (shift & 4) != 0 ? MsgIn("setting.typed-character",
                                   "The keyboard layout in use does not type {character}, but the layout {layout}, "
                                   "also installed, types it with Alt on the key {key}, code {code}: the plugin "
                                   "checks only that key, whether or not Alt is held, and whichever layout is in "
                                   "use.",
                                   args)
        : (shift & 1) != 0 ? MsgIn("setting.typed-character",
                                   "The keyboard layout in use does not type {character}, but the layout {layout}, "
                                   "also installed, types it with Shift on the key {key}, code {code}: the plugin "
                                   "checks that key whichever layout is in use.",
                                   args)
                           : MsgIn("setting.typed-character",
                                   "The keyboard layout in use does not type {character}, but the layout {layout}, "
                                   "also installed, types it on the key {key}, code {code}: the plugin checks that "
                                   "key whichever layout is in use.",
                                   args);
}

// A character as the value ("Ö", ";", "é"): the key that types it on this keyboard is the fix.
std::optional<Finding> TypedCharacter(const SettingReading& l)
{
    // The list of typed characters is searched only for a key setting whose value is a single
    // character that the reader could not use. A digit such as "7" is a number to the reader and
    // does not come this far.
    const int typed = IsKeySetting(l.s) && ReadsNothing(l) && IsOneCharacter(l.e.value) ? TypedCode(l) : -1;
    if (typed < 0)
        return std::nullopt;
    // The low byte is the key and the high byte the shift state: 306 is 256 + 50, so the code is
    // 50 and the shift state 1. The test for -1 has to come first, since -1 would split into key
    // 255 and a shift state with every bit set.
    const int code = typed & 0xFF, shift = typed >> 8;
    // The typed key becomes the fix only if the setting works with it and no other setting has it.
    // Otherwise the fix carries the suggested value.
    const bool usable = Works(l.s, static_cast<uint8_t>(code)) && TakenByOther(l.v, l.s, code) < 0;
    const std::string layout = TypedLayout(l);
    // On another layout the labels of this keyboard are not that key's: its usual name.
    const Message name = layout.empty() ? LayoutKeyMessage(code, LabelOf(l.v.facts.keyLabels, code), true)
                                        : KeyNameMsg(KeyName(static_cast<uint8_t>(code)), Message::Shape::Short);
    const MessageArgs args = {{"character", l.written}, {"key", name}, {"code", code}, {"layout", layout}};
    const Message how = HowTyped(layout, shift, args);
    return About(
        l, "setting.typed-character", Severity::Error,
        Sentences({MsgIn("setting.typed-character", "{lead} is a character, not a key's code: {reads_zero}.",
                         {{"lead", l.lead}, {"reads_zero", ZeroEffect(l.s)}}),
                   how,
                   usable ? Msg("Fix: write {edit}.")
                          : Msg("{other} already uses that key.", {{"other", Key(TakenByOther(l.v, l.s, code))}}),
                   usable ? "" : WriteSuggestion(l.v, l.s)}),
        {{}, {{l.key, usable ? std::to_string(code) : Suggested(l.v, l.s)}}});
}

std::optional<Finding> NotANumber(const SettingReading& l)
{
    // Catches every value that the reader took nothing from, so the rules with a closer
    // explanation must stand before it in ReadingRules. Placed earlier, it would hide key names
    // and typed characters.
    if (!ReadsNothing(l))
        return std::nullopt;
    // One character that this keyboard does not type, or a layout not asked: pressing the key is the way.
    const bool press = IsKeySetting(l.s) && IsOneCharacter(l.e.value);
    // The fix carries the suggested value even where the text first advises pressing the key,
    // because which key would be pressed is not known here.
    return About(l, "setting.not-a-number", Severity::Error,
                 Sentences({MsgIn("setting.not-a-number", "{lead} is not a number: {reads_zero}.",
                                  {{"lead", l.lead}, {"reads_zero", ZeroEffect(l.s)}}),
                            press ? Msg("Fix: press the key in velbrook-check --set-keys (S after a double click), or "
                                        "write {suggestion}.",
                                        {{"suggestion", SuggestedEdit(l.v, l.s)}})
                                  : WriteSuggestion(l.v, l.s)}),
                 Suggestion(l));
}

// Digits and then letters that are hexadecimal ("4A"): the reader stops at the first letter.
bool HexLetters(const SettingReading& l)
{
    // One byte is at most two hexadecimal digits, so "4A" passes with one digit and one letter,
    // while "4AB" does not. "74 J" fails because a space is no hexadecimal digit. A value with a
    // hexadecimal prefix is left out, since its letters already belong to the number.
    return IsKeySetting(l.s) && l.form.number && !l.form.hexPrefix && !l.form.rest.empty() &&
        l.form.rest.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos &&
        l.form.digits.size() + l.form.rest.size() <= 2;
}

std::optional<Finding> HexadecimalLetters(const SettingReading& l)
{
    // Digits and rest are joined again before reading: "4" and "A" give 4 * 16 + 10 = 74, although
    // the reader itself stopped at 4.
    const int whole = HexLetters(l) ? HexReading(l.form.digits + l.form.rest) : -1;
    // Where the whole is not an everyday key, the hexadecimal reading is too unlikely to offer.
    // The code rules then judge the leading digits alone.
    if (whole <= 0 || !IsEverydayKey(static_cast<uint8_t>(whole)))
        return std::nullopt;
    // The fix never puts two settings on one key: where another has that key, it offers a free one.
    const int taken = TakenByOther(l.v, l.s, whole);
    // The severity follows the code in use now, not the one probably meant: for "4A" that is 4. It
    // is an error only if the setting does not work with that code.
    return About(
        l, "setting.hexadecimal-letters", Works(l.s, l.code) ? Severity::Warning : Severity::Error,
        Sentences(
            {MsgIn("setting.hexadecimal-letters", "{lead} reads as its leading digits only, {code}.",
                   {{"lead", l.lead}, {"code", CodeText(l.code)}}),
             taken < 0
                 ? MsgIn("setting.hexadecimal-letters",
                         "If {value} is hexadecimal, as in Microsoft's list of key codes, it is {key}, "
                         "{decimal} in decimal.",
                         {{"value", l.written}, {"key", KeyText(static_cast<uint8_t>(whole))}, {"decimal", whole}})
                 : MsgIn("setting.hexadecimal-letters",
                         "If {value} is hexadecimal, as in Microsoft's list of key codes, it is {key}, "
                         "{decimal} in decimal, which {other} already uses.",
                         {{"value", l.written},
                          {"key", KeyText(static_cast<uint8_t>(whole))},
                          {"decimal", whole},
                          {"other", Key(taken)}}),
             taken < 0 ? Msg("Fix: write {edit}.") : WriteSuggestion(l.v, l.s)}),
        {{}, {{l.key, taken < 0 ? std::to_string(whole) : Suggested(l.v, l.s)}}});
}

// What the code it took does.

// What the code taken is, with why where it is not what was written: a clause the code rules start with.
Message RangeText(const SettingReading& l)
{
    // The turn step is a plain number, so it is printed as one; a key label would be wrong for it.
    const Message code = IsKeySetting(l.s) ? CodeText(l.code) : Message(std::to_string(l.code));
    // The clause has no full stop, because each rule continues it or closes it itself. An in-range
    // value needs no reason, so the clause names only the setting and its code.
    if (!l.range)
        return Msg("{setting} is {code}", {{"setting", l.key}, {"code", code}});
    // For example, -182 becomes 74, because the low 8 bits of a negative number equal the number
    // plus a multiple of 256: 256 - 182 = 74.
    if (l.written[0] == '-')
        return Msg(
            "{lead} is negative: the plugin keeps only the low 8 bits of the number Windows reads, so it uses {code}",
            {{"lead", l.lead}, {"code", code}});
    // For example, 330 becomes 74, since 330 - 256 = 74.
    return Msg(
        "{lead} is more than 255: the plugin keeps only the low 8 bits of the number Windows reads, so it uses {code}",
        {{"lead", l.lead}, {"code", code}});
}

// The hexadecimal list's reading, where it is a free everyday key: a sentence of its own.
Message HexText(const SettingReading& l)
{
    // Without a fitting reading this is an empty message, so that a rule can list it among its
    // sentences without a test of its own.
    return l.hexFits ? Msg("If you took {value} from Microsoft's list of key codes, that list is in hexadecimal: "
                           "there {value} is {key}, {decimal} in decimal.",
                           {{"value", l.written}, {"key", KeyText(static_cast<uint8_t>(l.hex))}, {"decimal", l.hex}})
                     : Message();
}

// Turns on the same flag as HexText, so that a rule using both either explains the hexadecimal
// reading and offers it, or does neither.
Fix HexFix(const SettingReading& l)
{
    return l.hexFits ? Fix{{}, {{l.key, std::to_string(l.hex)}}} : Fix{};
}

std::optional<Finding> NoKeySendsIt(const SettingReading& l)
{
    // Standing first in CodeRules, this rule leaves the later key rules only codes that have a
    // name. The turn step is not a key and passes through.
    if (!IsKeySetting(l.s) || KeyName(l.code) != nullptr)
        return std::nullopt;
    const MessageArgs args = {{"range", RangeText(l)}, {"code", int(l.code)}};
    // The last branch takes any key setting other than right and left. A further key setting would
    // get the text about moving to the player, here and in EveryClick, until it has a branch of
    // its own.
    const Message never = l.s == RightSetting
        ? MsgIn("setting.no-key", "{range}: no key sends code {code}, so the plugin never turns right.", args)
        : l.s == LeftSetting
        ? MsgIn("setting.no-key", "{range}: no key sends code {code}, so the plugin never turns left.", args)
        : MsgIn("setting.no-key", "{range}: no key sends code {code}, so the plugin never moves to the player.", args);
    // The sentence and the fix choose by the same flag and have to stay in step, or the report
    // would describe one edit and carry another.
    return About(l, "setting.no-key", Severity::Error,
                 Sentences({never, HexText(l), l.hexFits ? Msg("Fix: write {edit}.") : WriteSuggestion(l.v, l.s)}),
                 l.hexFits ? HexFix(l) : Suggestion(l));
}

// A warning and not an error, because the setting does work, only on every click.
std::optional<Finding> EveryClick(const SettingReading& l)
{
    if (!IsKeySetting(l.s) || !IsClickButton(l.code))
        return std::nullopt;
    const MessageArgs args = {{"range", RangeText(l)}};
    const Message every = l.s == RightSetting
        ? MsgIn("setting.every-click", "{range}: the plugin turns right on every click of it.", args)
        : l.s == LeftSetting
        ? MsgIn("setting.every-click", "{range}: the plugin turns left on every click of it.", args)
        : MsgIn("setting.every-click", "{range}: the plugin moves to the player on every click of it.", args);
    // Without a hexadecimal reading the fix stays empty: the text leaves the choice of key to the
    // player.
    return About(l, "setting.every-click", Severity::Warning,
                 Sentences({every, HexText(l),
                            l.hexFits ? Msg("Fix: choose a key, or another mouse button (4, 5 or 6), or write {edit}.")
                                      : Msg("Fix: choose a key, or another mouse button (4, 5 or 6).")}),
                 HexFix(l));
}

// A press of it takes the focus from the game, which then sees the turn key released.
std::optional<Finding> StartMenuKey(const SettingReading& l)
{
    if (!IsKeySetting(l.s) || !TakesTheFocus(l.code))
        return std::nullopt;
    // Every other code that TakesTheFocus accepts is described below as a Windows key, so a code
    // added to that test needs a branch here too.
    if (l.code == Vk::Apps)
        return About(l, "setting.takes-the-focus", Severity::Warning,
                     Sentences({MsgIn("setting.takes-the-focus",
                                      "{range}, the Menu key: pressing it opens a context menu, which takes the focus "
                                      "from the game, so the plugin's key stops working until you click back into the "
                                      "game.",
                                      {{"range", RangeText(l)}}),
                                WriteSuggestion(l.v, l.s)}),
                     Suggestion(l));
    return About(l, "setting.takes-the-focus", Severity::Warning,
                 Sentences({MsgIn("setting.takes-the-focus",
                                  "{range}, a Windows key: pressing it opens the Start menu, which takes the focus "
                                  "from the game, so the plugin's key stops working until you click back into the "
                                  "game.",
                                  {{"range", RangeText(l)}}),
                            WriteSuggestion(l.v, l.s)}),
                 Suggestion(l));
}

std::optional<Finding> UnusualKey(const SettingReading& l)
{
    if (!IsKeySetting(l.s) || !IsUnusualKey(l.code))
        return std::nullopt;
    const MessageArgs args = {{"range", RangeText(l)}};
    // Esc and the input-method range get reasons of their own; whatever else IsUnusualKey accepts
    // gets the general one.
    const Message why = l.code == Vk::Esc
        ? MsgIn("setting.unusual-key", "{range}, the key that games keep for their menu.", args)
        : l.code >= Vk::ImeFirst && l.code <= Vk::ImeLast
        ? MsgIn("setting.unusual-key", "{range}, a key that only East Asian input methods send.", args)
        : MsgIn("setting.unusual-key", "{range}, a key that ordinary keyboards do not send.", args);
    // The wording is conditional because the hexadecimal reading is only a guess: the key as
    // written may be what the player wants.
    return About(l, "setting.unusual-key", Severity::Warning,
                 Sentences({why, HexText(l),
                            l.hexFits ? Msg("Fix: write {edit} if that is the key you mean.")
                                      : Msg("Fix: choose another key (velbrook-check --codes lists them).")}),
                 HexFix(l));
}

std::optional<Finding> KeyOutOfRange(const SettingReading& l)
{
    // The rules before this one have already dealt with codes that no key sends, click buttons,
    // focus keys and unusual keys, quoting the range in their own text. What is left is a usable
    // key reached through an out-of-range number.
    if (!IsKeySetting(l.s) || !l.range)
        return std::nullopt;
    // Two different numbers can end on one key: 330 here and 74 on another setting both give 74.
    // Writing 74 would keep the clash, so this case offers the suggested value.
    const int taken = TakenByOther(l.v, l.s, l.code);
    if (taken >= 0)
        return About(l, "setting.out-of-range-taken", Severity::Warning,
                     Sentences({MsgIn("setting.out-of-range-taken", "{range}, which {other} uses too.",
                                      {{"range", RangeText(l)}, {"other", Key(taken)}}),
                                WriteSuggestion(l.v, l.s)}),
                     Suggestion(l));
    // The fix writes the code already in use, 74 for 330, so the plugin behaves as before and only
    // the line becomes clear.
    return About(l, "setting.out-of-range", Severity::Warning,
                 Sentences({MsgIn("setting.out-of-range", "{range}.", {{"range", RangeText(l)}}),
                            Msg("Fix: write {edit} if that is the key you mean.")}),
                 {{}, {{l.key, std::to_string(l.code)}}});
}

// Another key setting names a key only in the hexadecimal list: where this one's hexadecimal reading is a key
// of the same group (the Numpad, the arrows, the F keys), the file was most likely copied from that list.
std::optional<Finding> HexadecimalThroughout(const SettingReading& l)
{
    const int evidence = l.v.hexListSetting;
    // A setting cannot be evidence for itself, so the one that raised the suspicion is left out.
    // Example: 68 is the key D, but in hexadecimal it is 6 * 16 + 8 = 104, Numpad 8, and this rule
    // speaks if the other setting's reading lies on the Numpad too.
    if (!IsKeySetting(l.s) || !l.hexFits || evidence < 0 || evidence == l.s || KeyGroup(l.hex) != l.v.hexListGroup)
        return std::nullopt;
    // Relies on the view naming only a setting that has an entry, as the result of EntryOf is used
    // without a test.
    const std::string other = Shown(EntryOf(l.v, evidence)->value);
    return About(l, "setting.hexadecimal-throughout", Severity::Warning,
                 Sentences({MsgIn("setting.hexadecimal-throughout",
                                  "{setting}={value} is {code}, but {other}={other_value} names a key only in "
                                  "Microsoft's list of key codes, which is in hexadecimal: this file looks copied from "
                                  "it, and there {value} is {key}, {decimal} in decimal.",
                                  {{"setting", l.key},
                                   {"value", l.written},
                                   {"code", CodeText(l.code)},
                                   {"other", Key(evidence)},
                                   {"other_value", other},
                                   {"key", KeyText(static_cast<uint8_t>(l.hex))},
                                   {"decimal", l.hex}}),
                            Msg("Fix: write {edit} if that is the key you mean.")}),
                 HexFix(l));
}

// An everyday key: a hint where the file looks taken from the hexadecimal list (another key on the Numpad).
std::optional<Finding> HexadecimalHint(const SettingReading& l)
{
    // Comes after HexadecimalThroughout and so sees only what that rule let pass. It asks for
    // weaker signs: a Numpad key elsewhere, and a hexadecimal reading that is a Num Lock key.
    if (!IsKeySetting(l.s) || !l.hexFits || !l.v.numpadElsewhere || !IsNumLockKey(static_cast<uint8_t>(l.hex)))
        return std::nullopt;
    // Only a note, and without a fix, because the key as written works and may well be intended.
    // HexText is never empty here, since the rule requires hexFits.
    return About(l, "setting.hexadecimal-hint", Severity::Note,
                 Sentences({MsgIn("setting.hexadecimal-hint", "{setting}={value} is {code}.",
                                  {{"setting", l.key}, {"value", l.written}, {"code", CodeText(l.code)}}),
                            HexText(l)}));
}

std::optional<Finding> StepTurnsNothing(const SettingReading& l)
{
    // The key rules above all pass over the turn step, so this rule and the next are the only ones
    // that judge it. The test uses the code after the cut to 8 bits: 261 becomes 5 and is caught
    // here, while 258 becomes 2 and goes on to StepOutOfRange.
    if (IsKeySetting(l.s) || Turns(l.code))
        return std::nullopt;
    return About(
        l, "setting.step-turns-nothing", Severity::Error,
        Sentences({MsgIn("setting.step-turns-nothing",
                         "{range}: only 1 to 4 turn (by 100 to 400), so the turn keys send nothing; pressing one "
                         "still lets the key for moving to the player act again.",
                         {{"range", RangeText(l)}}),
                   WriteSuggestion(l.v, l.s)}),
        {{}, {{l.key, SettingTable[l.s].example}}});
}

std::optional<Finding> StepOutOfRange(const SettingReading& l)
{
    // StepTurnsNothing has already taken the steps that do not turn, so a number that arrives here
    // does turn, only not by what was written.
    if (IsKeySetting(l.s) || !l.range)
        return std::nullopt;
    // For 258 the code is 2, so the text gives a turn step of 200 and the fix writes 2. The
    // product is computed as an int and does not wrap at 255.
    return About(l, "setting.step-out-of-range", Severity::Warning,
                 Sentences({MsgIn("setting.step-out-of-range", "{range}, a turn step of {step}.",
                                  {{"range", RangeText(l)}, {"step", l.code * 100}}),
                            Msg("Fix: write {edit} if that is the step you mean.")}),
                 {{}, {{l.key, std::to_string(l.code)}}});
}

// The precedence, in each table: the first rule that finds something is the one finding said.
const LineRule ReadingRules[] = {NoValue,        OtherNotation, KeyNameFree,       KeyNameTaken,
                                 TypedCharacter, NotANumber,    HexadecimalLetters};
// What a key does comes before how its number was written: 257 becomes 1, the left mouse button,
// and is reported for its clicks, with the range explained in the same sentence. KeyOutOfRange
// would say only the latter.
const LineRule CodeRules[] = {NoKeySendsIt,          EveryClick,      StartMenuKey,     UnusualKey,    KeyOutOfRange,
                              HexadecimalThroughout, HexadecimalHint, StepTurnsNothing, StepOutOfRange};

// Adds at most one finding for each table and says whether it did, so that the caller can stop
// there.
bool FirstFound(const LineRule* rules, size_t count, const SettingReading& l, Findings& out)
{
    for (size_t i = 0; i < count; ++i)
        if (std::optional<Finding> found = rules[i](l)) {
            out.push_back(std::move(*found));
            return true;
        }
    return false;
}

}  // namespace

void CheckWrittenSetting(const SettingsView& v, int setting, Findings& out)
{
    const SettingReading l = Read(v, setting);
    // Once the reading itself is explained, the code rules are skipped: they would judge a number
    // that the writer never meant, and a second fix could contradict the first.
    if (FirstFound(ReadingRules, std::size(ReadingRules), l, out))
        return;
    // A number and then more ("74 J"): said beside what the number does; hexadecimal letters have their own.
    if (!HexLetters(l) && l.form.number && !l.form.rest.empty() && l.form.rest[0] != ';' && l.form.rest[0] != '#')
        out.push_back(About(l, "setting.rest-ignored", Severity::Note,
                            MsgIn("setting.rest-ignored",
                                  "{lead}: Windows reads the number at its start, {code}, and ignores the rest "
                                  "(\"{rest}\").",
                                  {{"lead", l.lead}, {"code", int(l.code)}, {"rest", Shown(l.form.rest)}})));
    // The result is not needed, since nothing follows. A setting that no rule objects to adds
    // nothing, and one with ignored text after its number can have both that note and one finding
    // from here.
    FirstFound(CodeRules, std::size(CodeRules), l, out);
}
