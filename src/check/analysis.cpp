/*
 * Turns the facts gathered about a plugin folder into a report: header lines, findings with their
 * fixes, a row per setting, the running programs, a verdict and an exit status. Analyze makes one
 * Analysis and calls its steps in turn; they share the facts, the parsed text and the growing
 * report. ReadText has to run first, because the later steps use the sections, entries and
 * narrowed values that it fills in, and Conclude last, because it sorts and weighs what the others
 * found. The values that the platform read and the lines that the text look found are kept apart,
 * since the two can disagree.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "check/format.h"
#include "check/ini_text.h"
#include "check/key_names.h"
#include "check/report.h"
#include "control/commands.h"
#include "engine/engine.h"
#include "engine/messages.h"
#include "settings/settings.h"

namespace {

// The example file's values, offered where a value must be written anew: never a code that is itself dead.
const char* const ExampleValue[ControlSettingCount] = {"102", "100", "101", "2"};
// Each phrase completes a sentence such as "so it never turns right". The last is empty because
// sensitivity is no key, and the places that use a phrase handle key settings only.
const char* const Doing[ControlSettingCount] = {"turns right", "turns left", "moves to the player", ""};
constexpr size_t ValueShown = 24;  // characters of a written value that a finding quotes

// Sensitivity is the one setting that holds a step instead of a key code. The loops that stop at
// SensitivitySetting rely on the key settings having the lower indexes.
bool IsKeySetting(int s)
{
    return s != SensitivitySetting;
}

std::string Key(int s)
{
    return ControlSettingKeys[s];
}

// "Numpad 6 (NumLock on)" as "Numpad 6, NumLock on", so that it can stand in brackets itself.
std::string KeyText(uint8_t code)
{
    // The code must have a name: a std::string cannot be built from a null pointer, so callers
    // make sure of the name first.
    std::string name = KeyName(code);
    const size_t open = name.find(" (");
    // In "Numpad 6 (NumLock on)" the bracket is found at 8 and the size is 21, so 21 - 8 - 3 = 10
    // characters are taken from position 10: "NumLock on".
    if (open != std::string::npos && name.back() == ')')
        name = name.substr(0, open) + ", " + name.substr(open + 2, name.size() - open - 3);
    return name;
}

// Gives a code with its key in brackets, or with "(no key)". The null test has to come before
// KeyText, which cannot take a code without a name.
std::string CodeText(uint8_t code)
{
    return std::to_string(code) + (KeyName(code) != nullptr ? " (" + KeyText(code) + ")" : " (no key)");
}

// A step turns if there is a command for it. Only the right turn is asked for, so a step is taken
// to work the same way for both directions.
bool Turns(uint8_t sensitivity)
{
    return TurnCommand(sensitivity, TurnRight) != nullptr;
}

// Whether a setting's code does what it is for: a key that some key sends, or a step that turns.
bool Works(int s, uint8_t value)
{
    return IsKeySetting(s) ? KeyName(value) != nullptr : Turns(value);
}

// Printable ASCII only, anything else as '?', and at most `most` characters.
std::string Ascii(const std::string& text, size_t most = ValueShown)
{
    std::string out = Shortened(text, most);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    return out;
}

// Joins line numbers for a sentence: 3 and 7 become "3, 7", and an empty list becomes an empty
// string.
std::string Lines(const std::vector<int>& lines)
{
    std::string text;
    for (int line : lines)
        text += (text.empty() ? "" : ", ") + std::to_string(line);
    return text;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 0x7F have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Counts the single-character insertions, deletions and replacements that turn one text into the
// other, without regard to case. Two swapped letters cost 2: "rigth" against "right" replaces both
// the t and the h.
size_t EditDistance(const std::string& a, const std::string& b)
{
    // One row is enough: after pass i, row[j] is the distance between the first i characters of a
    // and the first j of b. It starts as the distances from an empty text.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous pass's value for j - 1, which the inner loop has already overwritten
        // in the row when it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before the next assignment replaces it, because it becomes the diagonal for j
            // + 1.
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three candidates are a deletion from a, an insertion into a, and a replacement,
            // which costs nothing when the letters agree.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The setting an unknown key was most likely meant as ("rigth", "turnright", "Sensitivty"), or -1.
int MeantSetting(const std::string& key)
{
    // A longer key is never matched, even if it contains a setting's name, which also bounds the
    // work of the distance below.
    if (key.size() > 40)
        return -1;
    const std::string lower = Lower(key);
    // The first setting that fits wins. "rigth" is 2 edits from "right", and "turnright" is 4 away
    // but contains it. Two edits go far in a short name: "rest" counts as "left".
    for (int s = 0; s < ControlSettingCount; ++s)
        if (EditDistance(lower, ControlSettingKeys[s]) <= 2 || lower.find(ControlSettingKeys[s]) != std::string::npos)
            return s;
    return -1;
}

// How the profile reader reads a value's text, as far as this look needs it to explain and to choose a
// fix: blanks, a sign, then 0x and hexadecimal digits or decimal digits; the rest is ignored.
struct ValueForm {
    bool number = false;        // it starts with a number
    bool negative = false;      // with a minus
    bool large = false;         // beyond 255
    bool hexPrefix = false;     // 0x...
    std::string digits;         // the number's digits, without sign or prefix
    std::string rest;           // what follows the number, trimmed
    long long estimate = 0;     // the number, as far as 64 bits hold it
};

// Splits a value into sign, prefix, digits and rest. For "-0x1F ; note" that gives negative,
// hexPrefix, digits "1F", rest "; note" and an estimate of -31. Text that is empty or blank keeps
// the defaults, with number false.
ValueForm ReadForm(const std::string& text)
{
    ValueForm form;
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return form;
    // One sign at most is taken, so "--5" finds no digits after the first minus and is not a
    // number.
    if (text[at] == '-' || text[at] == '+')
        form.negative = text[at++] == '-';
    // After a lone sign, the position equals the text's size. compare and substr accept that, and
    // the digits come out empty.
    form.hexPrefix = text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0;
    if (form.hexPrefix)
        at += 2;
    const char* digits = form.hexPrefix ? "0123456789abcdefABCDEF" : "0123456789";
    // If the digits run to the end of the text, the search gives npos, the largest size_t, and the
    // minimum turns it into the text's size.
    const size_t end = std::min(text.find_first_not_of(digits, at), text.size());
    form.digits = text.substr(at, end - at);
    form.number = !form.digits.empty();
    const size_t restStart = text.find_first_not_of(" \t", end);
    form.rest = restStart == std::string::npos ? "" : text.substr(restStart);
    // Leading zeros must not count towards the length: "0102" keeps "102". If all the digits are
    // zeros, the search gives npos, which is clipped to the size, and nothing is left.
    const std::string significant =
        form.digits.substr(std::min(form.digits.find_first_not_of('0'), form.digits.size()));
    // More than three decimal or two hexadecimal digits are beyond 255 by length alone: "1000" is
    // caught there, while "300" needs the comparison. strtoll stops at the largest long long on
    // overflow, which is still above 255.
    form.large = significant.size() > (form.hexPrefix ? 2 : 3) ||
                 std::strtoll(form.digits.c_str(), nullptr, form.hexPrefix ? 16 : 10) > 255;
    // Fifteen digits fit in a long long even in hexadecimal, where they take 60 bits. A longer
    // number keeps the estimate 0 and has large set, so large must be tested before the estimate
    // is used as a code.
    if (significant.size() <= 15)
        form.estimate = std::strtoll(form.digits.c_str(), nullptr, form.hexPrefix ? 16 : 10) * (form.negative ? -1 : 1);
    return form;
}

// What `written` names when read as Microsoft's hexadecimal list writes codes, or -1: "27" is 0x27.
int HexReading(const std::string& written)
{
    // Only one or two bare hexadecimal digits qualify. A three-digit value such as "102", a sign,
    // a 0x prefix or a blank gives -1, so such values get no hint about the hexadecimal list.
    if (written.empty() || written.size() > 2 ||
        written.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return -1;
    // "27" gives 39 and "4A" gives 74. The test above has let only digits through, so strtol reads
    // the whole text.
    return static_cast<int>(std::strtol(written.c_str(), nullptr, 16));
}

// The fix that writes a setting, in words.
std::string WriteFix(int s, const std::string& value)
{
    return Key(s) + "=" + value;
}

// The working state of one analysis. It refers to the caller's facts, which must outlive it, and
// its entry pointers point into ini.entries, so ini must not change after ReadText and the object
// must not be copied and used in place of the original.
struct Analysis {
    const FolderFacts& facts;
    // Stays empty unless the settings file is present, so steps that look at its sections or
    // entries then find none.
    IniText ini;
    std::vector<int> mainSections;  // indexes of the [main] sections; Windows reads only the first
    const IniEntry* entry[ControlSettingCount] = {};  // each setting's first line in the first [main]
    std::vector<int> lines[ControlSettingCount];      // each setting's lines in the first [main]
    // The platform's values, narrowed as the plugin uses them. Findings about what a key does go
    // by these, not by the digits in the text.
    uint8_t uses[ControlSettingCount] = {};
    bool numpadElsewhere = false;  // some key setting uses the Numpad: a sign of Microsoft's list
    Report report;

    explicit Analysis(const FolderFacts& f) : facts(f) {}

    // Adds a finding and returns it so that a caller can clear aboutEffect at once. The reference
    // must not be kept: the next push_back may move the findings.
    Finding& Add(Severity severity, const std::string& subject, const std::string& text, Fix fix = {})
    {
        report.findings.push_back({severity, subject, text, std::move(fix), true});
        return report.findings.back();
    }
    // The test for an empty list comes first because mainSections[0] needs an element. Lines above
    // every section have a negative section and so never match.
    bool InFirstMain(const IniEntry& e) const { return !mainSections.empty() && e.section == mainSections[0]; }
    // True for a line under any [main], the first included. Missing asks this only of lines
    // outside the first, so there it means a later [main], which Windows does not read.
    bool InMain(const IniEntry& e) const
    {
        return std::find(mainSections.begin(), mainSections.end(), e.section) != mainSections.end();
    }
    // A setting the file gives, or that the platform read: a code that two settings can share.
    bool IsGiven(int s) const { return entry[s] != nullptr || facts.values[s] != 0; }
    // Whether it makes sense to judge the settings one by one. Without a readable file, a [main]
    // section or a path that the plugin can use, one cause explains all four values, and its
    // finding is made elsewhere.
    bool SettingsApply() const
    {
        return facts.settings == SettingsFile::Present && !mainSections.empty() &&
            facts.pluginPath == PluginPath::Whole;
    }

    void ReadText();
    void Header();
    void Placement();
    void PluginCopies();
    void SettingsPlace();
    void Engine();
    void File();
    void Sections();
    void Missing(int s);
    void Present(int s);
    void ValueForKey(int s, const std::string& lead, bool range);
    std::string Suggested(int s) const;
    static std::optional<std::string> KeptValue(int s, const std::string& written);
    std::string SuggestedFix(int s) const;
    void ValueForStep(const std::string& lead, bool range);
    void Duplicates(int s);
    void Pairs();
    void UnknownKeys();
    void Rows();
    void Running();
    void Conclude();
};

// A value that works for the setting, and that no other key setting uses: the example's where it can be.
std::string Analysis::Suggested(int s) const
{
    // A step cannot collide with a key, so sensitivity always gets the example's value.
    if (!IsKeySetting(s))
        return ExampleValue[s];
    // The candidates are tried in order, the example's first. If left already uses 102, right is
    // offered 74. The two other key settings can block only two of the seven.
    for (const char* value : {ExampleValue[s], "74", "76", "75", "34", "33", "36"}) {
        bool taken = false;
        // A setting counts only where IsGiven holds, so one that is missing and read as 0 blocks
        // nothing. The comparison is of text, since the left side is a std::string.
        for (int other = 0; other < SensitivitySetting; ++other)
            taken |= other != s && IsGiven(other) && std::to_string(uses[other]) == value;
        if (!taken)
            return value;
    }
    return ExampleValue[s];
}

// The value a line meant, in decimal ("0x4A" is 74), where it works for the setting.
std::optional<std::string> Analysis::KeptValue(int s, const std::string& written)
{
    // Only the number counts and what follows it is dropped: "74abc" is kept as 74. "300" and "-5"
    // give nothing, and the caller then falls back on a suggestion.
    const ValueForm form = ReadForm(written);
    // The sign and the size are tested before the cast to uint8_t, which would otherwise turn 300
    // into 44 and accept it as a key's code.
    if (!form.number || form.negative || form.large || !Works(s, static_cast<uint8_t>(form.estimate)))
        return std::nullopt;
    return std::to_string(form.estimate);
}

// The suggestion in words, with its key's name.
std::string Analysis::SuggestedFix(int s) const
{
    const std::string value = Suggested(s);
    if (!IsKeySetting(s))
        return WriteFix(s, value) + " (a turn step of 200; 1 to 4 turn by 100 to 400)";
    // atoi is enough here because Suggested returns only decimal codes from its own lists.
    const uint8_t code = static_cast<uint8_t>(std::atoi(value.c_str()));
    return WriteFix(s, value) + " (" + KeyText(code) + (value == ExampleValue[s] ? ", the example's key" : "") +
           ") or another key's code (velbrook-check --codes lists them)";
}

// Fills everything that the later steps read: the narrowed values, the parsed text, the [main]
// indexes, and each setting's first entry and lines.
void Analysis::ReadText()
{
    // Done before the early return, because the rows show these values even when there is no text
    // to look at.
    for (int s = 0; s < ControlSettingCount; ++s)
        uses[s] = NarrowSetting(facts.values[s]);
    if (facts.settings != SettingsFile::Present)
        return;
    ini = ReadIniText(facts.settingsBytes);
    // Sections are walked in the order of ini.sections, and mainSections[0] is treated from here
    // on as the first [main], the only one whose settings count.
    for (size_t i = 0; i < ini.sections.size(); ++i)
        if (SameIniName(ini.sections[i].name, ControlSection))
            mainSections.push_back(static_cast<int>(i));
    for (const IniEntry& e : ini.entries) {
        if (!InFirstMain(e))
            continue;
        for (int s = 0; s < ControlSettingCount; ++s) {
            if (SameIniName(e.key, ControlSettingKeys[s])) {
                // Windows uses the first of several equal names, so a later one must not replace
                // it. All the lines are still collected below, for Duplicates.
                if (entry[s] == nullptr)
                    entry[s] = &e;
                lines[s].push_back(e.line);
            }
        }
    }
    // One key setting on the Numpad suggests a layout in which another value was meant there too:
    // 66 read as hexadecimal is 102. ValueForKey uses this to decide whether to give that hint.
    for (int s = 0; s < SensitivitySetting; ++s)
        numpadElsewhere |= IsNumLockKey(uses[s]);
}

void Analysis::Header()
{
    auto& h = report.header;
    h.push_back({"Folder:", facts.folder});
    if (!facts.pluginPresent)
        h.push_back({"Plugin:", "no copy of velbrook.asi in this folder"});
    else
        h.push_back(
            {"Plugin:",
             facts.pluginName +
                 (facts.pluginVersion.empty() ? ", no version information" : ", version " + facts.pluginVersion)});

    // Builds the text that says what state the file is in. Only a present file has an encoding to
    // name.
    std::string settings = SettingsFileName;
    switch (facts.settings) {
    case SettingsFile::Missing: settings += " not found"; break;
    case SettingsFile::Folder: settings += " is a folder, not a file"; break;
    case SettingsFile::Unreadable: settings += " cannot be read: " + facts.settingsError; break;
    case SettingsFile::Present:
        settings += ", " + std::to_string(facts.settingsSize) + " bytes, " + EncodingName(ini.encoding);
        // Line ends and sections are left out for a binary or empty file, where they would say
        // nothing useful.
        if (ini.encoding != TextEncoding::Binary && ini.encoding != TextEncoding::Empty)
            settings += std::string(", ") + LineEndsName(ini.lineEnds) + ", " +
                        (mainSections.empty() ? "no [main]"
                                              : "[main] on line " + std::to_string(ini.sections[mainSections[0]].line));
        break;
    }
    h.push_back({"Settings:", settings});

    std::string engine = std::string(EngineDllName) + " ";
    if (facts.engines.empty())
        engine += "not found here or in the " + std::to_string(facts.engineLevelsLooked) + " folders above";
    // Each place is joined to the one before: engines at levels 0 and 1 give "found in this
    // folder, and in the folder above".
    for (size_t i = 0; i < facts.engines.size(); ++i) {
        const int up = facts.engines[i].levelsUp;
        engine += std::string(i == 0 ? "found " : ", and ") +
                  (up == 0   ? "in this folder"
                   : up == 1 ? "in the folder above"
                             : std::to_string(up) + " folders up");
    }
    h.push_back({"Engine:", engine});
}

void Analysis::Placement()
{
    // The limit in the fix takes from MAX_PATH, which is 260, one for the terminating NUL, one for
    // the backslash and the plugin's name. For "velbrook.asi", 12 characters long, that leaves
    // 246.
    if (facts.pluginPath == PluginPath::TooLong)
        Add(Severity::Error, "plugin",
            "The plugin's own path here is " + std::to_string(facts.pluginPathLength) +
                " characters long, and Windows gives a plugin at most 259: the plugin cannot find its folder and "
                "uses 0 for every setting, so no key does anything. Fix: move the game to a shorter folder (the "
                "plugin folder's path may have at most " +
                std::to_string(MAX_PATH - 1 - 1 - facts.pluginName.size()) + " characters).");
    // A '?' cannot stand in a Windows file name, so a path in which characters were replaced by it
    // cannot lead to the settings file.
    if (facts.pluginPath == PluginPath::NotAnsi)
        Add(Severity::Error, "plugin",
            "This folder's path has characters that the system's ANSI code page cannot write: the plugin sees "
            "them as '?', cannot find " +
                std::string(SettingsFileName) +
                " and uses 0 for every setting, so no key does anything. Fix: use folder names with only "
                "characters of the system's language, or move the game.");
    PluginCopies();
    SettingsPlace();
}

// Names that a user may have meant as ours: "velbrook.ini.txt", "velbrook (1).ini", "velbrook.asi.dll".
struct LookAlike {
    std::string name, meant;
    bool extraEnding;
};

// Finds names close to the target. The target must be in lower case, because only the found names
// are folded, and must contain a dot, because substr throws when rfind gives npos.
std::vector<LookAlike> LookAlikes(const std::vector<std::string>& names, const std::string& target)
{
    std::vector<LookAlike> found;
    for (const std::string& name : names) {
        std::string folded = Lower(name);
        // Windows drops blanks and dots at the end of an ordinary file name, so "velbrook.ini." is
        // compared as "velbrook.ini".
        while (!folded.empty() && (folded.back() == ' ' || folded.back() == '.'))
            folded.pop_back();
        const std::string ending = target.substr(target.rfind('.'));
        // The order matters: an exact match after folding comes first, then the target with one
        // more ending, as in "velbrook.ini.txt". For the settings file alone, any other name that
        // ends in .ini also counts, except a bare ".ini".
        if (folded == target)
            found.push_back({name, target, false});  // only blanks or dots after the name
        else if (folded.rfind(target + ".", 0) == 0)
            found.push_back({name, target, true});
        else if (ending == ".ini" && folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".ini") == 0)
            found.push_back({name, target, false});
    }
    return found;
}

// The hint about Explorer is for the extra ending only: with endings hidden, "velbrook.ini.txt"
// looks like "velbrook.ini" and the user sees nothing to rename.
std::string RenameText(const LookAlike& l)
{
    return "A file named \"" + Ascii(l.name, 40) + "\" is here. Fix: rename it to " + l.meant +
           (l.extraEnding ? " (Explorer hides a file's last ending: turn on File name extensions in its View menu "
                            "to see it)."
                          : ".");
}

// Warns of several copies, and looks for misnamed ones only when no usable copy is here, since a
// stray file beside a working plugin does no harm to the settings.
void Analysis::PluginCopies()
{
    if (facts.copies.size() > 1) {
        std::string names;
        for (const PluginCopy& c : facts.copies)
            names += (names.empty() ? "" : ", ") + Ascii(c.name, 40);
        Add(Severity::Warning, "plugin",
            std::to_string(facts.copies.size()) + " copies of the plugin are in this folder: " + names +
                ". An engine that loads every .asi file runs each copy, so each key acts once per copy. Fix: keep "
                "one of them, and move the others out of this folder.");
    }
    if (facts.pluginPresent)
        return;
    for (const LookAlike& l : LookAlikes(facts.otherFiles, PluginFileName))
        Add(Severity::Error, "plugin",
            "The engine loads only files that end in .asi, so it does not load \"" + Ascii(l.name, 40) +
                "\". " + RenameText(l));
}

// Says whether the plugin and its settings file are where they find each other. Without a plugin
// here, at most one finding is made, chosen by whether a copy lies below and whether a settings
// file is present. With a plugin, only a missing file is reported; a folder or an unreadable file
// is left to File.
void Analysis::SettingsPlace()
{
    const std::string name = SettingsFileName;
    const bool present = facts.settings == SettingsFile::Present;
    if (!facts.pluginPresent) {
        // A copy further down is the likeliest explanation. It is an error if a settings file lies
        // here, because that file goes unread, and just a pointer to the other folder if none
        // does.
        if (!facts.copiesBelow.empty()) {
            const std::string& below = facts.copiesBelow[0].name;
            // Cuts the plugin's name off the path: "Data\Plugins\velbrook.asi" gives
            // "Data\Plugins", the folder in which the settings file belongs.
            const std::string folder = below.substr(0, below.find_last_of('\\'));
            Add(present ? Severity::Error : Severity::Note, "file",
                "The plugin is not in this folder but in " + WholePath(below) +
                    (present ? ", so no plugin reads this " + name + ": the plugin reads only the " + name +
                             " beside itself. Fix: move this " + name + " into " + WholePath(folder) + ", and check that folder."
                             : ": check that folder."));
        } else if (present) {
            Add(Severity::Warning, "file",
                "No copy of the plugin is in this folder or a folder below it, so nothing reads this " + name +
                    " here; the values shown are what a plugin in this folder would use. Fix: put " + name +
                    " beside velbrook.asi in the folder from which the engine loads its .asi plugins (the one "
                    "that holds its other plugins), and check that folder.");
        } else if (facts.settings == SettingsFile::Missing) {
            Add(Severity::Warning, "file",
                "Neither the plugin nor " + name + " is in this folder. Fix: check the folder from which the engine "
                "loads its .asi plugins (the one that holds its other plugins).");
        }
        return;
    }
    if (facts.settings != SettingsFile::Missing)
        return;

    std::string text = "There is no " + name + " beside " + facts.pluginName +
                       ": the plugin uses 0 for every setting, so no key does anything.";
    // One kind of remedy is offered, the closest first: rename a misnamed file here, else move the
    // one found in a folder above, else put in the one from the download.
    const std::vector<LookAlike> lookAlikes = LookAlikes(facts.otherFiles, name);
    for (const LookAlike& l : lookAlikes)
        text += " " + RenameText(l);
    if (lookAlikes.empty() && !facts.settingsAbove.empty())
        text += " A " + name + " is in " + WholePath(facts.settingsAbove[0]) +
                ", where the plugin does not look: it reads only the file beside itself. Fix: move it into this "
                "folder.";
    else if (lookAlikes.empty())
        text += " Fix: put " + name + " from the download in this folder.";
    Add(Severity::Error, "file", text);
}

// Judges each engine file that was found: whether it could be read, whether a 32-bit process can
// load it, and whether it has the entry points that the plugin binds to.
void Analysis::Engine()
{
    std::string names;
    for (const EngineFile& e : facts.engines) {
        const std::string where = std::string(EngineDllName) + " in " + WholePath(e.folder);
        // Just a note: that this check could not read the file does not show that the file is
        // faulty.
        if (!e.readable) {
            Add(Severity::Note, "engine", where + " cannot be read by this check, so its entry points are not known.");
        } else if (e.image.kind != ImageKind::Dll32) {
            // A process can load only DLLs for its own processor type, so any kind but a 32-bit
            // DLL makes the entry points beside the point and they are not compared.
            Add(Severity::Error, "engine",
                where + (e.image.kind == ImageKind::Not32Bit ? " is a Windows DLL for another processor (a 64-bit one)"
                                                             : " is not a Windows DLL") +
                    ": a 32-bit game cannot load it, so neither the engine nor the plugin runs from it. If the plugin "
                    "is loaded another way, it shows \"" +
                    EngineMissingMessage + "\" and the game closes. Fix: install the 32-bit engine.");
        } else {
            // Names are compared exactly, with their case, as GetProcAddress looks them up. All
            // the missing ones are collected, so that one finding names them together.
            std::vector<std::string> missing;
            for (const char* entryName : EngineEntryPointNames)
                if (std::find(e.image.exports.begin(), e.image.exports.end(), entryName) == e.image.exports.end())
                    missing.push_back(entryName);
            if (missing.empty())
                continue;
            std::string list;
            for (const std::string& m : missing)
                list += (list.empty() ? "" : ", ") + m;
            Add(Severity::Error, "engine",
                where + " lacks " + list + ": when the plugin binds to it, it shows \"" + EngineIncompleteMessage +
                    "\" and the game closes. Fix: install the latest engine.");
        }
    }
    // Where the engine is, said of a plugin in this folder only.
    if (facts.pluginPresent && (facts.engines.empty() || facts.engines.back().levelsUp == 0)) {
        // Reached when no engine was found, or when the last one in the list is in this folder.
        // The test of the last one alone relies on the list running from this folder upwards. The
        // note is marked as not being about the effect, so it leaves the verdict alone.
        Add(Severity::Note, "engine",
            std::string(EngineDllName) +
                (facts.engines.empty() ? " is not in this folder or the " + std::to_string(facts.engineLevelsLooked) +
                                             " folders above it."
                                       : " is only in this folder, not in the folders above it.") +
                " An engine that loads the plugin has itself loaded, wherever it is; but if something else loads "
                "the plugin, Windows looks for the engine beside the game's .exe, in the system folders, the "
                "working folder and PATH, and without it the plugin shows \"Can't load " +
                EngineDllName + "...\" and the game closes.")
            .aboutEffect = false;
    }
}

// Reports the state of the file as a whole. A missing, folder or unreadable file ends here,
// because the checks further down look at its size and text.
void Analysis::File()
{
    const std::string name = SettingsFileName;
    switch (facts.settings) {
    case SettingsFile::Missing: return;  // said with the plugin's place
    case SettingsFile::Folder:
        Add(Severity::Error, "file",
            name + " here is a folder, not a file: the plugin uses 0 for every setting. Fix: remove or rename that "
                   "folder and put the settings file in its place.");
        return;
    case SettingsFile::Unreadable:
        // The platform's reader supplied the values by its own way, so this warning does not
        // change the verdict. It still raises the exit status to 1.
        Add(Severity::Warning, "file",
            name + " cannot be opened by this check (" + facts.settingsError +
                "); the values shown are what Windows' own reader returned. Fix: close the program that holds the "
                "file, and check that you may read it.")
            .aboutEffect = false;
        return;
    case SettingsFile::Present: break;
    }

    if (ini.encoding == TextEncoding::Binary)
        Add(Severity::Error, "file",
            name + " does not look like text (it holds NUL bytes): the values shown are what Windows' reader made "
                   "of it. Fix: replace it with the " +
                name + " from the download.");
    // Lines beyond the limit are unknown to this look, so a setting there can have a value from
    // the platform and no entry here.
    if (facts.settingsSize > MaxTextLook)
        Add(Severity::Note, "file",
            name + " is " + std::to_string(facts.settingsSize) +
                " bytes long; only its first 8 MB were looked at here (the plugin reads it whole).")
            .aboutEffect = false;
    // The mark's bytes stand before the bracket, so the line does not begin with "[main]" for
    // Windows. A comment line put above takes the mark instead, which is why a [main] further down
    // needs no finding.
    if (ini.encoding == TextEncoding::Utf8Bom && !mainSections.empty() && ini.sections[mainSections[0]].line == 1)
        Add(Severity::Error, "file",
            name + " starts with a UTF-8 byte order mark, and [main] is on its first line: Windows does not see "
                   "that line as [main], so the plugin uses 0 for every setting (even where this check's platform "
                   "reads it). Fix: save the file as ANSI, or put a comment line (; ...) above [main].");
}

void Analysis::Sections()
{
    // Section names found in a binary file would be accidental, and File has already reported it.
    // An empty file goes on and is told that it has no sections.
    if (facts.settings != SettingsFile::Present || ini.encoding == TextEncoding::Binary)
        return;
    if (mainSections.empty()) {
        std::string present, meant;
        // The first five sections are both listed and searched for a misspelt main; "[mian]" is 2
        // edits away and is offered for renaming. The first that is close enough is kept.
        for (size_t i = 0; i < ini.sections.size() && i < 5; ++i) {
            present += (present.empty() ? "" : ", ") + ("[" + Ascii(ini.sections[i].name) + "]");
            if (meant.empty() && EditDistance(Lower(ini.sections[i].name), ControlSection) <= 2)
                meant = "[" + Ascii(ini.sections[i].name) + "] on line " + std::to_string(ini.sections[i].line);
        }
        if (ini.sections.size() > 5)
            present += ", ...";
        Add(Severity::Error, "file",
            std::string(SettingsFileName) + " has no [main] section (" +
                (present.empty() ? std::string("it has no sections at all") : "its sections: " + present) +
                "): the plugin uses 0 for every setting. Fix: " +
                (meant.empty() ? std::string("put a line [main] above the settings.")
                               : "rename " + meant + " to [main]."));
        return;
    }
    // The later sections are reported as a whole here. A setting that stands only under one of
    // them also gets its own error from Missing.
    if (mainSections.size() > 1) {
        std::vector<int> at;
        for (int i : mainSections)
            at.push_back(ini.sections[i].line);
        Add(Severity::Warning, "file",
            "[main] appears " + std::to_string(at.size()) + " times (lines " + Lines(at) +
                "): Windows reads only the first, and nothing under the others. Fix: keep one [main], with all four "
                "settings in it.");
    }
}

// The setting has no line in the first [main]: where it went, and what the plugin does without it.
void Analysis::Missing(int s)
{
    if (facts.values[s] != 0)
        return;  // the platform found it where this look did not: its value stands
    const std::string key = Key(s);
    // The consequence, worded once for the findings below. A step of 0 leaves the turn keys
    // without a command, while a key setting of 0 waits for a key that nothing sends.
    const std::string effect =
        IsKeySetting(s) ? "The plugin uses 0 for " + key + ", which no key sends, so it never " + Doing[s] + "."
                        : "Its step is 0, so the turn keys send nothing (they still re-arm move-to-player).";

    // A line of it under a later [main], or under another section.
    for (const IniEntry& e : ini.entries) {
        // A correctly spelt line in the wrong place is looked for before a misspelt one in the
        // right place. Names are matched as the profile reader matches them, without regard to
        // case.
        if (InFirstMain(e) || !SameIniName(e.key, key))
            continue;
        // The user's own value is kept where it would work, written in decimal; otherwise the fix
        // takes a suggestion.
        const std::string value = KeptValue(s, e.value).value_or(Suggested(s));
        // The negative index is tested first, because ini.sections has no element for lines above
        // every section.
        const std::string section = e.section < 0 ? std::string("above every section")
                                                  : "under [" + Ascii(ini.sections[e.section].name) + "] (line " +
                                                        std::to_string(ini.sections[e.section].line) + ")";
        // The fix removes the misplaced line and writes the setting in the first [main] together,
        // so that no second copy of it stays behind.
        Add(Severity::Error, key,
            key + "=" + Ascii(e.value) + " on line " + std::to_string(e.line) + " is " +
                (InMain(e) ? "under a second [main] (line " + std::to_string(ini.sections[e.section].line) +
                                 "): Windows reads only the first [main], on line " +
                                 std::to_string(ini.sections[mainSections[0]].line)
                           : section + ", not under [main]: the plugin does not read it") +
                ". " + effect + " Fix: write " + WriteFix(s, value) + " in the first [main], in place of line " +
                std::to_string(e.line) + ".",
            {{e.line}, {{key, value}}});
        // One finding for each missing setting: further lines with the same name are not reported
        // here.
        return;
    }

    // A misspelt name for it in the first [main], whose value the fix keeps.
    for (const IniEntry& e : ini.entries) {
        // A line without '=' has no value to carry over, so it is passed by here and reported by
        // UnknownKeys.
        if (!InFirstMain(e) || !e.assigned || MeantSetting(e.key) != s || SameIniName(e.key, key))
            continue;
        // Kept apart from the final value because the sentence differs: the fix says either that
        // the value stays or that it had to be replaced by one that works.
        const std::optional<std::string> kept = KeptValue(s, e.value);
        const std::string value = kept.value_or(Suggested(s));
        Add(Severity::Error, key,
            key + " is not set: line " + std::to_string(e.line) + " names \"" + Ascii(e.key) +
                "\", which the plugin does not read. " + effect + " Fix: rename " + Ascii(e.key) + " to " + key +
                (kept ? ", keeping its value: " + WriteFix(s, value) + "."
                        : ", with a value that works: " + WriteFix(s, value) + "."),
            {{e.line}, {{key, value}}});
        return;
    }

    // Nothing like the setting was found, so the fix only writes a line and removes none.
    Add(Severity::Error, key,
        key + " is not set. " + effect + " Fix: add " + SuggestedFix(s) + " to [main].", {{}, {{key, Suggested(s)}}});
}

// Judges a setting that has a line in the first [main]; entry[s] must not be null. The tests go
// from no value, through no number and digits with hexadecimal letters, to the code itself. The
// first that explains the fault returns, so that one value is not reported twice.
void Analysis::Present(int s)
{
    const std::string key = Key(s);
    const IniEntry& e = *entry[s];
    const std::string written = Ascii(e.value);
    const std::string lead = key + "=" + written + " on line " + std::to_string(e.line);
    const ValueForm form = ReadForm(e.value);

    // Both cases read as 0, but the sentence tells the user which it is: nothing after the '=', or
    // no '=' at all.
    if (e.value.empty() || !e.assigned) {
        Add(Severity::Error, key,
            lead + (e.assigned ? " has no value" : " has no '='") + ": the plugin reads 0" +
                (IsKeySetting(s) ? ", which no key sends, so it never " + std::string(Doing[s])
                                 : ", which turns nothing") +
                ". Fix: write " + SuggestedFix(s) + ".",
            {{}, {{key, Suggested(s)}}});
        return;
    }

    // Applies only if the platform also read 0. Where it took a value from text that this look
    // cannot read, that value stands and is judged below.
    if (!form.number && facts.values[s] == 0) {
        const int named = IsKeySetting(s) ? KeyCodeByName(e.value) : -1;
        // The test for a positive code must come before the cast, which would turn the -1 for "no
        // such name" into 255.
        if (named > 0 && KeyName(static_cast<uint8_t>(named)) != nullptr) {
            Add(Severity::Error, key,
                lead + " is a key's name, not its code: the plugin reads 0, which no key sends, so it never " +
                    Doing[s] + ". Fix: write " + WriteFix(s, std::to_string(named)) + " (" +
                    KeyText(static_cast<uint8_t>(named)) + ").",
                {{}, {{key, std::to_string(named)}}});
        } else {
            Add(Severity::Error, key,
                lead + " is not a number: the plugin reads 0" +
                    (IsKeySetting(s) ? ", which no key sends, so it never " + std::string(Doing[s])
                                     : ", which turns nothing") +
                    ". Fix: write " + SuggestedFix(s) + ".",
                {{}, {{key, Suggested(s)}}});
        }
        return;
    }

    // Digits and then letters that are hexadecimal ("4A"): the reader stops at the first letter.
    const bool hexLetters = IsKeySetting(s) && form.number && !form.hexPrefix && !form.rest.empty() &&
                            form.rest.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos &&
                            form.digits.size() + form.rest.size() <= 2;
    // For "4A" the digits are "4" and the rest is "A": the plugin uses 4, while the whole read as
    // hexadecimal is 74. A length of two at most keeps longer words out.
    if (hexLetters) {
        const int whole = HexReading(form.digits + form.rest);
        const uint8_t code = uses[s];
        const bool fits = whole > 0 && IsEverydayKey(static_cast<uint8_t>(whole));
        const std::string reads = lead + " reads as its leading digits only, " + CodeText(code);
        // If the whole is no everyday key, the hexadecimal reading explains nothing, and the code
        // that the plugin uses is judged below like any other.
        if (fits) {
            // A warning where the leading digit happens to be a working code, since some other key
            // then acts; an error where it is none and the setting is dead.
            Add(Works(s, code) ? Severity::Warning : Severity::Error, key,
                reads + ". If " + written + " is hexadecimal, as in Microsoft's list of key codes, it is " +
                    KeyText(static_cast<uint8_t>(whole)) + ", " + std::to_string(whole) +
                    " in decimal. Fix: write " + WriteFix(s, std::to_string(whole)) + ".",
                {{}, {{key, std::to_string(whole)}}});
            return;
        }
    } else if (form.number && !form.rest.empty() && form.rest[0] != ';' && form.rest[0] != '#') {
        // Text that starts with ';' or '#' is passed over as a comment. This is only a note and
        // does not return, because the number in front still has to be judged.
        Add(Severity::Note, key,
            lead + ": the reader takes the number at its start, " + std::to_string(uses[s]) +
                ", and ignores the rest (\"" + Ascii(form.rest) + "\").")
            .aboutEffect = false;
    }

    // "-0" is still 0 and so not out of range. "300" is: its low 8 bits give 300 - 256 = 44, which
    // is the code that the plugin uses.
    const bool range = form.number && (form.negative || form.large) && !(form.negative && form.estimate == 0);
    if (IsKeySetting(s))
        ValueForKey(s, lead, range);
    else
        ValueForStep(lead, range);
}

// What a key setting's code does: no key, an unusual key, or an everyday one; and Microsoft's hexadecimal
// list, where reading the value as hexadecimal gives a key that fits better.
void Analysis::ValueForKey(int s, const std::string& lead, bool range)
{
    const std::string key = Key(s);
    const uint8_t code = uses[s];
    const std::string written = Ascii(entry[s]->value);
    const int hex = range ? -1 : HexReading(written);
    // "27" is code 27 as written and 39 as hexadecimal, so both readings are possible. A single
    // digit such as "5" is the same in both and gives no hint.
    const bool hexFits = hex > 0 && IsEverydayKey(static_cast<uint8_t>(hex)) && hex != code;
    // The written text has at least one character here, because Present has already returned on an
    // empty value.
    const std::string rangeText =
        range ? lead + " is " + (written[0] == '-' ? "negative" : "more than 255") +
                    ": only the low 8 bits of what the reader takes count, so the plugin uses " + CodeText(code)
              : key + " is " + CodeText(code);
    const std::string hexText = hexFits ? " If you took " + written +
                                              " from Microsoft's list of key codes, that list is in hexadecimal: "
                                              "there " + written + " is " +
                                              KeyText(static_cast<uint8_t>(hex)) + ", " + std::to_string(hex) +
                                              " in decimal."
                                        : "";
    // Is "-1" when there is no hexadecimal reading, so it may be used only where hexFits holds.
    const std::string hexValue = std::to_string(hex);

    // The dead code comes first and is the one error here. The cases after it all have a working
    // key and give a warning or a note, the most troublesome first.
    if (KeyName(code) == nullptr) {
        Add(Severity::Error, key,
            rangeText + ": no key sends code " + std::to_string(code) + ", so the plugin never " + Doing[s] + "." +
                hexText + " Fix: write " + (hexFits ? WriteFix(s, hexValue) + "." : SuggestedFix(s) + "."),
            {{}, {{key, hexFits ? hexValue : Suggested(s)}}});
        return;
    }
    // Codes 1 and 2 are the left and right mouse buttons. Without a hexadecimal reading the fix
    // stays empty, because no particular key can be chosen for the user.
    if (code == 1 || code == 2) {
        Add(Severity::Warning, key,
            rangeText + ": the plugin " + Doing[s] + " on every click of it." + hexText +
                " Fix: choose a key, or another mouse button (4, 5 or 6)" +
                (hexFits ? ", or write " + WriteFix(s, hexValue) : std::string()) + ".",
            hexFits ? Fix{{}, {{key, hexValue}}} : Fix{});
        return;
    }
    if (IsUnusualKey(code)) {
        // 27 lies within 21 to 31, so it has to be tested before that range.
        const std::string why = code == 27                  ? ", the key that games keep for their menu"
                                : code >= 21 && code <= 31 ? ", a key that only East Asian input methods send"
                                                           : ", a key that ordinary keyboards do not send";
        Add(Severity::Warning, key,
            rangeText + why + "." + hexText + " Fix: " +
                (hexFits ? "write " + WriteFix(s, hexValue) + " if that is the key you mean."
                         : "choose another key (velbrook-check --codes lists them)."),
            hexFits ? Fix{{}, {{key, hexValue}}} : Fix{});
        return;
    }
    // The key works, but only because the value was cut down: 358 acts as 358 - 256 = 102. The fix
    // writes the code in use, so the behaviour stays the same.
    if (range) {
        Add(Severity::Warning, key,
            rangeText + ". Fix: write " + WriteFix(s, std::to_string(code)) + " if that is the key you mean.",
            {{}, {{key, std::to_string(code)}}});
        return;
    }
    // An everyday key: a hint where the file looks taken from the hexadecimal list (another key on the Numpad).
    if (hexFits && numpadElsewhere && IsNumLockKey(static_cast<uint8_t>(hex)))
        Add(Severity::Note, key, key + "=" + written + " is " + CodeText(code) + "." + hexText).aboutEffect = false;
}

// Judges the turn step. A step in range that turns adds nothing.
void Analysis::ValueForStep(const std::string& lead, bool range)
{
    const uint8_t step = uses[SensitivitySetting];
    const std::string rangeText =
        range ? lead + " is " + (entry[SensitivitySetting]->value[0] == '-' ? "negative" : "more than 255") +
                    ": only the low 8 bits of what the reader takes count, so the plugin uses " + std::to_string(step)
              : "sensitivity is " + std::to_string(step);
    // Goes by the narrowed step: 256 narrows to 0 and is an error, while 258 narrows to 2 and gets
    // only the warning below.
    if (!Turns(step)) {
        Add(Severity::Error, "sensitivity",
            rangeText + ": only 1 to 4 turn (by 100 to 400), so the turn keys send nothing; they still re-arm "
                        "move-to-player. Fix: write " +
                SuggestedFix(SensitivitySetting) + ".",
            {{}, {{"sensitivity", ExampleValue[SensitivitySetting]}}});
    } else if (range) {
        // The step in use turns, so the fix keeps it and writes it plainly: for 258 that is 2, a
        // turn of 200.
        Add(Severity::Warning, "sensitivity",
            rangeText + ", a turn step of " + std::to_string(step * 100) + ". Fix: write sensitivity=" +
                std::to_string(step) + " if that is the step you mean.",
            {{}, {{"sensitivity", std::to_string(step)}}});
    }
}

// Called for each setting, also one without any line, for which the list is empty and nothing is
// added.
void Analysis::Duplicates(int s)
{
    if (lines[s].size() < 2)
        return;
    const std::string key = Key(s);
    Fix fix;
    fix.removeLines.assign(lines[s].begin() + 1, lines[s].end());
    Add(Severity::Warning, key,
        key + " is set " + std::to_string(lines[s].size()) + " times (lines " + Lines(lines[s]) +
            "): Windows uses the first one, " + key + "=" + Ascii(entry[s]->value) + ". Fix: remove line" +
            (fix.removeLines.size() > 1 ? "s " : " ") + Lines(fix.removeLines) + ".",
        fix);
}

// Looks at the key settings together: two that share a key, and those on the Numpad. Two equal
// codes that no key sends are not reported here, since each already has its own error.
void Analysis::Pairs()
{
    if (facts.pluginPath != PluginPath::Whole)
        return;
    if (IsGiven(RightSetting) && IsGiven(LeftSetting) && uses[RightSetting] == uses[LeftSetting] &&
        KeyName(uses[RightSetting]) != nullptr)
        Add(Severity::Error, "left",
            "right and left are both " + CodeText(uses[RightSetting]) +
                ": while it is held, every pass sends both turns, and they cancel out. Fix: give them different keys.");
    // Each turn key is compared with moveto separately. If all three share one key, the error
    // above and two warnings here are given.
    for (int s : {RightSetting, LeftSetting})
        if (IsGiven(s) && IsGiven(MovetoSetting) && uses[s] == uses[MovetoSetting] && KeyName(uses[s]) != nullptr)
            Add(Severity::Warning, "moveto",
                Key(s) + " and moveto are both " + CodeText(uses[s]) + ": while it is held, every pass sends \"" +
                    MovetoCommand + "\" as well as the turn. Fix: give them different keys.");

    std::vector<std::string> numpad;
    for (int s = 0; s < SensitivitySetting; ++s)
        if (IsGiven(s) && IsNumLockKey(uses[s]))
            numpad.push_back(Key(s));
    if (!numpad.empty()) {
        std::string who = numpad[0];
        // Commas between the names and "and" before the last: three settings give "right, left and
        // moveto".
        for (size_t i = 1; i < numpad.size(); ++i)
            who += (i + 1 == numpad.size() ? " and " : ", ") + numpad[i];
        // Whether this matters depends on the state of NumLock and not on the file, so the note
        // does not count against the settings.
        Add(Severity::Note, "keys",
            who + (numpad.size() == 1 ? " is a Numpad key" : " are Numpad keys") +
                ": while NumLock is off (or Shift is held) the Numpad sends other codes (arrows, Home, Clear...), and "
                "the plugin does not see them. Keep NumLock on, or choose other keys.")
            .aboutEffect = false;
    }
}

// Reports lines of the first [main] that name no setting. Lines in other sections are not the
// plugin's and are passed over.
void Analysis::UnknownKeys()
{
    for (const IniEntry& e : ini.entries) {
        if (!InFirstMain(e))
            continue;
        bool known = false;
        for (int s = 0; s < ControlSettingCount; ++s)
            known |= SameIniName(e.key, ControlSettingKeys[s]);
        if (known)
            continue;
        const int meant = MeantSetting(e.key);
        // This condition must stay in step with Missing, which reports a misspelt line for a
        // setting that has no entry and was read as 0. Otherwise the same line would be reported
        // twice or not at all.
        if (meant >= 0 && entry[meant] == nullptr && facts.values[meant] == 0 && e.assigned)
            continue;  // said as that setting's finding, with its fix
        const std::string at = "line " + std::to_string(e.line);
        // A line without '=' comes first, because it is ignored whatever its name resembles. Next
        // is a misspelling of a setting, which can be removed, and last a name that resembles
        // none.
        if (!e.assigned)
            Add(Severity::Note, "file",
                at + " of [main], \"" + Ascii(e.key) + "\", is not a key=value line: it is ignored.")
                .aboutEffect = false;
        else if (meant >= 0)
            Add(Severity::Note, Key(meant),
                "\"" + Ascii(e.key) + "\" on " + at + " is not read: " + Key(meant) + " is on line " +
                    std::to_string(entry[meant] != nullptr ? entry[meant]->line : 0) + ". Fix: remove " + at + ".",
                {{e.line}, {}})
                .aboutEffect = false;
        else
            Add(Severity::Note, "file",
                "\"" + Ascii(e.key) + "\" on " + at +
                    " is not one of the plugin's settings (right, left, moveto, sensitivity): it is ignored.")
                .aboutEffect = false;
    }
}

// Makes one row per setting, also when the file is missing or was not judged: the row then shows
// "(not set)" and the value that the platform returned.
void Analysis::Rows()
{
    for (int s = 0; s < ControlSettingCount; ++s) {
        SettingRow row;
        row.key = Key(s);
        row.line = entry[s] != nullptr ? entry[s]->line : 0;
        row.written = entry[s] != nullptr ? Ascii(entry[s]->value) : "(not set)";
        row.uses = uses[s];
        if (IsKeySetting(s)) {
            const char* name = KeyName(uses[s]);
            // The dead key is handled before the rest, because without a key the step makes no
            // difference. A turn key then depends on the sensitivity, but moveto does not.
            row.keyName = name != nullptr ? name : "no key sends code " + std::to_string(uses[s]);
            if (name == nullptr)
                row.does = "nothing";
            else if (s == MovetoSetting)
                row.does = "moves to the player once; again after a turn";
            else if (Turns(uses[SensitivitySetting]))
                row.does = std::string(Doing[s]) + " while held";
            else
                row.does = "turns nothing (sensitivity)";
        } else {
            const char* command = TurnCommand(uses[s], TurnRight);
            const std::string text = command != nullptr ? command : "";
            // Takes the last word of the command: "rotate z 200" gives "turn step 200".
            row.does = command != nullptr ? "turn step " + text.substr(text.rfind(' ') + 1) : "turns nothing";
        }
        report.rows.push_back(row);
    }
}

// Folder paths compare without regard to case, as the file system does (the loader keeps the case it was
// given), and a root's backslash ("C:\\") makes no difference.
bool SameFolder(std::string a, std::string b)
{
    // The paths are copies, so cutting the backslash leaves the caller's strings as they were.
    // "C:\" and "C:" become equal.
    for (std::string* path : {&a, &b})
        if (!path->empty() && path->back() == '\\')
            path->pop_back();
    return Lower(a) == Lower(b);
}

// Gives an empty string for a path without a backslash. A file in a root gives "C:", which
// SameFolder treats as equal to the root written with its backslash.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The running programs that have a copy loaded: which copy, its settings, and whether that is this folder's.
void Analysis::Running()
{
    // Leaves the list empty when nobody looked, which is different from the line at the end that
    // says no program was found.
    if (!facts.runningLooked)
        return;
    auto& r = report.running;
    std::vector<std::string> denied, changed;
    bool thisFolder = false, anyCopy = false;
    std::string elsewhere;
    for (const RunningProgram& p : facts.running) {
        // What such a program has loaded is unknown, so it is only named in a note at the end and
        // does not count as having or lacking a copy.
        if (p.accessDenied) {
            denied.push_back(p.program);
            continue;
        }
        const std::string who = WholePath(p.program) + " (pid " + std::to_string(p.pid) + ")";
        // An empty label marks a line that belongs to the program above it.
        r.push_back({"pid " + std::to_string(p.pid), WholePath(p.program)});
        if (!p.started.empty())
            r.push_back({"", "started " + p.started});
        for (const LoadedCopy& c : p.copies) {
            anyCopy = true;
            // The plugin reads the settings file beside itself, so the path follows from where the
            // loaded copy lies, not from the folder being checked.
            const std::string settings = FolderOf(c.path) + "\\" + SettingsFileName;
            r.push_back({"", "loaded  " + WholePath(c.path)});
            r.push_back({"", "reads   " + WholePath(settings) +
                                 (!c.settingsPresent                ? " (not there: every setting is 0)"
                                  : c.settingsChangedSinceStart ? " (changed since the start)"
                                                                 : " (unchanged since the start)")});
            // One copy from this folder is enough to show that its settings are in use. Otherwise
            // the first copy from elsewhere is kept as the explanation.
            if (SameFolder(FolderOf(c.path), facts.folder))
                thisFolder = true;
            else if (elsewhere.empty())
                elsewhere = who + " uses " + WholePath(c.path) + ", which reads the " + SettingsFileName +
                    " beside it. Fix: check " + WholePath(FolderOf(c.path)) + ", and edit the " + SettingsFileName +
                    " there.";
            // Several programs can load a copy from the same folder, so each settings file is
            // reported once. The paths are folded to lower case, because they may differ in case
            // only.
            if (c.settingsPresent && c.settingsChangedSinceStart &&
                std::find(changed.begin(), changed.end(), Lower(settings)) == changed.end()) {
                changed.push_back(Lower(settings));
                Add(Severity::Warning, "running",
                    WholePath(settings) + " changed after the game started: the game may be using the values it read before; "
                          "restart the game to use the new ones.");
            }
        }
        // Counts the copies inside one program. PluginCopies looks at the files in the folder
        // instead, so both warnings can appear.
        if (p.copies.size() > 1) {
            std::string names;
            for (const LoadedCopy& c : p.copies)
                names += (names.empty() ? "" : ", ") + WholePath(c.path);
            Add(Severity::Warning, "running",
                who + " has " + std::to_string(p.copies.size()) + " copies of the plugin loaded: " + names +
                    ". Every copy runs, so each key acts once per copy. Fix: keep one copy in the plugin folder.");
        }
    }
    // If a copy was seen and none was from this folder, the loop has filled in elsewhere, so the
    // sentence is complete.
    if (anyCopy && !thisFolder)
        Add(Severity::Warning, "running",
            "No running program has this folder's copy of the plugin loaded: " + elsewhere);
    if (!denied.empty()) {
        std::string names;
        // At most three programs are named: five give three names and "and 2 more".
        for (size_t i = 0; i < denied.size() && i < 3; ++i)
            names += (names.empty() ? "" : ", ") + WholePath(denied[i]);
        if (denied.size() > 3)
            names += " and " + std::to_string(denied.size() - 3) + " more";
        Add(Severity::Note, "running",
            "This check may not look into " +
                std::string(denied.size() == 1 ? "a running program" : "running programs") +
                " (access denied): " + names + ". If " + (denied.size() == 1 ? "it is" : "one of them is") +
                " the game (a game run as administrator, say), run velbrook-check with the same rights to see "
                "which copy of the plugin it loaded.")
            .aboutEffect = false;
    }
    // Programs that denied access are not in this list, so this line can stand beside the note
    // about them.
    if (r.empty())
        r.push_back({"", "no running program has velbrook.asi loaded"});
}

// Sorts the findings and draws the exit status and the verdict from them; a finding added later
// would count in neither.
void Analysis::Conclude()
{
    // The sort is stable, so that findings of equal severity stay in the order in which the steps
    // added them, setting by setting.
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding& x, const Finding& y) { return x.severity < y.severity; });
    bool errors = false, effectWarnings = false;
    for (const Finding& f : report.findings) {
        // The worst finding decides: 2 for an error, 1 for a warning, 0 for notes or none.
        report.exitStatus = std::max(report.exitStatus, f.severity == Severity::Error     ? 2
                                                        : f.severity == Severity::Warning ? 1
                                                                                          : 0);
        errors |= f.severity == Severity::Error;
        // A warning that is not about the effect still gives exit status 1, but the verdict can
        // then say that the settings work as written.
        effectWarnings |= f.severity == Severity::Warning && f.aboutEffect;
    }
    report.pluginHere = facts.pluginPresent;
    // An unreadable file counts as being there, because only this check failed to open it. A
    // folder of that name does not count.
    const bool file = facts.settings == SettingsFile::Present || facts.settings == SettingsFile::Unreadable;
    // The order decides: without a file, or without a plugin to read it, the verdict says so even
    // if there are errors as well.
    report.verdict = !file                 ? Verdict::NoSettings
                     : !facts.pluginPresent ? Verdict::NotRead
                     : errors               ? Verdict::Errors
                     : effectWarnings       ? Verdict::Warnings
                                            : Verdict::AsWritten;
}

}  // namespace

Report Analyze(const FolderFacts& facts)
{
    Analysis a(facts);
    a.ReadText();
    a.Header();
    a.Placement();
    a.Engine();
    a.File();
    a.Sections();
    // The settings are judged one by one only where the plugin can reach a [main]. Elsewhere a
    // single finding about the path, file or section already explains why every value is 0.
    if (a.SettingsApply() && (facts.pluginPresent || facts.settings == SettingsFile::Present)) {
        for (int s = 0; s < ControlSettingCount; ++s) {
            if (a.entry[s] == nullptr)
                a.Missing(s);
            else
                a.Present(s);
            // Runs after both branches, because a setting whose first line is fine can still have
            // further lines.
            a.Duplicates(s);
        }
        a.Pairs();
        a.UnknownKeys();
    }
    // Rows and running programs are reported whatever was found above, so the report shows the
    // values in use even without a file.
    a.Rows();
    a.Running();
    a.Conclude();
    return a.report;
}
