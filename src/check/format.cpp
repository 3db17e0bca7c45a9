#include "check/format.h"

#include "check/key_names.h"

namespace {

std::string Column(const std::string& text, size_t width, bool right = false)
{
    // Counted in console cells: a letter outside ASCII must not shift the columns after it.
    const std::string cell = ShortenedToCells(text, width);
    const std::string pad(width - CellWidth(cell), ' ');
    return right ? pad + cell : cell + pad;
}

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::NoSettings: return "no key does anything until velbrook.ini is in place.";
    case Verdict::Elsewhere: return "the plugin is in a folder below: check that folder.";
    case Verdict::InModFolder: return "the plugin is in a mod manager's folder: check that folder.";
    case Verdict::NotRead: return "no plugin reads the settings file in this folder.";
    case Verdict::NotInAGame: return "no game is near, so nothing loads the plugin from this folder.";
    case Verdict::Errors: return "the plugin will not do what the file seems to say.";
    case Verdict::Warnings: return "the plugin acts on the file, but maybe not as you mean: read the warnings.";
    case Verdict::AsWritten: return "the plugin will do what the file says.";
    }
    return "";
}

}  // namespace

std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width)
{
    std::string out, line = lead;
    bool lineHasWords = false;
    size_t start = 0;
    while (start < text.size()) {
        // A word ends at a blank outside a path; the markers themselves are not shown.
        std::string word;
        bool inPath = false, whole = false;
        for (; start < text.size() && (inPath || text[start] != ' '); ++start) {
            if (text[start] == PathStart || text[start] == PathEnd) {
                inPath = text[start] == PathStart;
                whole = true;
            } else {
                word += text[start];
            }
        }
        ++start;
        while (!word.empty()) {
            const size_t used = line.size() + (lineHasWords ? 1 : 0);
            const size_t room = used < width ? width - used : lineHasWords ? 0 : 1;
            if (word.size() <= room || (whole && !lineHasWords)) {
                line += (lineHasWords ? " " : "") + word;
                lineHasWords = true;
                break;
            }
            if (lineHasWords) {
                out += line + "\n";
                line = std::string(indent, ' ');
                lineHasWords = false;
                continue;
            }
            // Too long for a line of its own: cut it where the line ends.
            line += word.substr(0, room);
            word.erase(0, room);
            out += line + "\n";
            line = std::string(indent, ' ');
        }
    }
    if (lineHasWords || out.empty())
        out += line + "\n";
    return out;
}

std::string FormatReport(const Report& report, const std::string& title)
{
    std::string out = Wrap("", title, 0) + "\n";
    if (!report.lead.empty())
        out += Wrap("", report.lead, 0) + "\n";  // apart from the facts, as what they are about
    for (const auto& [label, text] : report.header) {
        // A folder's path is shown whole, for copying: alone on its line when it is long.
        if (label == "Folder:")
            out += Column(label, 10) + text + "\n";
        else
            out += Wrap(Column(label, 10), text, 10);
    }

    out += "\nLine Setting     Written      Uses Key, and what the plugin does\n";
    for (const SettingRow& row : report.rows) {
        out += Column(row.line != 0 ? std::to_string(row.line) : "-", 4, true) + " " + Column(row.key, 11) + " " +
            Column(row.written, 12) + " " + Column(std::to_string(row.uses), 4, true) + " ";
        if (!row.keyName.empty())
            out += ShortenedToCells(row.keyName, ReportWidth - 35) + "\n" + std::string(35, ' ');
        out += ShortenedToCells(row.does, ReportWidth - 35) + "\n";
    }

    if (!report.running.empty())
        out += "\nRunning:\n";
    for (const auto& [label, text] : report.running)
        out += Wrap("  " + Column(label, 10), text, 12);

    int counts[3] = {};
    if (!report.findings.empty())
        out += "\nFindings, most serious first:\n";
    for (const Finding& f : report.findings) {
        ++counts[static_cast<int>(f.severity)];
        const char* label = f.severity == Severity::Error ? "ERROR    "
            : f.severity == Severity::Warning             ? "WARNING  "
                                                          : "NOTE     ";
        out += Wrap(label, f.text, 9);
    }

    const auto count = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    out += "\n" +
        Wrap("Result: ",
             count(counts[0], "error") + ", " + count(counts[1], "warning") + ", " + count(counts[2], "note") + ": " +
                 VerdictText(report.verdict),
             8);
    return out;
}

std::string FormatKeyCodes(const std::vector<LayoutLabel>& labels)
{
    std::string out = "Windows virtual-key codes, in decimal, for velbrook.ini:\n\n";
    for (int i = 0; i < KeyNameCount; ++i)
        out += Column(std::to_string(KeyNames[i].code), 5, true) + "  " +
            LayoutKeyName(KeyNames[i].code, LabelOf(labels, KeyNames[i].code)) + "\n";
    out += "\nAny other code from 0 to 255 is sent by no key.\n";
    return out;
}
