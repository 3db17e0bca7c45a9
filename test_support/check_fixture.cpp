/*
 * Gives the checker's tests their inputs and readable results: source files, the state of each
 * catalogue entry, the facts of a sample folder, and reports as text. Comparing or printing a
 * Message goes through Worded, so the outcome depends on the language in use. CatalogueEntries
 * reads through ReadSource and keeps what it parsed for the rest of the run, so a po file changed
 * meanwhile is not seen.
 */
#include "check_fixture.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "check/facts/paths.h"
#include "check/print/finding_text.h"
#include "check/words/say.h"
#include "engine/names.h"
#include "reader_model.h"

bool operator==(const Message& m, const std::string& text)
{
    return Worded(m) == text;
}

std::ostream& operator<<(std::ostream& out, const Message& m)
{
    return out << Worded(m);
}

std::string ReadSource(const std::string& path)
{
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened reads
    // as an empty text, not as an error.
    std::ifstream in(std::string(VELBROOK_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// A po string's text: its quotes off and its C escapes read.
std::string PoString(const std::string& quoted)
{
    std::string out;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        // A backslash right before the closing quote has nothing to escape and is kept.
        if (quoted[i] != '\\' || i + 2 >= quoted.size()) {
            out += quoted[i];
            continue;
        }
        const char c = quoted[++i];
        // Any other escaped character stands for itself, which covers the quote and the backslash.
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

}  // namespace

std::map<std::string, EntryState> CatalogueEntries(const std::string& code)
{
    // Read once a language: every findings row asks.
    static std::map<std::string, std::map<std::string, EntryState>> read;
    if (const auto known = read.find(code); known != read.end())
        return known->second;
    // A reference into the cache: filling it below is what stores the result for the next call.
    std::map<std::string, EntryState>& entries = read[code];
    // An entry is stored only when a blank line follows it; the added line ends make sure the last
    // one gets its own.
    std::istringstream po(ReadSource("po/" + code + ".po") + "\n\n");
    bool same = false, fuzzy = false;
    std::map<std::string, std::string> fields;
    std::string field;
    for (std::string line; std::getline(po, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) {
            // The entry with an empty msgid is the catalogue's header, not a text.
            if (fields.count("msgid") != 0 && !fields["msgid"].empty()) {
                bool empty = true, copy = true;
                for (const auto& [name, text] : fields)
                    if (name.rfind("msgstr", 0) == 0) {
                        empty &= text.empty();
                        // This look-up may add an empty msgid_plural during the loop. A std::map
                        // keeps its iterators valid then, and the new key sorts before the msgstr
                        // ones, so the loop does not meet it.
                        copy &= text == fields["msgid"] || text == fields["msgid_plural"];
                    }
                // The key has the form Worded looks up: context, '\4', msgid.
                const std::string key =
                    fields.count("msgctxt") != 0 ? fields["msgctxt"] + '\4' + fields["msgid"] : fields["msgid"];
                // An empty or fuzzy entry is pending whatever else holds. A translation equal to
                // its English is pending too, unless the marker comment declares it the same on
                // purpose.
                entries[key] = empty || fuzzy || (copy && !same) ? EntryState::Pending
                    : copy                                       ? EntryState::Same
                                                                 : EntryState::Translated;
            }
            same = fuzzy = false;
            fields.clear();
            field.clear();
        } else if (line == "# same in this language") {
            same = true;
        } else if (line.rfind("#,", 0) == 0) {
            fuzzy |= line.find("fuzzy") != std::string::npos;
        } else if (line[0] == '"' && !field.empty()) {
            // A line that is only a quoted string continues the field before it, as after msgid
            // "".
            fields[field] += PoString(line);
        } else if (line[0] != '#' && line.find(" \"") != std::string::npos) {
            // The name runs to the first space, so msgstr[0] and msgstr[1] are fields of their
            // own.
            field = line.substr(0, line.find(' '));
            fields[field] = PoString(line.substr(line.find(' ') + 1));
        }
    }
    return entries;
}

// Describes a folder with one plugin copy and one engine two levels up that exports every required
// name. The size and the values are worked out from ini here only: a test that changes
// settingsBytes afterwards must bring them in line itself.
FolderFacts Facts(const std::string& ini)
{
    FolderFacts f;
    f.folder = "C:\\Games\\Example\\Data\\Plugins";
    f.pluginPresent = true;
    f.pluginVersion = "1.1.0";
    f.copies = {{"velbrook.asi", "1.1.0"}};
    EngineFile engine;
    engine.folder = "C:\\Games\\Example";
    engine.levelsUp = 2;
    engine.image.kind = ImageKind::Dll32;
    engine.image.exports.assign(std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames));
    f.engines = {engine};
    f.settings = SettingsFile::Present;
    f.settingsBytes = ini;
    f.settingsSize = ini.size();
    for (int s = 0; s < ControlSettingCount; ++s)
        f.values[s] = ReaderValueOfBytes(ini, ControlSettingKeys[s]);
    return f;
}

// The three keys differ, and the sensitivity is not 0, whose row sends nothing.
const std::string Good = "[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";

// One line for each finding, in the report's order; a report without findings gives an empty text.
std::string Describe(const Report& r)
{
    std::string text;
    for (const Finding& f : r.findings)
        text += std::string(f.severity == Severity::Error         ? "E "
                                : f.severity == Severity::Warning ? "W "
                                                                  : "N ") +
            Unmarked(FindingText(f)) + "\n";
    return text;
}

// Searches the same unmarked wording that Describe prints, one finding at a time, so a part cannot
// span two findings. An empty part matches any finding of that severity.
bool Has(const Report& r, Severity severity, const std::string& part)
{
    for (const Finding& f : r.findings)
        if (f.severity == severity && Unmarked(FindingText(f)).find(part) != std::string::npos)
            return true;
    return false;
}

int StatusOf(Severity severity)
{
    return severity == Severity::Error ? 2 : severity == Severity::Warning ? 1 : 0;
}

// Being a set, it names a subject with several errors once, and the order of the findings is lost.
std::set<std::string> ErrorSubjects(const Report& r)
{
    std::set<std::string> subjects;
    for (const Finding& f : r.findings)
        if (f.severity == Severity::Error)
            subjects.insert(f.subject);
    return subjects;
}
