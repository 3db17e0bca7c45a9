/*
 * Turns the facts gathered about a folder into findings, a table of settings and the text a user
 * reads. Analyze drives one Analysis object through its steps; they share its fields, so ReadText
 * has to fill these before the others look. Two sources meet here: the numbers the platform's
 * reader returned decide what the plugin uses, while this code's own look at the text supplies
 * lines and spellings to explain them. Findings pile up in step order and are sorted by severity
 * at the end. FormatReport then lays out the finished Report in wrapped lines and fixed columns.
 */
#include "check/report.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "check/ini_text.h"
#include "check/key_names.h"
#include "control/commands.h"
#include "engine/engine.h"
#include "settings/settings.h"

namespace {

// What the shipped example sets, offered where a value must be written anew.
const char* const SuggestedValue[ControlSettingCount] = {"102", "100", "101", "2"};
// Indexed by setting, in the same order as SuggestedValue, and worded to follow "the plugin" or
// "never". The sensitivity slot is empty because the messages that use this table are reached for
// key settings alone.
const char* const Doing[ControlSettingCount] = {"turns right", "turns left", "moves to the player", ""};

// Pairs and HexListHinted loop with s < SensitivitySetting instead of calling this, so a key
// setting must have an index below SensitivitySetting for both ways of asking to agree.
bool IsKeySetting(int s)
{
    return s != SensitivitySetting;
}

std::string Key(int s)
{
    return ControlSettingKeys[s];
}

std::string CodeText(uint8_t code)
{
    // KeyName gives null for a code that no key sends. A std::string must not be built from null,
    // hence the test before the name is joined on.
    const char* name = KeyName(code);
    return std::to_string(code) + (name != nullptr ? std::string(" (") + name + ")" : std::string(" (no key)"));
}

// An optional minus and digits: what a user means by a number, and what the reader takes as written.
bool IsPlainDecimal(const std::string& text)
{
    // The index where the digits must start: 1 after a minus, else 0. The size test below then
    // rejects both "" and a lone "-", while "-5" passes (size 2, digits from 1). A plus sign, a
    // space or a "0x" makes the text not plain.
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

std::string Lines(const std::vector<int>& lines)
{
    // Joins without a trailing comma by putting the separator before every number but the first:
    // {3, 7} gives "3, 7", and an empty list gives "".
    std::string text;
    for (int line : lines)
        text += (text.empty() ? "" : ", ") + std::to_string(line);
    return text;
}

// Printable ASCII only; anything else shows as '?'.
std::string Ascii(const std::string& text)
{
    std::string out = text;
    // Works byte by byte, so a character of two bytes in UTF-8 shows as two '?' and the length
    // stays the same. The casts matter where char is signed: a byte of 0x80 or more would
    // otherwise compare as negative.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    return out;
}

// Levenshtein distance without regard to case, kept in a single row instead of a full table.
// Swapped letters cost two edits, so "rigth" is 2 away from "right", which UnknownKeys still
// accepts as a near miss.
size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    // Turning an empty prefix of a into the first j characters of b takes j insertions.
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The cell up and to the left, from the previous row. It has to be held apart because row
        // is overwritten from left to right.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before the next assignment replaces it: it is the diagonal for the following
            // column.
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // At this point row[j] still belongs to the previous row (delete from a) and row[j -
            // 1] to the current one (insert from b); the third choice keeps or replaces a
            // character.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The working state of one analysis. It keeps a reference to the facts, so they must outlive it,
// and pointers into its own ini, so ini must not change after ReadText and a copy of the object
// would still point into the first one.
struct Analysis {
    const FolderFacts& facts;
    IniText ini;
    // Indices into ini.sections, not line numbers. Empty both when the text has no [main] and when
    // no text was read, so callers that care must check facts.settings too.
    std::vector<int> mainSections;
    // The first entry found for each setting under a [main], pointing into ini.entries; null when
    // there is none.
    const IniEntry* first[ControlSettingCount] = {};
    // The line of every entry for the setting, duplicates included; more than one means it is set
    // repeatedly.
    std::vector<int> lines[ControlSettingCount];
    // The values after narrowing to 8 bits, which is what the plugin acts on; facts.values keeps
    // the full 32 bits.
    uint8_t uses[ControlSettingCount] = {};
    Report report;

    explicit Analysis(const FolderFacts& f) : facts(f) {}

    void Add(Severity severity, const std::string& text) { report.findings.push_back({severity, text}); }
    // A nonzero value counts as set even if the text look found no entry, as when the file could
    // not be opened here but the platform's reader still returned its values.
    bool Set(int s) const { return !lines[s].empty() || facts.values[s] != 0; }
    bool HasKey(int s) const { return KeyName(uses[s]) != nullptr; }
    // TurnRight merely serves as a probe: what matters is whether this sensitivity yields a
    // command at all.
    bool Turns() const { return TurnCommand(uses[SensitivitySetting], TurnRight) != nullptr; }
    // Looks for a sign that codes were copied from a hexadecimal list. Decimal 60 to 64 are what
    // such a copy of Numpad 0 to 4 looks like, and 96 to 105 show that the Numpad is wanted
    // elsewhere. 65 to 69 are no sign, being the letters A to E.
    bool HexListHinted() const
    {
        for (int s = 0; s < SensitivitySetting; ++s)
            if (first[s] != nullptr && ((uses[s] >= 60 && uses[s] <= 64) || (uses[s] >= 96 && uses[s] <= 105)))
                return true;
        return false;
    }

    void ReadText();
    void Header();
    void PathAndPlace();
    void File();
    void Setting(int s);
    void Pairs();
    void UnknownKeys();
    void Rows();
};

void Analysis::ReadText()
{
    // Done before the early return, because Rows and Pairs need the values even when there is no
    // text to read. Narrowing keeps the low 8 bits: 358 becomes 358 - 256 = 102.
    for (int s = 0; s < ControlSettingCount; ++s)
        uses[s] = NarrowSetting(facts.values[s]);
    if (facts.settings != SettingsFile::Present)
        return;
    ini = ReadIniText(facts.settingsBytes);
    // Collects every section named [main], not just the first, so that File can report repeats and
    // entries under a later one are still found.
    for (size_t i = 0; i < ini.sections.size(); ++i)
        if (SameIniName(ini.sections[i].name, ControlSection))
            mainSections.push_back(static_cast<int>(i));
    for (const IniEntry& e : ini.entries) {
        if (std::find(mainSections.begin(), mainSections.end(), e.section) == mainSections.end())
            continue;
        for (int s = 0; s < ControlSettingCount; ++s) {
            if (SameIniName(e.key, ControlSettingKeys[s])) {
                // The first entry wins, as it does for Windows' reader; later ones merely add
                // their line for the duplicate warning.
                if (first[s] == nullptr)
                    first[s] = &e;
                lines[s].push_back(e.line);
            }
        }
    }
}

void Analysis::Header()
{
    auto& h = report.header;
    h.push_back({"Folder:", facts.folder});
    if (!facts.pluginPresent)
        h.push_back({"Plugin:", facts.pluginName + " is not in this folder"});
    else
        h.push_back(
            {"Plugin:",
             facts.pluginName +
                 (facts.pluginVersion.empty() ? ", no version information" : ", version " + facts.pluginVersion)});

    std::string settings = SettingsFileName;
    switch (facts.settings) {
    case SettingsFile::Missing: settings += " not found"; break;
    case SettingsFile::Folder: settings += " is a folder, not a file"; break;
    case SettingsFile::Unreadable: settings += " cannot be read: " + facts.settingsError; break;
    case SettingsFile::Present:
        settings += ", " + std::to_string(facts.settingsSize) + " bytes, " + EncodingName(ini.encoding);
        // Binary and empty files stop at size and encoding: line ends and sections would say
        // nothing useful about them.
        if (ini.encoding != TextEncoding::Binary && ini.encoding != TextEncoding::Empty)
            settings += std::string(", ") + LineEndsName(ini.lineEnds) + ", " +
                        (mainSections.empty() ? "no [main]"
                                              : "[main] on line " + std::to_string(ini.sections[mainSections[0]].line));
        break;
    }
    h.push_back({"Settings:", settings});

    const std::string engine = EngineDllName;
    // When the engine is in both places, the folder above is the one named.
    h.push_back({"Engine:", engine + (facts.engineAbove ? " found in the folder above"
                                      : facts.engineHere ? " found in this folder"
                                                         : " not found here or in the folder above")});
}

void Analysis::PathAndPlace()
{
    // MAX_PATH is 260. The longest folder path leaves room for the closing NUL, the backslash and
    // the plugin's name: with a name of 12 characters that is 260 - 1 - 1 - 12 = 246.
    if (facts.pluginPath == PluginPath::TooLong)
        Add(Severity::Error, "The plugin's own path here is " + std::to_string(facts.pluginPathLength) +
                                 " characters long, and Windows gives a plugin at most 259: the plugin cannot find "
                                 "its folder and uses 0 for every setting, so no key does anything. Fix: move the "
                                 "game to a shorter folder (the plugin folder's path may have at most " +
                                 std::to_string(MAX_PATH - 1 - 1 - facts.pluginName.size()) + " characters).");
    if (facts.pluginPath == PluginPath::NotAnsi)
        Add(Severity::Error, "This folder's path has characters that the system's ANSI code page cannot write: the "
                             "plugin sees them as '?', cannot find " + std::string(SettingsFileName) +
                                 " and uses 0 for every setting, so no key does anything. Fix: use folder names "
                                 "with only characters of the system's language, or move the game.");
    // The engine is looked at only when the plugin is present: in a mere download folder a missing
    // engine is to be expected, and a second warning would distract from the first.
    if (!facts.pluginPresent)
        Add(Severity::Warning, "There is no " + facts.pluginName +
                                   " in this folder: this looks like the download folder. Fix: copy " +
                                   facts.pluginName + " and " + SettingsFileName +
                                   " into the folder where the engine loads its .asi plugins, and check that folder.");
    else if (!facts.engineAbove && !facts.engineHere)
        Add(Severity::Warning, std::string(EngineDllName) +
                                   " is neither in this folder nor in the folder above: unless the game finds the "
                                   "engine elsewhere, the plugin shows \"Can't load " + EngineDllName +
                                   "...\" and the game closes. Fix: install the engine in the game folder.");
}

// Judges the file as a whole, before any single setting. The three states without readable text
// return early; the checks after the switch need the contents in ini and may add several findings
// for one file.
void Analysis::File()
{
    const std::string name = SettingsFileName;
    switch (facts.settings) {
    case SettingsFile::Missing: {
        std::string text = "There is no " + name + " beside " + facts.pluginName +
                           ": the plugin uses 0 for every setting, so no key does anything.";
        // Every look-alike adds a sentence to the same error, so a missing file remains one
        // finding however many candidates there are.
        for (const std::string& lookAlike : facts.lookAlikes)
            text += " A file named " + Ascii(lookAlike) + " is here: rename it to " + name +
                    " (Explorer may hide its last ending).";
        Add(Severity::Error, text + " Fix: put " + name + " from the download in this folder.");
        return;
    }
    case SettingsFile::Folder:
        Add(Severity::Error, name + " here is a folder, not a file: the plugin uses 0 for every setting. Fix: "
                                    "remove or rename that folder and put the settings file in its place.");
        return;
    case SettingsFile::Unreadable:
        Add(Severity::Warning, name + " cannot be opened by this check (" + facts.settingsError +
                                   "); the values shown are what Windows' own reader returned. Fix: close the "
                                   "program that holds the file, and check that you may read it.");
        return;
    case SettingsFile::Present:
        break;
    }

    // Does not return: the size and repeated-section checks still apply. The check for a missing
    // [main] leaves binary files out, since this error already covers them.
    if (ini.encoding == TextEncoding::Binary)
        Add(Severity::Error, name + " does not look like text (it holds NUL bytes): the values shown are what "
                                    "Windows' reader made of it. Fix: replace it with the " + name +
                                    " from the download.");
    if (facts.settingsSize > MaxTextLook)
        Add(Severity::Note, name + " is " + std::to_string(facts.settingsSize) +
                                " bytes long; only its first 8 MB were looked at here (the plugin reads it whole).");
    if (ini.encoding == TextEncoding::Utf8Bom && !mainSections.empty() && ini.sections[mainSections[0]].line == 1)
        Add(Severity::Error, name + " starts with a UTF-8 byte order mark, and [main] is on its first line: Windows "
                                    "does not see that line as [main], so the plugin uses 0 for every setting (even "
                                    "where this check's platform reads it). Fix: save the file as ANSI, or put a "
                                    "comment line (; ...) above [main].");
    if (mainSections.empty() && ini.encoding != TextEncoding::Binary) {
        std::string present;
        for (const IniSection& s : ini.sections)
            present += (present.empty() ? "" : ", ") + ("[" + Ascii(s.name) + "]");
        Add(Severity::Error,
            name + " has no [main] section (" +
                (present.empty() ? std::string("it has no sections at all") : "its sections: " + present) +
                "): the plugin uses 0 for every setting. Fix: put a line [main] above the settings.");
    }
    // mainSections holds indices, so they are turned into line numbers before being shown.
    if (mainSections.size() > 1) {
        std::vector<int> at;
        for (int i : mainSections)
            at.push_back(ini.sections[i].line);
        Add(Severity::Warning, "[main] appears " + std::to_string(at.size()) + " times (lines " + Lines(at) +
                                   "). Fix: keep one [main], with all four settings in it.");
    }
}

// Explains one setting in a fixed order: not set, set twice, empty, not a number, out of range,
// and last whether the value does anything. The first and third end the check; the others go on,
// so one setting can yield several findings.
void Analysis::Setting(int s)
{
    const std::string key = Key(s);
    const uint32_t raw = facts.values[s];
    // Without a readable [main] or a whole path, the cause is reported once by File or
    // PathAndPlace; repeating it for each setting would bury it.
    const bool usable = facts.settings == SettingsFile::Present && !mainSections.empty() &&
                        facts.pluginPath == PluginPath::Whole;
    if (!usable)
        return;

    if (first[s] == nullptr) {
        if (raw != 0)
            return;  // the platform found it where this look did not: its value stands
        // A missing key costs one action, so it is a warning; a missing sensitivity disables both
        // turns, so it is an error.
        if (IsKeySetting(s))
            Add(Severity::Warning, key + " is not set, so it is 0: no key sends code 0, so the plugin never " +
                                       Doing[s] + ". Fix: add " + key + "=" + SuggestedValue[s] + " to [main].");
        else
            Add(Severity::Error, "sensitivity is not set, so it is 0: the turn keys send nothing (they still re-arm "
                                 "move-to-player). Fix: add sensitivity=2 to [main].");
        return;
    }

    // Cleaned before the tests as well as for display. An odd byte becomes '?', which
    // IsPlainDecimal rejects, so the text shown and the text judged are the same.
    const std::string written = Ascii(first[s]->value);
    const std::string at = " on line " + std::to_string(first[s]->line);
    // Shown as signed, so that a setting of -1 appears as -1 and not as 4294967295.
    const std::string reads = std::to_string(static_cast<int32_t>(raw));
    const std::string shown = IsKeySetting(s) ? CodeText(uses[s]) : std::to_string(uses[s]);
    if (lines[s].size() > 1)
        Add(Severity::Warning, key + " is set " + std::to_string(lines[s].size()) + " times (lines " + Lines(lines[s]) +
                                   "): Windows uses the first one, " + key + "=" + written + ". Fix: keep one.");

    if (written.empty()) {
        Add(Severity::Error,
            key + " has no value" + at + ": the plugin reads 0. Fix: write " + key + "=" + SuggestedValue[s] +
                (IsKeySetting(s) ? " (velbrook-check --codes lists the keys)." : "."));
        return;
    }
    if (!IsPlainDecimal(written)) {
        // Zero is treated as the reader finding no number, an error. Otherwise it made something
        // of the text, and the user is asked to confirm it. A result above 255, say 358, is shown
        // in full here, because the range warning below explains how it becomes 102.
        if (raw == 0)
            Add(Severity::Error,
                key + "=" + written + at + " is not a decimal number: the plugin reads 0. Fix: write " + key + "=" +
                    SuggestedValue[s] + (IsKeySetting(s) ? " (velbrook-check --codes lists the keys' numbers)." : "."));
        else
            Add(Severity::Warning,
                key + "=" + written + at + " is not a plain decimal number: the plugin reads it as " +
                    (raw > 255 ? reads : shown) + ". Fix: write " + key + "=" + std::to_string(uses[s]) +
                    " if that is what you mean.");
    }
    // Parsed only to explain: the value itself is the platform's.
    const bool negative = IsPlainDecimal(written) && written[0] == '-' && written != "-0";
    // Judged from the text as well as from raw, because a huge number may come back small:
    // 4294967398 is 2^32 + 102, so a reader that wraps would return 102 and raw > 255 alone would
    // miss it.
    const bool large = IsPlainDecimal(written) && !negative &&
                       (written.size() > 10 || std::strtoull(written.c_str(), nullptr, 10) > 255);
    // Low 8 bits, worked through: 358 is 256 + 102, and -154 is 102 - 256, so both act as 102.
    // "-0" is not counted as negative because it is plain zero.
    if (raw > 255 || negative || large)
        Add(Severity::Warning, key + "=" + written + at + " is " + (negative ? "negative" : "more than 255") +
                                   ": the reader takes it as " + reads + ", and only its low 8 bits count, so the "
                                   "plugin uses " + shown + ". Fix: write " + key + "=" + std::to_string(uses[s]) +
                                   " if that is what you mean.");

    // Sensitivity is no key code, so it ends here, before the checks on keys.
    if (!IsKeySetting(s)) {
        if (!Turns())
            Add(Severity::Error, "sensitivity is " + std::to_string(uses[s]) +
                                     ": only 1 to 4 turn (by 100 to 400), so the turn keys send nothing; they still "
                                     "re-arm move-to-player. Fix: write sensitivity=2.");
        return;
    }
    const uint8_t code = uses[s];
    // Microsoft's list of key codes is in hexadecimal: its "66" (Numpad 6) is 102 in decimal, and 66 is B.
    // Said only where the file hints at it: a 6x that no key sends, or the Numpad used by another setting.
    if (written.size() == 2 && written[0] == '6' && IsPlainDecimal(written) && HexListHinted()) {
        // Reads the same two digits in base 16: "66" is 6 * 16 + 6 = 102. The result lies between
        // 96 and 105, and its name goes into the message without a null test, so KeyNames must
        // hold all ten of those codes.
        const uint8_t hex = static_cast<uint8_t>(std::strtoul(written.c_str(), nullptr, 16));
        Add(Severity::Note, key + "=" + written + " is " + CodeText(code) + ". If you took " + written +
                                " from Microsoft's list of key codes, that list is in hexadecimal: there " + written +
                                " is " + KeyName(hex) + ", which is " + std::to_string(hex) + " in decimal.");
    }
    // An explicit 0 ends here too. Codes 1 and 2 are the left and right mouse buttons: they work,
    // but fire on ordinary clicks, hence a warning and not an error.
    if (!HasKey(s))
        Add(Severity::Error, key + " is " + std::to_string(code) + ": no key sends code " + std::to_string(code) +
                                 ", so the plugin never " + Doing[s] +
                                 ". Fix: choose a key's code (velbrook-check --codes lists them).");
    else if (code == 1 || code == 2)
        Add(Severity::Warning, key + " is " + CodeText(code) + ": the plugin " + Doing[s] +
                                   " on every click of it. Fix: choose a key, or another mouse button (4, 5 or 6).");
}

void Analysis::Pairs()
{
    // With no whole path the plugin uses 0 throughout, so clashes between the values shown would
    // not happen. The state of the file needs no test: Set is false for a setting with no entry
    // and value 0.
    if (facts.pluginPath != PluginPath::Whole)
        return;
    // HasKey keeps out codes that no key sends: two settings on such a code never clash, and
    // Setting deals with the code itself.
    if (Set(RightSetting) && Set(LeftSetting) && uses[RightSetting] == uses[LeftSetting] && HasKey(RightSetting))
        Add(Severity::Error, "right and left are both " + CodeText(uses[RightSetting]) +
                                 ": while it is held, every pass sends both turns, and they cancel out. Fix: give "
                                 "them different keys.");
    // Each turn is compared with moveto separately, so three equal keys give the error above and
    // two warnings.
    for (int s : {RightSetting, LeftSetting})
        if (Set(s) && Set(MovetoSetting) && uses[s] == uses[MovetoSetting] && HasKey(s))
            Add(Severity::Warning, Key(s) + " and moveto are both " + CodeText(uses[s]) +
                                       ": while it is held, every pass sends \"" + MovetoCommand +
                                       "\" as well as the turn. Fix: give them different keys.");

    // Gathered into one note, as the advice is the same for all of them.
    std::vector<std::string> numpad;
    for (int s = 0; s < SensitivitySetting; ++s)
        if (Set(s) && IsNumLockKey(uses[s]))
            numpad.push_back(Key(s));
    if (!numpad.empty()) {
        std::string who = numpad[0];
        // The last name is joined by "and", earlier ones by a comma: "right and left" for two,
        // "right, left and moveto" for three.
        for (size_t i = 1; i < numpad.size(); ++i)
            who += (i + 1 == numpad.size() ? " and " : ", ") + numpad[i];
        Add(Severity::Note, who + (numpad.size() == 1 ? " is a Numpad key" : " are Numpad keys") +
                                ": while NumLock is off (or Shift is held) the Numpad sends other codes (arrows, "
                                "Home, Clear...), and the plugin does not see them. Keep NumLock on, or choose "
                                "other keys.");
    }
}

void Analysis::UnknownKeys()
{
    for (const IniEntry& e : ini.entries) {
        if (std::find(mainSections.begin(), mainSections.end(), e.section) == mainSections.end())
            continue;
        bool known = false;
        std::string nearMiss;
        for (int s = 0; s < ControlSettingCount; ++s) {
            known |= SameIniName(e.key, ControlSettingKeys[s]);
            // Takes the first setting within two edits, in setting order, not the closest one. The
            // result matters only when the key turns out to be unknown.
            if (nearMiss.empty() && EditDistance(e.key, ControlSettingKeys[s]) <= 2)
                nearMiss = ControlSettingKeys[s];
        }
        if (!known)
            Add(Severity::Warning, "[main] has \"" + Ascii(e.key) + "\" on line " + std::to_string(e.line) +
                                       ", which the plugin does not read." +
                                       (nearMiss.empty() ? " Fix: remove it." : " Did you mean " + nearMiss + "?"));
    }
}

// Makes a row for every setting, even where Setting returned early, so the table is complete in
// any state of the folder.
void Analysis::Rows()
{
    for (int s = 0; s < ControlSettingCount; ++s) {
        SettingRow row;
        row.key = Key(s);
        // 0 stands for no entry; FormatReport prints it as "-".
        row.line = first[s] != nullptr ? first[s]->line : 0;
        row.written = first[s] != nullptr ? Ascii(first[s]->value) : "(not set)";
        row.uses = uses[s];
        // Sensitivity leaves keyName empty, and FormatReport relies on that to print its row on
        // one line.
        if (IsKeySetting(s)) {
            const char* name = KeyName(uses[s]);
            row.keyName = name != nullptr ? name : "no key sends code " + std::to_string(uses[s]);
            if (name == nullptr)
                row.does = "nothing";
            else if (s == MovetoSetting)
                row.does = "moves to the player once; again after a turn";
            else if (Turns())
                row.does = std::string(Doing[s]) + " while held";
            else
                row.does = "turns nothing (sensitivity)";
        } else {
            const char* command = TurnCommand(uses[s], TurnRight);
            const std::string text = command != nullptr ? command : "";
            // The last word of the command is the step. Were there no space, rfind would give
            // npos, and npos + 1 is 0, so the whole text would be shown.
            row.does = command != nullptr ? "turn step " + text.substr(text.rfind(' ') + 1) : "turns nothing";
        }
        report.rows.push_back(row);
    }
}

}  // namespace

// ReadText comes first because the other steps use what it stores. The order of the rest sets the
// order of findings of equal severity.
Report Analyze(const FolderFacts& facts)
{
    Analysis a(facts);
    a.ReadText();
    a.Header();
    a.PathAndPlace();
    a.File();
    for (int s = 0; s < ControlSettingCount; ++s)
        a.Setting(s);
    a.Pairs();
    a.UnknownKeys();
    a.Rows();

    // Relies on Severity being declared Error, Warning, Note. The sort must be stable, or findings
    // of one severity would lose the order of the checks.
    std::stable_sort(a.report.findings.begin(), a.report.findings.end(),
                     [](const Finding& x, const Finding& y) { return x.severity < y.severity; });
    a.report.exitStatus = 0;
    // The worst finding decides: 2 for an error, 1 for a warning, 0 for notes or nothing.
    for (const Finding& f : a.report.findings)
        a.report.exitStatus = std::max(a.report.exitStatus,
                                       f.severity == Severity::Error         ? 2
                                           : f.severity == Severity::Warning ? 1
                                                                             : 0);
    return a.report;
}

// Fills lines word by word, with lead at the start of the first and indent spaces before the
// others. With lead "Hi: ", text "aa bb cc", indent 4 and width 9, "Hi: aa bb" is exactly 9 wide
// and stays; adding cc would make 12, so it goes to a second line.
std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width)
{
    std::string out, line = lead;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Two spaces in a row give an empty word; skipping it folds them into one.
        if (word.empty())
            continue;
        const size_t margin = out.empty() ? 0 : indent;
        // True while the line holds no word yet. Such a line takes the next word whatever its
        // length, so an overlong word, such as a path, stays whole instead of leaving an empty
        // line before it.
        const bool fresh = line.empty() || (out.empty() && line == lead);
        if (!fresh && margin + line.size() + 1 + word.size() > width) {
            out += std::string(margin, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() || (out.empty() && line == lead) ? "" : " ") + word;
    }
    // With empty text the loop never runs, and out.empty() makes sure the lead is still printed.
    if (!line.empty() || out.empty())
        out += std::string(out.empty() ? 0 : indent, ' ') + line + "\n";
    return out;
}

namespace {

std::string Column(const std::string& text, size_t width, bool right = false)
{
    // Text that exactly fits is kept whole. In a cell of 12, longer text keeps 9 characters and
    // gets "...". Width must be at least 3 whenever text can exceed it, or the subtraction wraps.
    std::string cell = text.size() > width ? text.substr(0, width - 3) + "..." : text;
    const std::string pad(width - cell.size(), ' ');
    return right ? pad + cell : cell + pad;
}

}  // namespace

std::string FormatReport(const Report& report, const std::string& title)
{
    std::string out = title + "\n\n";
    for (const auto& [label, text] : report.header)
        out += Wrap(Column(label, 10), text, 10);

    out += "\nLine Setting     Written      Uses Key, and what the plugin does\n";
    for (const SettingRow& row : report.rows) {
        // The cells and their spaces take 4 + 1 + 11 + 1 + 12 + 1 + 4 + 1 = 35 columns, which is
        // where the 35 spaces below come from: they put the effect under the key's name. Change
        // both together.
        out += Column(row.line != 0 ? std::to_string(row.line) : "-", 4, true) + " " + Column(row.key, 11) + " " +
               Column(row.written, 12) + " " + Column(std::to_string(row.uses), 4, true) + " ";
        out += row.keyName.empty() ? row.does + "\n" : row.keyName + "\n" + std::string(35, ' ') + row.does + "\n";
    }

    // Indexed by Severity, so its values must remain 0, 1 and 2 for error, warning and note.
    int counts[3] = {};
    if (!report.findings.empty())
        out += "\nFindings, most serious first:\n";
    for (const Finding& f : report.findings) {
        ++counts[static_cast<int>(f.severity)];
        // All three labels are padded to 9 characters, the indent passed to Wrap, so wrapped lines
        // align with the first.
        const char* label = f.severity == Severity::Error ? "ERROR    "
            : f.severity == Severity::Warning             ? "WARNING  "
                                                          : "NOTE     ";
        out += Wrap(label, f.text, 9);
    }

    const auto count = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    // Notes are counted but do not alter the sentence; an error outranks a warning. The indent of
    // 8 is the length of "Result: ".
    out += "\n" + Wrap("Result: ", count(counts[0], "error") + ", " + count(counts[1], "warning") + ", " +
                                    count(counts[2], "note") + ": " +
                                    (counts[0] ? "the plugin will not do what the file seems to say."
                                     : counts[1] ? "the plugin will do what the file says, but read the warnings."
                                                 : "the plugin will do what the file says."),
                  8);
    return out;
}

std::string FormatKeyCodes()
{
    std::string out = "Windows virtual-key codes, in decimal, for velbrook.ini:\n\n";
    // Lists the codes in the order of the KeyNames table, without sorting them.
    for (int i = 0; i < KeyNameCount; ++i)
        out += Column(std::to_string(KeyNames[i].code), 5, true) + "  " + KeyNames[i].name + "\n";
    out += "\nAny other code from 0 to 255 is sent by no key.\n";
    return out;
}
