/*
 * Turns the facts gathered about one folder into a Report. Analyze builds a single SettingsView
 * from them, and the header, the checks and the rows all read that view, while the lead and the
 * running lines come straight from the facts. The checks append to one shared list of findings,
 * from which Conclude then draws the exit status and, together with the facts, the verdict.
 * PluginFoldersBelow stands apart from this path and works from the facts alone.
 */
#include <algorithm>

#include "check/checks/checks.h"
#include "check/checks/common.h"
#include "check/key_names.h"
#include "check/paths.h"
#include "check/report.h"
#include "check/running_view.h"
#include "check/text.h"
#include "check/view.h"
#include "control/commands.h"
#include "engine/names.h"
#include "settings/file_name.h"

namespace {

// Label and value pairs in a fixed order. All four labels appear in every case, and the value says
// so when something was not found.
std::vector<std::pair<std::string, std::string>> Header(const SettingsView& v)
{
    const FolderFacts& facts = v.facts;
    std::vector<std::pair<std::string, std::string>> h;
    h.push_back({"Folder:", facts.folder});
    if (!facts.pluginPresent)
        h.push_back({"Plugin:", "no copy of velbrook.asi in this folder"});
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
        settings += ", " + std::to_string(facts.settingsSize) + " bytes, " + EncodingName(v.ini.encoding);
        // Line ends and the place of [main] are told only of text with something in it. Past
        // MaxTextLook a missing [main] is claimed just for the part looked at.
        if (v.ini.encoding != TextEncoding::Binary && v.ini.encoding != TextEncoding::Empty)
            settings += std::string(", ") + LineEndsName(v.ini.lineEnds) + ", " +
                (v.mainSections.empty()
                     ? (facts.settingsSize > MaxTextLook ? "no [main] in the first 8 MB" : "no [main]")
                     : "[main] on line " + std::to_string(v.ini.sections[static_cast<size_t>(v.mainSections[0])].line));
        break;
    }
    h.push_back({"Settings:", settings});

    std::string engine = std::string(EngineDllName) + " ";
    if (facts.engines.empty())
        engine += "not found here or in the " + std::to_string(facts.engineLevelsLooked) + " folders above";
    // Engines at levels 0 and 2 read "found in this folder, and 2 folders up". An empty list skips
    // the loop, its text being set above.
    for (size_t i = 0; i < facts.engines.size(); ++i) {
        const int up = facts.engines[i].levelsUp;
        engine += std::string(i == 0 ? "found " : ", and ") +
            (up == 0       ? "in this folder"
                 : up == 1 ? "in the folder above"
                           : std::to_string(up) + " folders up");
    }
    h.push_back({"Engine:", engine});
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
        row.written = entry != nullptr ? Ascii(entry->value, ValueShown) : "(not set)";
        // Taken from the view, not worked out from the text in the row, so a setting with no entry
        // still shows the number in use and its effect.
        row.uses = v.uses[s];
        if (IsKeySetting(s)) {
            const char* name = KeyName(v.uses[s]);
            row.keyName = name != nullptr ? LayoutKeyName(v.uses[s], LabelOf(v.facts.keyLabels, v.uses[s]))
                                          : "no key sends code " + std::to_string(v.uses[s]);
            // The first match decides: a code without a key name does nothing whatever the
            // setting, and moveto comes before the sensitivity test because only the two turn keys
            // depend on it.
            if (name == nullptr)
                row.does = "nothing";
            else if (s == MovetoSetting)
                row.does = "moves to the player once; again after a turn";
            else if (Turns(v.uses[SensitivitySetting]))
                row.does = std::string(SettingTable[s].doing) + " while held";
            else
                row.does = "turns nothing (sensitivity)";
        } else {
            // A null command means this sensitivity turns nothing; the empty string keeps that
            // null out of std::string. Otherwise the step is what follows the last space: "rotate
            // z 400" gives "turn step 400".
            const char* command = TurnCommand(v.uses[s], TurnRight);
            const std::string text = command != nullptr ? command : "";
            row.does = command != nullptr ? "turn step " + text.substr(text.rfind(' ') + 1) : "turns nothing";
        }
        rows.push_back(row);
    }
    return rows;
}

// Said first where the file judged is not the folder given's own: the user must see whose settings these are.
std::string Lead(const FolderFacts& facts)
{
    std::vector<std::string> lead;
    if (!facts.givenFolder.empty() && facts.foldersBelow > 1)
        lead.push_back("Checks " + WholePath(facts.folder) + ", one of the " + std::to_string(facts.foldersBelow) +
                       " folders below the folder given (" + WholePath(facts.givenFolder) +
                       ") that hold a copy of the plugin; each is checked in turn.");
    else if (!facts.givenFolder.empty())
        lead.push_back("Checks " + WholePath(facts.folder) + ", where " + facts.pluginName +
                       " is, below the folder given (" + WholePath(facts.givenFolder) + ").");
    // Independent of the sentence chosen above and of the one below, so up to three can stand in
    // one lead.
    if (facts.givenHasSettings)
        lead.push_back("No plugin reads the " + std::string(SettingsFileName) +
                       " in the folder given: the plugin reads only the one beside itself.");
    if (!facts.virtualStore.empty())
        lead.push_back("Checks the copy of " + std::string(SettingsFileName) + " in " +
                       WholePath(facts.virtualStore) +
                       ", which Windows gives a game run without administrator rights in place of this folder's "
                       "own.");
    return JoinList(lead, " ");
}

void Conclude(const FolderFacts& facts, Report& report)
{
    // Stable, so that findings of equal severity stay in the order of the table of checks.
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding& x, const Finding& y) { return x.severity < y.severity; });
    bool errors = false, warnings = false;
    for (const Finding& f : report.findings) {
        // The worst finding sets the status: two warnings and one error give 2, and notes alone
        // leave it as it was.
        report.exitStatus = std::max(report.exitStatus,
                                     f.severity == Severity::Error         ? 2
                                         : f.severity == Severity::Warning ? 1
                                                                           : 0);
        errors |= f.severity == Severity::Error;
        warnings |= f.severity == Severity::Warning;
    }
    report.pluginHere = facts.pluginPresent;
    const bool file = facts.settings == SettingsFile::Present || facts.settings == SettingsFile::Unreadable;
    const bool elsewhere = !facts.pluginPresent && !facts.copiesBelow.empty();
    const bool download = LooksLikeTheDownload(facts);
    const bool modFolder = !facts.pluginPresent && facts.copiesBelow.empty() && !facts.modCopies.empty();
    // The first true condition wins, so where the plugin and its file are outranks what the file
    // says. Download has to precede warnings: CheckEngine adds a warning for that same condition,
    // which would otherwise hide NotInAGame. Errors still come before both.
    report.verdict = elsewhere ? Verdict::Elsewhere
        : modFolder            ? Verdict::InModFolder
        : !file                ? Verdict::NoSettings
        : !facts.pluginPresent ? Verdict::NotRead
        : errors               ? Verdict::Errors
        : download             ? Verdict::NotInAGame
        : warnings             ? Verdict::Warnings
                               : Verdict::AsWritten;
}

}  // namespace

Report Analyze(const FolderFacts& facts)
{
    const SettingsView v = MakeView(facts);
    Report report;
    report.lead = Lead(facts);
    report.header = Header(v);
    for (size_t i = 0; i < CheckCount; ++i) {
        if (!Checks[i].applies(v))
            continue;
        // Marks where this check's findings begin, so that its id can be put on them afterwards.
        // With 3 in the list and 2 added, indexes 3 and 4 get the id.
        const size_t first = report.findings.size();
        Checks[i].run(v, report.findings);
        for (size_t f = first; f < report.findings.size(); ++f)
            report.findings[f].check = Checks[i].id;
    }
    report.rows = Rows(v);
    report.running = RunningLines(facts);
    // Must follow the loop: it sorts the findings, and the loop finds a check's own by their
    // position.
    Conclude(facts, report);
    return report;
}

std::vector<std::string> PluginFoldersBelow(const FolderFacts& facts)
{
    std::vector<std::string> folders;
    // A copy in the folder itself, under whatever name, means that there is nothing to look for
    // below.
    if (facts.pluginPresent || !facts.copies.empty())
        return folders;
    for (const PluginCopy& c : facts.copiesBelow) {
        const std::string folder = FolderOf(c.name);
        // Two copies in one folder give that folder once. SamePath decides, not string equality,
        // and the order of first appearance is kept.
        bool known = false;
        for (const std::string& f : folders)
            known |= SamePath(f, folder);
        if (!known)
            folders.push_back(folder);
    }
    return folders;
}
