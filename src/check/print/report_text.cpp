#include "check/print/report_text.h"

#include <algorithm>
#include <vector>

#include "check/print/finding_text.h"
#include "check/print/wrap.h"
#include "check/words/say.h"
#include "check/words/text.h"

namespace {

std::string VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::NoSettings: return Say("no key does anything until velbrook.ini is in place.");
    case Verdict::Elsewhere: return Say("the plugin is in a folder below: check that folder.");
    case Verdict::InModFolder: return Say("the plugin is in a mod manager's folder: check that folder.");
    case Verdict::NotRead: return Say("no plugin reads the settings file in this folder.");
    case Verdict::NotInAGame: return Say("no game is near, so nothing loads the plugin from this folder.");
    case Verdict::Errors: return Say("the plugin will not do what the file seems to say.");
    case Verdict::Warnings: return Say("the plugin acts on the file, but maybe not as you mean: read the warnings.");
    case Verdict::AsWritten: return Say("the plugin will do what the file says.");
    }
    return std::string();
}

}  // namespace

std::string FormatReport(const Report& report, const std::string& title)
{
    std::string out = Wrap("", title, 0) + "\n";
    if (!IsEmpty(report.lead))
        out += Wrap("", Worded(report.lead), 0) + "\n";  // apart from the facts, as what they are about
    // The labels' column is as wide as the widest label in the language shown.
    std::vector<std::pair<std::string, std::string>> header;
    for (const auto& [label, text] : report.header)
        header.push_back({Worded(label), Worded(text)});
    size_t labels = 10;
    for (const auto& item : header)
        labels = std::max(labels, CellWidth(item.first) + 1);
    for (size_t i = 0; i < header.size(); ++i) {
        const auto& [label, text] = header[i];
        // The folder's path, first, is shown whole, for copying: where it does not fit beside its label, it
        // stands alone on the line below, from the line's start.
        if (i == 0) {
            if (labels + CellWidth(text) <= ReportWidth)
                out += Column(label, labels) + text + "\n";
            else
                out += Trimmed(label) + "\n" + text + "\n";
        } else
            out += Wrap(Column(label, labels), text, labels);
    }

    // Each column as wide as its heading where that is wider than its values need.
    const std::string line = Say("Line"), setting = Say("Setting"), written = Say("Written"), uses = Say("Uses");
    const size_t lineCells = std::max<size_t>(4, CellWidth(line)),
                 settingCells = std::max<size_t>(11, CellWidth(setting)),
                 writtenCells = std::max<size_t>(12, CellWidth(written)),
                 usesCells = std::max<size_t>(4, CellWidth(uses));
    const size_t keyColumn = lineCells + settingCells + writtenCells + usesCells + 4;
    // The last column's texts wrap under it, never cut: a language's longer words keep their meaning.
    const std::string under(keyColumn, ' ');
    out += "\n" +
        Wrap(Column(line, lineCells) + " " + Column(setting, settingCells) + " " + Column(written, writtenCells) + " " +
                 Column(uses, usesCells, true) + " ",
             Say("Key, and what the plugin does"), keyColumn);
    for (const SettingRow& row : report.rows) {
        const std::string lead = Column(row.line != 0 ? std::to_string(row.line) : "-", lineCells, true) + " " +
            Column(row.key, settingCells) + " " + Column(Worded(row.written), writtenCells) + " " +
            Column(std::to_string(row.uses), usesCells, true) + " ";
        if (!IsEmpty(row.keyName))
            out += Wrap(lead, Worded(row.keyName), keyColumn) + Wrap(under, Worded(row.does), keyColumn);
        else
            out += Wrap(lead, Worded(row.does), keyColumn);
    }

    if (!report.running.empty())
        out += "\n" + Say("Running:") + "\n";
    // The programs' ids in one column, as wide as the widest; a line's own label (started, loaded, reads)
    // after it, and what wraps stands under the label's text.
    size_t ids = 10, words = 0;
    for (const RunningLine& r : report.running) {
        ids = std::max(ids, CellWidth(r.label) + 1);
        words = std::max(words, IsEmpty(r.word) ? 0 : CellWidth(Worded(r.word)) + 1);
    }
    for (const RunningLine& r : report.running) {
        const std::string lead = "  " + Column(r.label, ids) + (IsEmpty(r.word) ? "" : Column(Worded(r.word), words));
        out += Wrap(lead, Worded(r.text), CellWidth(lead));
    }

    unsigned long counts[3] = {};
    if (!report.findings.empty())
        out += "\n" + Say("Findings, most serious first:") + "\n";
    // The severities' column is as wide as the widest of their words in the language shown.
    const std::string severities[3] = {Say("ERROR"), Say("WARNING"), Say("NOTE")};
    size_t labelCells = 9;
    for (const std::string& word : severities)
        labelCells = std::max(labelCells, CellWidth(word) + 2);
    for (const Finding& f : report.findings) {
        ++counts[static_cast<int>(f.severity)];
        out += Wrap(Column(severities[static_cast<int>(f.severity)], labelCells), FindingText(f), labelCells);
    }

    const std::string result = Say("{errors}, {warnings}, {notes}: {verdict}",
                                   {{"errors", SayN("{n} error", "{n} errors", counts[0])},
                                    {"warnings", SayN("{n} warning", "{n} warnings", counts[1])},
                                    {"notes", SayN("{n} note", "{n} notes", counts[2])},
                                    {"verdict", VerdictText(report.verdict)}});
    out += "\n" + Wrap(Labelled(Say("Result:")), result, CellWidth(Labelled(Say("Result:"))));
    return out;
}
