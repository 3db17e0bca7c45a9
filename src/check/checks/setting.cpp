/*
 * Judges one setting: whether it has a line the plugin reads, what its value becomes, and which
 * edit would put it right. A setting without a line goes through a search for where its value may
 * have ended up; one with a line has its text classified first and then its resulting code or turn
 * step judged. Repeated lines are reported after either path. A finding can carry a Fix, the lines
 * to remove and the values to write, which must agree with the edit its text describes. View and
 * entries are only read; the findings list is the sole output.
 */
#include <tuple>

#include "check/checks/checks.h"
#include "check/checks/common.h"
#include "check/key_names.h"
#include "check/text.h"

namespace {

// For messages only: a fix takes its value from the entry itself through KeptValue, not from this
// form.
std::string Shown(const std::string& written)
{
    return Ascii(written, ValueShown);
}

// The setting has no line in the first [main]: where it went, and what the plugin does without it.
void Missing(const SettingsView& v, int s, Findings& out)
{
    if (v.facts.values[s] != 0)
        return;  // the platform found it where this look did not: its value stands
    const std::string key = Key(s);
    // The effect is worded once here, because every finding below repeats it whatever the cause
    // turns out to be.
    const std::string effect = IsKeySetting(s)
        ? "The plugin uses 0 for " + key + ", which no key sends, so it never " + SettingTable[s].doing + "."
        : "Its step is 0, so the turn keys send nothing (they still re-arm move-to-player).";
    // The searches below run in a fixed order and each ends with a return, so a missing setting
    // gets one finding and one fix. Most of them pass over a line whose value KeptValue cannot
    // keep and go on looking; the first two report the line even then, with a suggested value
    // instead.
    const IniText& ini = v.ini;

    // A line of it under a later [main], or under another section.
    for (const IniEntry& e : ini.entries) {
        if (InFirstMain(v, e) || !SameIniName(e.key, key))
            continue;
        const std::string value = KeptValue(v, s, e.value).value_or(Suggested(v, s));
        // A negative section means that the line stands before any section header, so it must be
        // tested before it is used as an index.
        const std::string section = e.section < 0
            ? std::string("above every section")
            : "under [" + Shown(ini.sections[static_cast<size_t>(e.section)].name) + "] (line " +
                std::to_string(ini.sections[static_cast<size_t>(e.section)].line) + ")";
        // The fix removes the stray line and writes the setting in the first [main]. Doing only
        // the second would leave a line that still looks like a setting but has no effect.
        Add(out, Severity::Error, key,
            key + "=" + Shown(e.value) + " on line " + std::to_string(e.line) + " is " +
                (InMain(v, e) ? "under a second [main] (line " +
                         std::to_string(ini.sections[static_cast<size_t>(e.section)].line) +
                         "): Windows reads only the first [main], on line " +
                         std::to_string(ini.sections[static_cast<size_t>(v.mainSections[0])].line)
                              : section + ", not under [main]: the plugin does not read it") +
                ". " + effect + " Fix: write " + WriteFix(s, value) + " in the first [main], in place of line " +
                std::to_string(e.line) + ".",
            {{e.line}, {{key, value}}});
        return;
    }

    // A misspelt name for it in the first [main], whose value the fix keeps.
    for (const IniEntry& e : ini.entries) {
        if (!InFirstMain(v, e) || !e.assigned || MeantSetting(e.key) != s || SameIniName(e.key, key))
            continue;
        // Left as an optional, because the message differs: it says that the value is kept, or
        // that a working one replaces it.
        const std::optional<std::string> kept = KeptValue(v, s, e.value);
        const std::string value = kept.value_or(Suggested(v, s));
        Add(out, Severity::Error, key,
            key + " is not set: line " + std::to_string(e.line) + " names \"" + Shown(e.key) +
                "\", which the plugin does not read. " + effect + " Fix: rename " + Shown(e.key) + " to " + key +
                (kept ? ", keeping its value: " + WriteFix(s, value) + "."
                      : ", with a value that works: " + WriteFix(s, value) + "."),
            {{e.line}, {{key, value}}});
        return;
    }

    // Written after another setting on that setting's line, "right=74 left=76": the reader ignores it there.
    for (const IniEntry& e : ini.entries) {
        if (!InFirstMain(v, e) || !e.assigned)
            continue;
        const std::string folded = FoldedName(e.value);
        const size_t at = folded.find(key + "=");
        // The key must follow a blank, so that the tail of a longer word does not match, and must
        // not open the value, since then no other value stands before it.
        if (at == std::string::npos || at == 0 || (folded[at - 1] != ' ' && folded[at - 1] != '\t'))
            continue;
        // The position was found in the folded text but cuts the original, so FoldedName must keep
        // every character in its place. For "right=74 left=76" the value is "74 left=76": left
        // starts at 3, and 3 + 4 + 1 = 8 is where "76" begins.
        const std::optional<std::string> kept = KeptValue(v, s, e.value.substr(at + key.size() + 1));
        if (!kept)
            continue;
        // No line is removed here, because the line also holds the other setting's value.
        Add(out, Severity::Error, key,
            key + " is not set: line " + std::to_string(e.line) + " holds " + key + "=" + *kept + " after " +
                Shown(e.key) + "'s value, where the reader ignores it. " + effect + " Fix: write " +
                WriteFix(s, *kept) + " on a line of its own in [main].",
            {{}, {{key, *kept}}});
        return;
    }

    // The value written on a line that the reader passes over: "right:74", "right 74", or ";right=74".
    for (const IniEntry& e : ini.entries) {
        // A line without '=' has its whole text in e.key. The length test makes sure that
        // something follows the setting's name.
        if (!InFirstMain(v, e) || e.assigned || e.key.size() <= key.size() || !SameIniName(e.key.substr(0, key.size()), key))
            continue;
        const std::string rest = e.key.substr(key.size());
        // At least one separator is needed: "right:74" leaves ":74", so the value starts at 1 and
        // is "74", while "right74" gives 0 and is passed over. A line with nothing but separators
        // gives npos. The hyphen is a separator as well, so "right-74" means 74 and not a negative
        // number.
        const size_t value = rest.find_first_not_of(" \t:-");
        const std::optional<std::string> kept =
            value == 0 || value == std::string::npos ? std::nullopt : KeptValue(v, s, rest.substr(value));
        if (!kept)
            continue;
        Add(out, Severity::Error, key,
            key + " is not set: line " + std::to_string(e.line) + ", \"" + Shown(e.key) +
                "\", has no '=', so the plugin does not read it. " + effect + " Fix: write " + WriteFix(s, *kept) +
                " in place of line " + std::to_string(e.line) + ".",
            {{e.line}, {{key, *kept}}});
        return;
    }
    for (const IniEntry& e : ini.commented) {
        // A comment above every section is accepted too, but one under a section other than the
        // first [main] is not.
        if (!SameIniName(e.key, key) || (e.section >= 0 && !InFirstMain(v, e)))
            continue;
        const std::optional<std::string> kept = KeptValue(v, s, e.value);
        if (!kept)
            continue;
        // The comment stays where it is, and the fix only adds a line.
        Add(out, Severity::Error, key,
            key + " is not set: line " + std::to_string(e.line) + " holds " + key + "=" + Shown(e.value) +
                " as a comment, which the plugin does not read. " + effect + " Fix: write " + WriteFix(s, *kept) +
                " on a line of its own in [main], without the comment mark.",
            {{}, {{key, *kept}}});
        return;
    }

    // In a settings file under another name beside this one ("velbrook.ini.txt"), which the plugin never reads.
    for (const auto& [name, bytes] : v.facts.otherSettings) {
        const IniText other = ReadIniText(bytes);
        // Any section of the other file will do, since the value is only a hint at what the user
        // wanted. The first one that can be kept ends the search.
        for (const IniEntry& e : other.entries) {
            if (!e.assigned || !SameIniName(e.key, key))
                continue;
            const std::optional<std::string> kept = KeptValue(v, s, e.value);
            if (!kept)
                continue;
            Add(out, Severity::Error, key,
                key + " is not set. " + effect + " \"" + Ascii(name, 40) + "\", which the plugin does not read, has " +
                    key + "=" + Shown(e.value) + ". Fix: write " + WriteFix(s, *kept) + " in [main] of velbrook.ini.",
                {{}, {{key, *kept}}});
            return;
        }
    }

    // Reached only when no trace of the setting was found, so the value can only be a suggestion.
    Add(out, Severity::Error, key, key + " is not set. " + effect + " Fix: add " + SuggestedFix(v, s) + " to [main].",
        {{}, {{key, Suggested(v, s)}}});
}

// What a key setting's code does: no key, an unusual key, or an everyday one; and Microsoft's hexadecimal
// list, where reading the value as hexadecimal gives a key that fits better.
void ValueForKey(const SettingsView& v, int s, const std::string& lead, bool range, Findings& out)
{
    const std::string key = Key(s);
    // The code after narrowing to 8 bits, so it can differ from the number written: 330 gives 330
    // - 256 = 74.
    const uint8_t code = v.uses[s];
    const std::string written = Shown(EntryOf(v, s)->value);
    const char* doing = SettingTable[s].doing;
    // A value outside 0 to 255 gets no hexadecimal reading; -1 makes hexFits false.
    const int hex = range ? -1 : HexReading(written);
    // The reading is offered only if it is an everyday key, differs from the code in use and is
    // free. Testing hex > 0 first keeps the -1 out of the cast to uint8_t. A written 25, for
    // example, would be 2 * 16 + 5 = 37.
    const bool hexFits =
        hex > 0 && IsEverydayKey(static_cast<uint8_t>(hex)) && hex != code && TakenByOther(v, s, hex) < 0;
    const std::string rangeText = range ? lead + " is " + (written[0] == '-' ? "negative" : "more than 255") +
            ": only the low 8 bits of what the reader takes count, so the plugin uses " + CodeText(code)
                                        : key + " is " + CodeText(code);
    const std::string hexText = hexFits ? " If you took " + written +
            " from Microsoft's list of key codes, that list is in hexadecimal: "
            "there " +
            written + " is " + KeyText(static_cast<uint8_t>(hex)) + ", " + std::to_string(hex) + " in decimal."
                                        : "";
    // Meaningful only where hexFits is true; otherwise it may be the text "-1", which must not
    // reach a fix.
    const std::string hexValue = std::to_string(hex);

    // From here the worst case comes first, and each case returns, so a value out of range that
    // also lands on a code no key sends is reported once. Each message opens with rangeText and so
    // still mentions the range.
    if (KeyName(code) == nullptr) {
        Add(out, Severity::Error, key,
            rangeText + ": no key sends code " + std::to_string(code) + ", so the plugin never " + doing + "." +
                hexText + " Fix: write " + (hexFits ? WriteFix(s, hexValue) + "." : SuggestedFix(v, s) + "."),
            {{}, {{key, hexFits ? hexValue : Suggested(v, s)}}});
        return;
    }
    // Codes 1 and 2 are the left and right mouse buttons. Unless a hexadecimal reading fits, the
    // Fix stays empty, because the choice of another key is the user's.
    if (code == 1 || code == 2) {
        Add(out, Severity::Warning, key,
            rangeText + ": the plugin " + doing + " on every click of it." + hexText +
                " Fix: choose a key, or another mouse button (4, 5 or 6)" +
                (hexFits ? ", or write " + WriteFix(s, hexValue) : std::string()) + ".",
            hexFits ? Fix{{}, {{key, hexValue}}} : Fix{});
        return;
    }
    if (IsUnusualKey(code)) {
        // 27 is tested before the range from 21 to 31, which contains it; the other way round,
        // Escape would be described as an input method's key.
        const std::string why = code == 27 ? ", the key that games keep for their menu"
            : code >= 21 && code <= 31     ? ", a key that only East Asian input methods send"
                                           : ", a key that ordinary keyboards do not send";
        Add(out, Severity::Warning, key,
            rangeText + why + "." + hexText + " Fix: " +
                (hexFits ? "write " + WriteFix(s, hexValue) + " if that is the key you mean."
                         : "choose another key (velbrook-check --codes lists them)."),
            hexFits ? Fix{{}, {{key, hexValue}}} : Fix{});
        return;
    }
    // The key itself is fine here, and only the way it is written is odd. If it is free, the fix
    // writes the code already in use, 74 for 330, so that the behaviour does not change; if
    // another setting has it, the fix suggests a different key.
    if (range) {
        const int taken = TakenByOther(v, s, code);
        if (taken < 0)
            Add(out, Severity::Warning, key,
                rangeText + ". Fix: write " + WriteFix(s, std::to_string(code)) + " if that is the key you mean.",
                {{}, {{key, std::to_string(code)}}});
        else
            Add(out, Severity::Warning, key,
                rangeText + ", which " + Key(taken) + " uses too. Fix: write " + SuggestedFix(v, s) + ".",
                {{}, {{key, Suggested(v, s)}}});
        return;
    }
    // An everyday key: a hint where the file looks taken from the hexadecimal list (another key on the Numpad).
    if (hexFits && v.numpadElsewhere && IsNumLockKey(static_cast<uint8_t>(hex)))
        Add(out, Severity::Note, key, key + "=" + written + " is " + CodeText(code) + "." + hexText).aboutEffect =
            false;
}

// Judges the turn step, again after narrowing: 258 gives 2, which turns by 200 and earns only the
// warning about its range, while 256 gives 0 and is an error. A step from 1 to 4 written plainly
// adds nothing.
void ValueForStep(const SettingsView& v, const std::string& lead, bool range, Findings& out)
{
    const uint8_t step = v.uses[SensitivitySetting];
    const std::string example = SettingTable[SensitivitySetting].example;
    const std::string rangeText = range
        ? lead + " is " + (EntryOf(v, SensitivitySetting)->value[0] == '-' ? "negative" : "more than 255") +
            ": only the low 8 bits of what the reader takes count, so the plugin uses " + std::to_string(step)
        : "sensitivity is " + std::to_string(step);
    if (!Turns(step)) {
        Add(out, Severity::Error, "sensitivity",
            rangeText +
                ": only 1 to 4 turn (by 100 to 400), so the turn keys send nothing; they still re-arm "
                "move-to-player. Fix: write " +
                SuggestedFix(v, SensitivitySetting) + ".",
            {{}, {{"sensitivity", example}}});
    } else if (range) {
        Add(out, Severity::Warning, "sensitivity",
            rangeText + ", a turn step of " + std::to_string(step * 100) +
                ". Fix: write sensitivity=" + std::to_string(step) + " if that is the step you mean.",
            {{}, {{"sensitivity", std::to_string(step)}}});
    }
}

// Digits as a user may have typed them, which the reader does not take: full-width ones (as an East
// Asian input method writes them), or hexadecimal after a capital X. The number they mean, or -1.
long long MeantNumber(const std::string& value, bool& fullWidth)
{
    fullWidth = false;
    std::string digits;
    // Each full-width digit is three bytes in UTF-8, EF BC and then 90 to 99, so the loop moves by
    // three, and i + 2 stays inside the string. EF BC 97 EF BC 94 gives "74".
    for (size_t i = 0; i + 2 < value.size() && value.compare(i, 2, "\xEF\xBC") == 0; i += 3) {
        const unsigned char c = static_cast<unsigned char>(value[i + 2]);
        // Other full-width characters share the first two bytes, so one of them ends the attempt.
        if (c < 0x90 || c > 0x99)
            return -1;
        digits += static_cast<char>('0' + (c - 0x90));
        // True only if the last digit ends exactly at the end of the value; full-width digits
        // followed by plain ones leave it false.
        fullWidth = i + 3 == value.size();
    }
    // Three digits are enough for any code up to 255 and keep stoll far from overflow; the caller
    // rejects what is larger.
    if (fullWidth && !digits.empty() && digits.size() <= 3)
        return std::stoll(digits);
    // Cleared again for a value with too many digits, so that fullWidth is never true together
    // with -1.
    fullWidth = false;
    // One or two digits after the prefix: "0X4A" gives 4 * 16 + 10 = 74. The characters are
    // checked first, so stoll neither throws nor stops early.
    if (value.size() > 2 && value.size() <= 4 && value.compare(0, 2, "0X") == 0 &&
        value.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
        return std::stoll(value.substr(2), nullptr, 16);
    // Octal and binary as some languages write them: "0o112" and "0b1001010" are 74.
    for (const auto& [prefix, allowed, base] : {std::tuple{"0o", "01234567", 8}, std::tuple{"0b", "01", 2}})
        if (value.size() > 2 && value.size() <= 10 && value.compare(0, 2, prefix) == 0 &&
            value.find_first_not_of(allowed, 2) == std::string::npos)
            return std::stoll(value.substr(2), nullptr, base);
    return -1;
}

// Text where the number should be: a key's name, whose code the fix writes, or anything else.
void NotANumber(const SettingsView& v, int s, const IniEntry& e, const std::string& lead, Findings& out)
{
    const std::string key = Key(s);
    const char* doing = SettingTable[s].doing;
    bool fullWidth = false;
    const long long meant = MeantNumber(e.value, fullWidth);
    // The meant number is offered only if it would work for this setting and is free. Otherwise
    // the value is treated below as a name or as plain text. The range is tested before the cast,
    // which would turn 330 into 74.
    if (meant > 0 && meant <= 255 && Works(s, static_cast<uint8_t>(meant)) &&
        TakenByOther(v, s, static_cast<int>(meant)) < 0) {
        const std::string value = std::to_string(meant);
        Add(out, Severity::Error, key,
            lead + (fullWidth                          ? " is written in full-width digits, which the reader does not take"
                    : e.value.compare(0, 2, "0X") == 0 ? " has a capital X, and the reader takes hexadecimal only "
                                                         "after a small one (0x)"
                                                       : " is octal or binary, which the reader does not take") +
                ": the plugin reads 0" +
                (IsKeySetting(s) ? ", which no key sends, so it never " + std::string(doing) : ", which turns nothing") +
                ". Fix: write " + WriteFix(s, value) + ".",
            {{}, {{key, value}}});
        return;
    }
    // Only key settings can be meant by a key's name; for the step, -1 leads straight to the last
    // branch.
    const int named = IsKeySetting(s) ? KeyCodeByName(e.value) : -1;
    const int taken = named > 0 ? TakenByOther(v, s, named) : -1;
    // A name that is free gets its own code as the fix, as J gets 74. If another setting uses that
    // key, the message still explains the name, but the fix suggests a different one.
    if (named > 0 && KeyName(static_cast<uint8_t>(named)) != nullptr && taken < 0) {
        Add(out, Severity::Error, key,
            lead + " is a key's name, not its code: the plugin reads 0, which no key sends, so it never " + doing +
                ". Fix: write " + WriteFix(s, std::to_string(named)) + " (" + KeyText(static_cast<uint8_t>(named)) +
                ").",
            {{}, {{key, std::to_string(named)}}});
    } else if (named > 0 && KeyName(static_cast<uint8_t>(named)) != nullptr) {
        Add(out, Severity::Error, key,
            lead + " is a key's name, not its code: the plugin reads 0, which no key sends, so it never " + doing +
                ". " + KeyText(static_cast<uint8_t>(named)) + " is " + std::to_string(named) + ", which " + Key(taken) +
                " already uses. Fix: write " + SuggestedFix(v, s) + ".",
            {{}, {{key, Suggested(v, s)}}});
    } else {
        Add(out, Severity::Error, key,
            lead + " is not a number: the plugin reads 0" +
                (IsKeySetting(s) ? ", which no key sends, so it never " + std::string(doing)
                                 : ", which turns nothing") +
                ". Fix: write " + SuggestedFix(v, s) + ".",
            {{}, {{key, Suggested(v, s)}}});
    }
}

// The setting's line in the first [main]: what is written there, and what the plugin makes of it.
void Present(const SettingsView& v, int s, Findings& out)
{
    const std::string key = Key(s);
    // Needs a line for the setting; CheckSetting calls this only when EntryOf finds one.
    const IniEntry& e = *EntryOf(v, s);
    const std::string written = Shown(e.value);
    const std::string lead = key + "=" + written + " on line " + std::to_string(e.line);
    const ValueForm form = ReadForm(e.value);
    const char* doing = SettingTable[s].doing;

    // Where the reader took a value all the same (from a later line), the Uses column says what it is.
    if ((e.value.empty() || !e.assigned) && v.facts.values[s] == 0) {
        Add(out, Severity::Error, key,
            lead + (e.assigned ? " has no value" : " has no '='") + ": the plugin reads 0" +
                (IsKeySetting(s) ? ", which no key sends, so it never " + std::string(doing)
                                 : ", which turns nothing") +
                ". Fix: write " + SuggestedFix(v, s) + ".",
            {{}, {{key, Suggested(v, s)}}});
        return;
    }

    // "0X4A", "0o112", "0b1001010": the reader takes the 0 and stops.
    const bool capitalX = form.digits == "0" && !form.rest.empty() &&
                          (form.rest[0] == 'X' || form.rest[0] == 'o' || form.rest[0] == 'b');
    // Covers text that does not start with a number and the prefixes where only the leading 0 is
    // read. Both need the reader's value to be 0 as well, because the message says that the plugin
    // reads 0.
    if ((!form.number || capitalX) && v.facts.values[s] == 0) {
        NotANumber(v, s, e, lead, out);
        return;
    }

    // Digits and then letters that are hexadecimal ("4A"): the reader stops at the first letter.
    const bool hexLetters = IsKeySetting(s) && form.number && !form.hexPrefix && !form.rest.empty() &&
        form.rest.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos &&
        form.digits.size() + form.rest.size() <= 2;
    // For "4A" the digits are "4" and the rest is "A": the plugin uses 4, while the whole read as
    // hexadecimal is 74. If the whole is no everyday key, control goes on to ValueForKey, which
    // judges the digits that were read.
    if (hexLetters) {
        const int whole = HexReading(form.digits + form.rest);
        const uint8_t code = v.uses[s];
        const bool fits = whole > 0 && IsEverydayKey(static_cast<uint8_t>(whole));
        const int taken = fits ? TakenByOther(v, s, whole) : -1;
        const std::string reads = lead + " reads as its leading digits only, " + CodeText(code);
        if (fits) {
            // The fix never puts two settings on one key: where another has that key, it offers a free one.
            const std::string value = taken < 0 ? std::to_string(whole) : Suggested(v, s);
            // An error if the code read from the leading digits does not work, a warning if it
            // does, since then some key acts, though perhaps not the one meant.
            Add(out, Works(s, code) ? Severity::Warning : Severity::Error, key,
                reads + ". If " + written + " is hexadecimal, as in Microsoft's list of key codes, it is " +
                    KeyText(static_cast<uint8_t>(whole)) + ", " + std::to_string(whole) + " in decimal" +
                    (taken < 0 ? ". Fix: write " + WriteFix(s, value) + "."
                               : ", which " + Key(taken) + " already uses. Fix: write " + SuggestedFix(v, s) + "."),
                {{}, {{key, value}}});
            return;
        }
    } else if (form.number && !form.rest.empty() && form.rest[0] != ';' && form.rest[0] != '#') {
        // A rest that starts with ';' or '#' looks like a comment and gets no note. There is no
        // return here: the number does count, so it is still judged below.
        Add(out, Severity::Note, key,
            lead + ": the reader takes the number at its start, " + std::to_string(v.uses[s]) +
                ", and ignores the rest (\"" + Shown(form.rest) + "\").")
            .aboutEffect = false;
    }

    // "-0" is left out, as it is simply 0. Other negative numbers wrap: -182 gives 256 - 182 = 74.
    const bool range = form.number && (form.negative || form.large) && !(form.negative && form.estimate == 0);
    if (IsKeySetting(s))
        ValueForKey(v, s, lead, range, out);
    else
        ValueForStep(v, lead, range, out);
}

void Duplicates(const SettingsView& v, int s, Findings& out)
{
    const std::vector<int>& lines = v.lines[s];
    if (lines.size() < 2)
        return;
    const std::string key = Key(s);
    Fix fix;
    // Relies on the lines being in file order: the first is the one Windows uses, so it stays and
    // the others go. Removing them changes nothing in what the plugin reads.
    fix.removeLines.assign(lines.begin() + 1, lines.end());
    Add(out, Severity::Warning, key,
        key + " is set " + std::to_string(lines.size()) + " times (lines " + LineList(lines) +
            "): Windows uses the first one, " + key + "=" + Shown(EntryOf(v, s)->value) + ". Fix: remove line" +
            (fix.removeLines.size() > 1 ? "s " : " ") + LineList(fix.removeLines) + ".",
        fix);
}

}  // namespace

// Sends the setting down one of two paths, by whether EntryOf finds its line, which Present then
// uses without testing again. Duplicates comes last for both and returns at once unless two or
// more lines are listed.
void CheckSetting(const SettingsView& v, int setting, Findings& out)
{
    if (EntryOf(v, setting) == nullptr)
        Missing(v, setting, out);
    else
        Present(v, setting, out);
    Duplicates(v, setting, out);
}
