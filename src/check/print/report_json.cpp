/*
 * Writes the results of a check as one JSON document. ReportJson makes one object per checked
 * folder through CheckJson, which in turn uses FindingJson and RunningJson for the nested parts.
 * Object and Array only join values that are JSON already, so text has to go through JsonString
 * first, while numbers, true, false and null are passed bare. Indents travel down as strings, two
 * more spaces for each level. Enum values become fixed ids that do not change with the language,
 * whereas messages are worded in the language in use.
 */
#include "check/print/report_json.h"

#include <algorithm>

#include "check/facts/paths.h"
#include "check/print/finding_text.h"
#include "check/words/languages.h"
#include "check/words/say.h"

#include "check/facts/ini_text.h"
#include "check/words/text.h"
#include "settings/file_name.h"

namespace {

const char* SeverityName(Severity s)
{
    return s == Severity::Error ? "error" : s == Severity::Warning ? "warning" : "note";
}

const char* VerdictName(Verdict v)
{
    // There is no default case, so a compiler can warn when a Verdict has no name here.
    // SettingsName and EncodingId are built the same way.
    switch (v) {
    case Verdict::NoSettings: return "no-settings";
    case Verdict::Elsewhere: return "plugin-below";
    case Verdict::InModFolder: return "plugin-in-a-mod-folder";
    case Verdict::NotRead: return "not-read";
    case Verdict::NotInAGame: return "not-in-a-game";
    case Verdict::Errors: return "errors";
    case Verdict::Warnings: return "warnings";
    case Verdict::AsWritten: return "as-written";
    }
    return "";
}

const char* SettingsName(SettingsFile s)
{
    switch (s) {
    case SettingsFile::Present: return "present";
    case SettingsFile::Missing: return "missing";
    case SettingsFile::Folder: return "folder";
    case SettingsFile::Unreadable: return "unreadable";
    }
    return "";
}

const char* EncodingId(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Empty: return "empty";
    case TextEncoding::Ascii: return "ascii";
    case TextEncoding::Ansi: return "ansi";
    case TextEncoding::Utf8: return "utf-8";
    case TextEncoding::Utf8Bom: return "utf-8-bom";
    case TextEncoding::Utf16LeBom: return "utf-16le-bom";
    case TextEncoding::Utf16BeBom: return "utf-16be-bom";
    case TextEncoding::Binary: return "binary";
    }
    return "";
}

const char* ImageName(const ImageFacts& image)
{
    // damaged is tested before kind, so an image flagged as damaged is named so whatever kind it
    // holds.
    return image.damaged                    ? "damaged"
        : image.kind == ImageKind::Dll32    ? "dll32"
        : image.kind == ImageKind::Not32Bit ? "not-32-bit"
                                            : "not-windows";
}

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

std::string Strings(const std::vector<std::string>& items)
{
    // Stays on one line, unlike Array, and quotes the items itself; an empty list gives "[]".
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + JsonString(items[i]);
    return out + "]";
}

// One object of "key": value pairs, the values already JSON.
std::string Object(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& indent)
{
    // Fields keep the order they are given in. One field "a" with the value 1 and an empty indent
    // gives an opening brace, a line with two spaces and "a": 1, and a closing brace at the
    // margin.
    std::string out = "{";
    for (size_t i = 0; i < fields.size(); ++i)
        out +=
            (i ? "," : "") + std::string("\n") + indent + "  " + JsonString(fields[i].first) + ": " + fields[i].second;
    return out + "\n" + indent + "}";
}

std::string Array(const std::vector<std::string>& items, const std::string& indent)
{
    // Without this case an empty list would be spread over two lines.
    if (items.empty())
        return "[]";
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + std::string("\n") + indent + "  " + items[i];
    return out + "\n" + indent + "]";
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// A message's values by name, its sentences' too (the first of a name counts): a value as it stands (a
// number where it is one), or a clause in the document's language, with its own values where it has some.
Fields ArgFields(const Message& m, const std::string& in)
{
    Fields fields;
    const auto add = [&fields](const std::string& name, const std::string& value) {
        // A JSON object with the same name twice is read differently by different parsers, so a
        // later value of a known name is dropped. The message's own args are added before those of
        // its sentences and win over them.
        if (std::none_of(fields.begin(), fields.end(), [&](const auto& known) { return known.first == name; }))
            fields.push_back({name, value});
    };
    for (const MessageArg& a : m.args) {
        // message serves as an optional: empty means a plain value, otherwise its first element is
        // the clause.
        if (a.message.empty()) {
            add(a.name, a.number ? a.value : JsonString(Unmarked(a.value)));
            continue;
        }
        const Message& clause = a.message[0];
        const std::string words = JsonString(Unmarked(Worded(clause)));
        const Fields own = ArgFields(clause, in + "  ");
        // A clause without values is written as a plain string, one with values as an object with
        // "message" and "args", so a reader has to expect both forms.
        add(a.name, own.empty() ? words : Object({{"message", words}, {"args", Object(own, in + "  ")}}, in));
    }
    // The indent stays the same here, because a sentence's values join this same object and do not
    // open one of their own.
    for (const Message& s : m.sentences)
        for (const auto& [name, value] : ArgFields(s, in))
            add(name, value);
    return fields;
}

std::string FindingJson(const Finding& f, const std::string& in)
{
    std::vector<std::string> writes, removes, inserts;
    for (const auto& [key, value] : f.fix.write)
        writes.push_back(Object({{"setting", JsonString(key)}, {"value", JsonString(value)}}, in + "      "));
    for (int line : f.fix.removeLines)
        removes.push_back(std::to_string(line));
    for (const auto& [above, text] : f.fix.insert)
        inserts.push_back(Object({{"above", std::to_string(above)}, {"text", JsonString(text)}}, in + "      "));
    // Its values by name, and the fix's own that its words name: the edit it writes, the lines it removes.
    Fields args = ArgFields(f.message, in + "    ");
    // This is the same first write that FindingText puts into the message; the whole list of
    // writes stands under "fix".
    if (!f.fix.write.empty())
        args.push_back({"edit", JsonString(f.fix.write[0].first + "=" + f.fix.write[0].second)});
    if (!f.fix.removeLines.empty())
        args.push_back({"lines", "[" + JoinList(removes) + "]"});
    // A line of 0 or less means the finding belongs to no line and becomes null. "fix" is written
    // even when the finding has none, so its names can be read without a test for their presence.
    return Object({{"id", JsonString(f.id)},
                   {"severity", JsonString(SeverityName(f.severity))},
                   {"subject", JsonString(f.subject)},
                   {"line", f.line > 0 ? std::to_string(f.line) : "null"},
                   {"message", JsonString(Unmarked(FindingText(f)))},
                   {"args", args.empty() ? "{}" : Object(args, in + "  ")},
                   {"fix",
                    Object({{"write", Array(writes, in + "    ")},
                            {"removeLines", "[" + JoinList(removes) + "]"},
                            {"insert", Array(inserts, in + "    ")}},
                           in + "  ")}},
                  in);
}

std::string RunningJson(const RunningProgram& p, const std::string& in)
{
    std::vector<std::string> copies;
    for (const LoadedCopy& c : p.copies)
        copies.push_back(Object({{"path", JsonString(c.path)},
                                 {"settingsPresent", Bool(c.settingsPresent)},
                                 {"settingsChangedSinceStart", Bool(c.settingsChangedSinceStart)},
                                 {"inCheckedFolder", Bool(c.inCheckedFolder)}},
                                in + "    "));
    // An empty start time becomes null, so a reader need not take an empty string for a time.
    return Object({{"pid", std::to_string(p.pid)},
                   {"program", JsonString(p.program)},
                   {"started", p.started.empty() ? "null" : JsonString(p.started)},
                   {"accessDenied", Bool(p.accessDenied)},
                   {"copies", Array(copies, in + "  ")}},
                  in);
}

std::string CheckJson(const CheckedFolder& c, const std::string& in)
{
    const FolderFacts& f = c.facts;
    const Report& r = c.report;
    std::vector<std::string> engines, rows, findings, running, copies;
    for (const EngineFile& e : f.engines)
        engines.push_back(Object({{"folder", JsonString(e.folder)},
                                  {"levelsUp", std::to_string(e.levelsUp)},
                                  {"readable", Bool(e.readable)},
                                  {"image", JsonString(ImageName(e.image))},
                                  {"exports", Strings(e.image.exports)}},
                                 in + "    "));
    // A row with no line was not written in the settings file: "line" and "written" are null then,
    // while "uses" and "does" are still given.
    for (const SettingRow& row : r.rows)
        rows.push_back(Object({{"setting", JsonString(row.key)},
                               {"line", row.line > 0 ? std::to_string(row.line) : "null"},
                               {"written", row.line > 0 ? JsonString(Worded(row.written)) : "null"},
                               {"uses", std::to_string(row.uses)},
                               {"key", IsEmpty(row.keyName) ? "null" : JsonString(Worded(row.keyName))},
                               {"does", JsonString(Worded(row.does))}},
                              in + "    "));
    // Indexed by the number of the Severity, and read back below as errors, warnings, notes.
    // Severity must keep the values 0, 1 and 2 in that order; a fourth would need a larger array.
    int counts[3] = {};
    for (const Finding& finding : r.findings) {
        ++counts[static_cast<int>(finding.severity)];
        findings.push_back(FindingJson(finding, in + "    "));
    }
    for (const RunningProgram& p : f.running)
        running.push_back(RunningJson(p, in + "    "));
    // The names are quoted here because JoinList's result goes into the brackets below as it is.
    for (const PluginCopy& copy : f.copies)
        copies.push_back(JsonString(copy.name));
    // A givenFolder that is not empty means the folder checked is not the one given but one below
    // it.
    const char* why = !f.givenFolder.empty() ? "below-the-folder-given" : "given";
    // null and an empty list differ for "running": null says that running programs were not looked
    // at, [] that none were found. "encoding" is null unless the settings file is present, since
    // otherwise there is no text to judge.
    return Object(
        {{"folder", JsonString(f.folder)},
         {"why", JsonString(why)},
         {"givenFolder", f.givenFolder.empty() ? "null" : JsonString(f.givenFolder)},
         {"virtualStore", f.virtualStore.empty() ? "null" : JsonString(f.virtualStore)},
         {"plugin",
          Object({{"present", Bool(f.pluginPresent)},
                  {"name", JsonString(f.pluginName)},
                  {"version", f.pluginVersion.empty() ? "null" : JsonString(f.pluginVersion)},
                  {"copies", "[" + JoinList(copies) + "]"}},
                 in + "  ")},
         {"settings",
          Object({{"file", JsonString(f.folder + "\\" + SettingsFileName)},
                  {"state", JsonString(SettingsName(f.settings))},
                  {"size", std::to_string(f.settingsSize)},
                  {"encoding", f.settings == SettingsFile::Present ? JsonString(EncodingId(r.encoding)) : "null"}},
                 in + "  ")},
         {"engines", Array(engines, in + "  ")},
         {"rows", Array(rows, in + "  ")},
         {"findings", Array(findings, in + "  ")},
         {"running", f.runningLooked ? Array(running, in + "  ") : "null"},
         {"verdict", JsonString(VerdictName(r.verdict))},
         {"counts",
          Object({{"errors", std::to_string(counts[0])},
                  {"warnings", std::to_string(counts[1])},
                  {"notes", std::to_string(counts[2])}},
                 in + "  ")},
         {"exitStatus", std::to_string(r.exitStatus)}},
        in);
}

}  // namespace

// Makes a quoted JSON string of text that may hold broken UTF-8. Valid sequences are copied whole
// and not escaped.
std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
        // Sets length, by which the loop moves on, so it has to be at least 1 for the loop to end.
        CodePointAt(text, i, length);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A valid sequence of one byte is below 0x80, so a higher byte standing alone is broken.
        // The lone byte E9, an accented letter in an ANSI file, becomes U+FFFD, and the document
        // stays valid UTF-8.
        if (length == 1 && c >= 0x80) {
            out += "\xEF\xBF\xBD";  // a byte of no valid sequence: a settings file may hold any
        } else if (c == '"' || c == '\\') {
            // The folder C:\Games is written as "C:\\Games".
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            const char* hex = "0123456789abcdef";
            out += std::string("\\u00") + hex[c >> 4] + hex[c & 15];
        } else {
            out += text.substr(i, length);
        }
    }
    return out + "\"";
}

std::string ReportJson(const std::vector<CheckedFolder>& checked, int exitStatus, const std::string& version)
{
    std::vector<std::string> checks;
    for (const CheckedFolder& c : checked)
        checks.push_back(CheckJson(c, "    "));
    // The exitStatus here is the one passed in for the whole run; the objects under "checks" carry
    // their own. "language" tells a reader which language the messages are worded in.
    return Object({{"tool", JsonString("velbrook-check")},
                   {"version", JsonString(version)},
                   {"documentVersion", std::to_string(JsonDocumentVersion)},
                   {"language", JsonString(LanguageInUse().code)},
                   {"exitStatus", std::to_string(exitStatus)},
                   {"checks", Array(checks, "  ")}},
                  "") +
        "\n";
}
