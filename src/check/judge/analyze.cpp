/*
 * Turns the facts about a folder into a finished report. Analyze builds one view, lets the table's
 * checks append to a shared findings list, then hands the report to Conclude for the sort, exit
 * status and verdict. Conclude has to come last, because it reads and reorders the whole list.
 * PluginFoldersBelow stands apart and works from the facts alone.
 */
#include <algorithm>

#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/judge/report.h"
#include "check/judge/report_lines.h"
#include "check/judge/running_view.h"
#include "check/judge/view.h"
#include "check/words/message.h"
#include "check/words/text.h"
#include "control/commands.h"
#include "engine/names.h"
#include "settings/file_name.h"

namespace {

void Conclude(const FolderFacts& facts, Report& report)
{
    // The sort is stable, so findings of one severity stay in the order the checks made them.
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding& x, const Finding& y) { return x.severity < y.severity; });
    bool errors = false, warnings = false;
    for (const Finding& f : report.findings) {
        // The status only rises: a note and a warning give 1, and an error anywhere gives 2.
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
    // The first match wins, so the order is the rule. Errors outrank the download, but the
    // download outranks warnings, since CheckEngine itself adds a warning for a download that
    // would otherwise hide this verdict.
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
    report.encoding = v.ini.encoding;
    report.lead = Lead(facts);
    report.header = Header(v);
    for (size_t i = 0; i < CheckCount; ++i) {
        if (!Checks[i].applies(v))
            continue;
        // The size before the run marks where this check's findings start: with 3 already there
        // and 2 added, only indexes 3 and 4 get its id. This works only while the list is still
        // unsorted.
        const size_t first = report.findings.size();
        Checks[i].run(v, report.findings);
        for (size_t f = first; f < report.findings.size(); ++f)
            report.findings[f].check = Checks[i].id;
    }
    report.rows = Rows(v);
    report.running = RunningLines(facts);
    Conclude(facts, report);
    return report;
}

std::vector<std::string> PluginFoldersBelow(const FolderFacts& facts)
{
    std::vector<std::string> folders;
    // A plugin or a copy in the folder itself makes the folders below irrelevant, so the list is
    // empty.
    if (facts.pluginPresent || !facts.copies.empty())
        return folders;
    for (const PluginCopy& c : facts.copiesBelow) {
        const std::string folder = FolderOf(c.name);
        bool known = false;
        for (const std::string& f : folders)
            known |= SamePath(f, folder);
        if (!known)
            folders.push_back(folder);
    }
    return folders;
}
