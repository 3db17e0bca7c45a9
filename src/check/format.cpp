#include "check/format.h"

#include <algorithm>
#include <vector>

#include "check/finding_text.h"
#include "check/key_names.h"
#include "check/say.h"

namespace {

std::string Column(const std::string& text, size_t width, bool right = false)
{
    // Counted in console cells: a letter outside ASCII must not shift the columns after it.
    const std::string cell = ShortenedToCells(text, width);
    const std::string pad(width - CellWidth(cell), ' ');
    return right ? pad + cell : cell + pad;
}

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

// A piece of text that a line break may not enter: a word, a path (which may hold blanks), or one East
// Asian character with the punctuation that may not start or end a line kept on it.
struct Unit {
    std::string text;
    bool blankBefore = false;  // written after a blank, which the line shows unless it breaks there
    bool whole = false;        // holds a path: never cut, even past the width
};

// Ideographs and kana, between which a line may break though no blank stands there.
bool BreaksAround(unsigned long c)
{
    return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFD);
}

// East Asian punctuation that closes (a line may not start with it) or opens (a line may not end with it).
bool Closes(unsigned long c)
{
    for (unsigned long p : {0x3001ul, 0x3002ul, 0xFF0Cul, 0xFF0Eul, 0xFF1Aul, 0xFF1Bul, 0xFF01ul, 0xFF1Ful, 0xFF09ul,
                            0x300Dul, 0x300Ful, 0x3011ul, 0x3009ul, 0x300Bul, 0x201Dul, 0x2019ul})
        if (c == p)
            return true;
    return false;
}
bool Opens(unsigned long c)
{
    return c == 0xFF08 || c == 0x300C || c == 0x300E || c == 0x3010 || c == 0x3008 || c == 0x300A || c == 0x201C ||
        c == 0x2018;
}

std::vector<Unit> Units(const std::string& text)
{
    std::vector<Unit> units;
    Unit unit;
    bool blank = false, inPath = false, afterEast = false, afterOpening = false, afterNoBreak = false;
    const auto end = [&] {
        if (!unit.text.empty())
            units.push_back(unit);
        unit = Unit();
    };
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        const unsigned long c = CodePointAt(text, at, length);
        const std::string character = text.substr(at, length);
        if (c == static_cast<unsigned char>(PathStart) || c == static_cast<unsigned char>(PathEnd)) {
            inPath = c == static_cast<unsigned char>(PathStart);
            unit.whole = true;
            continue;
        }
        if (c == ' ' && !inPath) {
            end();
            blank = true;
            afterEast = afterOpening = false;
            continue;
        }
        const bool east = !inPath && BreaksAround(c);
        if (!inPath && Closes(c) && (east || afterEast)) {
            // Kept on what it closes: never at a line's start.
            if (unit.text.empty() && !units.empty())
                units.back().text += character;
            else
                unit.text += character;
            afterEast = true;
            continue;
        }
        // A line may break before an East Asian character and after one, but not after one that opens, nor
        // after a no-break space.
        if ((east || afterEast) && !afterOpening && !afterNoBreak)
            end();
        if (unit.text.empty()) {
            unit.blankBefore = blank;
            blank = false;
        }
        unit.text += character;
        afterEast = east;
        afterOpening = !inPath && Opens(c);
        afterNoBreak = c == 0xA0;
    }
    end();
    return units;
}

// The longest start of a text that takes at most `cells` cells, never cutting a character.
size_t CutAt(const std::string& text, size_t cells)
{
    size_t at = 0, used = 0;
    for (size_t length = 0; at < text.size(); at += length) {
        const size_t c = CellWidth(text.substr(at, (CodePointAt(text, at, length), length)));
        if (used + c > cells)
            break;
        used += c;
    }
    return std::max<size_t>(at, 1);
}

}  // namespace

// A label and the gap after it: none after a full-width colon, which holds its own.
std::string Labelled(const std::string& label)
{
    const std::string fullWidthColon = "\uff1a";
    const bool ownGap = label.size() >= fullWidthColon.size() &&
        label.compare(label.size() - fullWidthColon.size(), fullWidthColon.size(), fullWidthColon) == 0;
    return ownGap ? label : label + " ";
}

std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width)
{
    std::string out, line = lead;
    size_t cells = CellWidth(lead);
    bool lineHasWords = false;
    for (Unit unit : Units(text)) {
        while (!unit.text.empty()) {
            const size_t glue = lineHasWords && unit.blankBefore ? 1 : 0;
            const size_t need = CellWidth(unit.text);
            const size_t used = cells + glue;
            const size_t room = used < width ? width - used : lineHasWords ? 0 : 1;
            if (need <= room || (unit.whole && !lineHasWords)) {
                line += (glue != 0 ? " " : "") + unit.text;
                cells += glue + need;
                lineHasWords = true;
                break;
            }
            if (lineHasWords) {
                out += line + "\n";
                line = std::string(indent, ' ');
                cells = indent;
                lineHasWords = false;
                continue;
            }
            // Too long for a line of its own: cut it where the line ends.
            const size_t cut = CutAt(unit.text, room);
            out += line + unit.text.substr(0, cut) + "\n";
            unit.text.erase(0, cut);
            line = std::string(indent, ' ');
            cells = indent;
        }
    }
    if (lineHasWords || out.empty())
        out += line + "\n";
    return out;
}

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

std::string FormatKeyCodes(const std::vector<LayoutLabel>& labels)
{
    std::string out = Say("Windows virtual-key codes, in decimal, for velbrook.ini:") + "\n\n";
    for (int i = 0; i < KeyNameCount; ++i)
        out += Column(std::to_string(KeyNames[i].code), 5, true) + "  " +
            LayoutKeyName(KeyNames[i].code, LabelOf(labels, KeyNames[i].code)) + "\n";
    out += "\n" + Say("Any other code from 0 to 255 is sent by no key.") + "\n";
    return out;
}
