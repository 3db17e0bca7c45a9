// The checker's findings, each on its smallest file: what it says, how serious it is, which check says
// it, and that its fix works when made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/print/finding_text.h"
#include "check/print/report_json.h"
#include "check/print/report_text.h"
#include "check/print/wrap.h"
#include "check/words/key_labels.h"
#include "check/words/key_names.h"
#include "check/words/languages.h"
#include "check/words/text.h"
#include "check_fixture.h"
#include "engine/engine.h"
#include "finding_rows/finding_rows.h"
#include "reader_model.h"

namespace {

TEST(Check, GoodSettingsHaveNothingToReport)
{
    const Report r = Analyze(Facts(Good));
    EXPECT_TRUE(r.findings.empty()) << Describe(r);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.verdict, Verdict::AsWritten);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].line, 2);
    EXPECT_EQ(r.rows[0].keyName, "D");
    EXPECT_EQ(r.rows[0].does, "turns right while held");
    EXPECT_EQ(r.rows[1].does, "turns left while held");
    EXPECT_EQ(r.rows[2].does, "moves to the player once; again after a turn");
    EXPECT_EQ(r.rows[3].does, "turn step 200");
}

// What the docs call fine checks clean: the shipped example, and the blocks of the README and the
// install text pasted as they stand.
TEST(Check, TheDocumentedSettingsCheckClean)
{
    const std::string readme = ReadSource("README.md");
    const size_t block = readme.find("```ini\n", readme.find("## Settings: velbrook.ini"));
    ASSERT_NE(block, std::string::npos);
    const std::string readmeBlock = readme.substr(block + 7, readme.find("```", block + 7) - block - 7);

    std::istringstream install(ReadSource("docs/INSTALL.txt"));
    std::string line, installBlock;
    while (std::getline(install, line) && line.rfind("Settings (velbrook.ini)", 0) != 0) {
    }
    std::getline(install, line);  // its underline
    while (std::getline(install, line) && !line.empty())
        installBlock += line + "\r\n";

    for (const auto& [where, text] : {std::pair{"examples/velbrook.ini", ReadSource("examples/velbrook.ini")},
                                      std::pair{"README.md", readmeBlock}, std::pair{"INSTALL.txt", installBlock}}) {
        const Report r = Analyze(Facts(text));
        EXPECT_EQ(r.exitStatus, 0) << where << "\n" << text << Describe(r);
        EXPECT_EQ(r.rows[0].uses, 102) << where;
        EXPECT_EQ(r.rows[3].uses, 2) << where;
        EXPECT_TRUE(Has(r, Severity::Note, "Numpad")) << where << Describe(r);
    }
}

std::vector<FindingCase> FindingCases()
{
    std::vector<FindingCase> all;
    for (auto rows : {SettingRows, KeyRows, PlacementRows, EngineRows, FileRows, RunningRows})
        for (FindingCase& c : rows())
            all.push_back(std::move(c));
    return all;
}

FolderFacts CaseFacts(const FindingCase& c)
{
    FolderFacts f = Facts(c.ini);
    if (c.change)
        c.change(f);
    return f;
}

class Findings : public ::testing::TestWithParam<FindingCase> {};

// Each on its smallest file: the finding with its severity, the exit status that follows, and no fix that
// is itself wrong.
TEST_P(Findings, EachAppearsOnItsSmallestFile)
{
    const FindingCase& c = GetParam();
    const Report r = Analyze(CaseFacts(c));
    if (!c.says.empty()) {
        EXPECT_TRUE(Has(r, c.severity, c.says)) << "wanted: " << c.says << "\ngot:\n" << Describe(r);
        for (const Finding& f : r.findings) {
            if (f.severity == c.severity && Unmarked(FindingText(f)).find(c.says) != std::string::npos) {
                EXPECT_EQ(f.check, c.check) << "said by another check than the one meant";
                EXPECT_EQ(std::string(f.id), c.finding) << "said as another finding than the one the row names";
            }
        }
    }
    EXPECT_EQ(r.exitStatus, c.status >= 0 ? c.status : StatusOf(c.severity)) << Describe(r);
    for (size_t i = 1; i < r.findings.size(); ++i)
        EXPECT_LE(r.findings[i - 1].severity, r.findings[i].severity) << "findings are not most serious first";
    for (const Finding& f : r.findings)
        EXPECT_TRUE(c.never.empty() || FindingText(f).find(c.never) == std::string::npos) << FindingText(f);
}

// Every fix that edits the file, made on its own: the setting it writes has no error left, and no error
// appears that was not there before. A fix that is itself wrong ("write right=255") fails here.
TEST_P(Findings, EveryFixWorksWhenMade)
{
    const FindingCase& c = GetParam();
    const FolderFacts before = CaseFacts(c);
    if (before.settings != SettingsFile::Present)
        return;
    const Report r = Analyze(before);
    const std::set<std::string> errorsBefore = ErrorSubjects(r);
    for (const Finding& f : r.findings) {
        if (f.fix.removeLines.empty() && f.fix.write.empty())
            continue;
        for (const auto& [key, value] : f.fix.write)
            EXPECT_NE(FindingText(f).find(key + "=" + value), std::string::npos)
                << "the fix is not in its words: " << FindingText(f);
        FolderFacts after = before;
        after.settingsBytes = AppliedFix(before.settingsBytes, f.fix);
        after.settingsSize = after.settingsBytes.size();
        for (int s = 0; s < ControlSettingCount; ++s)
            after.values[s] = ReaderValue(after.settingsBytes, ControlSettingKeys[s]);
        const Report fixed = Analyze(after);
        const std::set<std::string> errorsAfter = ErrorSubjects(fixed);
        for (const std::string& subject : errorsAfter)
            EXPECT_TRUE(errorsBefore.count(subject) != 0) << "fixing \"" << FindingText(f) << "\" gives a new error:\n"
                                                          << Describe(fixed) << after.settingsBytes;
        for (const auto& [key, value] : f.fix.write)
            EXPECT_EQ(errorsAfter.count(key), 0u) << "\"" << FindingText(f) << "\" did not fix " << key << ":\n"
                                                  << Describe(fixed) << after.settingsBytes;
    }
}

// What a tool makes of the --json edits alone, reading no word: it makes the edit of the first ERROR that has
// one, judges the file again, and so on. Every ERROR that has an edit goes (the missing [main] among them),
// and where every ERROR had one, none is left.
TEST_P(Findings, MakingEveryEditLeavesNoErrorThatHadOne)
{
    FolderFacts facts = CaseFacts(GetParam());
    if (facts.settings != SettingsFile::Present || !facts.settingsAnsi.empty())
        return;
    const auto edits = [](const Finding& f) {
        return !f.fix.write.empty() || !f.fix.removeLines.empty() || !f.fix.insert.empty();
    };
    // The errors whose fix is no edit of velbrook.ini, as the schema says: the file's state or place, the
    // plugin's and the engine's, and two settings on one key, where which to move is the user's choice.
    const auto noEdit = [](const std::string& id) {
        for (const char* kind : {"engine.", "plugin."})
            if (id.rfind(kind, 0) == 0)
                return true;
        for (const char* other : {"file.binary", "file.bom-before-main", "file.empty", "file.held-open",
                                  "file.is-a-folder", "file.missing", "file.plugin-below", "keys.turns-share-a-key"})
            if (id == other)
                return true;
        return false;
    };
    Report r = Analyze(facts);
    bool everyErrorHasAnEdit = true, anyEdit = false;
    for (const Finding& f : r.findings)
        if (f.severity == Severity::Error) {
            EXPECT_TRUE(edits(f) || noEdit(f.id)) << f.id << " has no edit: " << FindingText(f);
            everyErrorHasAnEdit &= edits(f);
            anyEdit |= edits(f);
        }
    if (!anyEdit)
        return;
    int made = 0;
    for (; made < 12; ++made) {
        const auto next = std::find_if(r.findings.begin(), r.findings.end(),
                                       [&](const Finding& f) { return f.severity == Severity::Error && edits(f); });
        if (next == r.findings.end())
            break;
        facts.settingsBytes = AppliedFix(facts.settingsBytes, next->fix);
        facts.settingsSize = facts.settingsBytes.size();
        for (int s = 0; s < ControlSettingCount; ++s)
            facts.values[s] = ReaderValue(facts.settingsBytes, ControlSettingKeys[s]);
        r = Analyze(facts);
    }
    EXPECT_LT(made, 12) << "the edits never end:\n" << Describe(r) << facts.settingsBytes;
    if (everyErrorHasAnEdit) {
        EXPECT_LT(r.exitStatus, StatusOf(Severity::Error)) << "after " << made << " edits:\n"
                                                           << Describe(r) << facts.settingsBytes;
    }
}

// The findings judged once and worded in every language the checker speaks: each in the language (a look-up
// that missed would leave the English standing), every line within 80 cells but for a path's own, no edit or
// path cut across lines, no placeholder left unfilled.
TEST_P(Findings, EveryLanguageSaysTheSameIn80Cells)
{
    const FolderFacts facts = CaseFacts(GetParam());
    const Report r = Analyze(facts);
    UseLanguage(English());
    std::vector<std::string> english;
    for (const Finding& f : r.findings)
        english.push_back(FindingText(f));
    for (int i = 1; i < LanguageCount; ++i) {
        const Language& language = Languages[i];
        if (CatalogueOf(language) == nullptr)
            continue;
        // A finding whose own sentences a translator has yet to do reads in English, as it should.
        std::set<std::string> pending;
        for (const auto& [key, state] : CatalogueEntries(language.code))
            if (state == EntryState::Pending && key.find('\4') != std::string::npos)
                pending.insert(key.substr(0, key.find('\4')));
        UseLanguage(language);
        const std::string text = FormatReport(r, "velbrook-check");
        std::vector<std::string> said;
        for (const Finding& f : r.findings)
            said.push_back(FindingText(f));
        UseLanguage(English());
        for (size_t f = 0; f < r.findings.size(); ++f)
            if (pending.count(r.findings[f].id) == 0) {
                EXPECT_NE(said[f], english[f]) << language.code << ": " << r.findings[f].id;
            }
        static const std::regex placeholder("\\{[a-z_]+\\}");
        EXPECT_FALSE(std::regex_search(text, placeholder)) << language.code << "\n" << text;
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        for (const std::string& line : lines)
            EXPECT_TRUE(CellWidth(line) <= ReportWidth || line.find(facts.folder) != std::string::npos ||
                        line.find(":\\") != std::string::npos)
                << language.code << ": " << CellWidth(line) << " cells\n"
                << line << "\n"
                << text;
        // An edit, and the folder's path, each stand whole on one line.
        for (const Finding& f : r.findings)
            for (const auto& [key, value] : f.fix.write) {
                const std::string edit = key + "=" + value;
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(edit) != std::string::npos; }))
                    << language.code << ": " << edit << " is cut\n"
                    << text;
            }
        for (const std::string& words : said)
            for (size_t at = words.find(PathStart); at != std::string::npos; at = words.find(PathStart, at + 1)) {
                const std::string path = words.substr(at + 1, words.find(PathEnd, at) - at - 1);
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(path) != std::string::npos; }))
                    << language.code << ": " << path << " is cut\n"
                    << text;
            }
    }
}

// A setting spelt right under another section and misspelt in [main]: both lines are named, each with a fix,
// and either fix, made, leaves nothing more to say about the setting.
TEST(Findings, EveryLineThatBearsOnASettingIsNamedAndEitherFixEndsIt)
{
    const FolderFacts before =
        Facts("[main]\r\nrigth=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n[other]\r\nright=70\r\n");
    const Report r = Analyze(before);
    std::set<int> named;
    for (const Finding& f : r.findings) {
        if (f.subject != "right")
            continue;
        named.insert(f.line);
        ASSERT_FALSE(f.fix.write.empty()) << FindingText(f);
        FolderFacts after = before;
        after.settingsBytes = AppliedFix(before.settingsBytes, f.fix);
        for (int s = 0; s < ControlSettingCount; ++s)
            after.values[s] = ReaderValue(after.settingsBytes, ControlSettingKeys[s]);
        for (const Finding& left : Analyze(after).findings)
            EXPECT_NE(left.subject, "right") << "after \"" << FindingText(f) << "\":\n" << FindingText(left);
    }
    EXPECT_EQ(named, (std::set<int>{2, 7})) << Describe(r);
}

// A value past 255 whose low 8 bits are another setting's key: beside the pair's error, its own fix is a
// free key, not the one it shares.
TEST(Findings, AValuePast255NeverGetsAFixOnAKeyThatIsTaken)
{
    const Report r = Analyze(Facts("[main]\r\nright=97\r\nleft=7777\r\nmoveto=77\r\nsensitivity=2\r\n"));
    EXPECT_TRUE(Has(r, Severity::Error, "right and left are both 97")) << Describe(r);
    EXPECT_TRUE(
        Has(r, Severity::Warning, "so it uses 97 (Numpad 1, NumLock on), which right uses too. Fix: write left=100"))
        << Describe(r);
}

// The two rules, over every row: no finding calls a setting unset or unread while the platform's reader
// took a value for it; and a fix for a setting the plugin does not read keeps the number written on the
// line the finding names, where that number is a key that no other setting has.
TEST_P(Findings, NoFindingContradictsTheUsesColumnAndFixesKeepWhatIsWritten)
{
    const FolderFacts facts = CaseFacts(GetParam());
    const Report r = Analyze(facts);
    std::vector<std::string> lines;
    std::istringstream in(facts.settingsBytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (const Finding& f : r.findings) {
        const std::string text = Unmarked(FindingText(f));
        int s = -1;
        for (int k = 0; k < ControlSettingCount; ++k)
            s = f.subject == ControlSettingKeys[k] ? k : s;
        const FindingId* row = FindingIdOf(f.id);
        ASSERT_NE(row, nullptr) << f.id << " has no row: " << text;
        if (s < 0 || !row->unread)
            continue;
        EXPECT_EQ(facts.values[s], 0u) << "the reader took " << facts.values[s] << ": " << text;
        if (f.line == 0 || f.fix.write.empty())
            continue;
        const size_t line = static_cast<size_t>(f.line);
        std::smatch digits;
        // A plain number as the value: "key=70", "key:70", ";key = 70 ; note".
        static const std::regex number("^\\s*[;#]?\\s*[A-Za-z]+\\s*[=: -]\\s*([0-9]{1,3})\\s*(;.*)?\\r?$");
        if (line == 0 || line > lines.size() || !std::regex_search(lines[line - 1], digits, number))
            continue;
        const int written = std::stoi(digits[1]);
        bool taken = false;
        for (int other = 0; other < SensitivitySetting; ++other)
            taken |= other != s && facts.values[other] != 0 &&
                (facts.values[other] & 0xFF) == static_cast<uint32_t>(written);
        const bool works =
            s == SensitivitySetting ? written >= 1 && written <= 4 : KeyName(static_cast<uint8_t>(written)) != nullptr;
        if (written <= 255 && works && !taken) {
            EXPECT_EQ(f.fix.write[0].second, std::to_string(written))
                << "the fix drops the " << written << " written on line " << line << ": " << text;
        }
    }
}

// Every check in the table has a row here that shows what it says.
TEST(Findings, EveryCheckHasARow)
{
    std::set<std::string> named;
    for (const FindingCase& c : FindingCases())
        named.insert(c.check);
    for (size_t i = 0; i < CheckCount; ++i)
        EXPECT_TRUE(named.count(Checks[i].id) == 1) << Checks[i].id << " has no row in the findings table";
}

// Every kind of finding has a row that names it and shows it, and every finding shown is of a kind in
// FindingIds: the ids the rows name, as a set, are the table's.
TEST(Findings, EveryFindingIdHasARow)
{
    std::set<std::string> named;
    for (const FindingCase& c : FindingCases()) {
        const Report r = Analyze(CaseFacts(c));
        bool shown = std::string(c.finding).empty();
        for (const Finding& f : r.findings) {
            EXPECT_NE(FindingIdOf(f.id), nullptr) << c.name << ": " << f.id << " is not in FindingIds";
            shown |= c.finding == std::string(f.id) && f.severity == c.severity;
        }
        EXPECT_TRUE(shown) << c.name << " names " << c.finding << ", which its file does not give\n" << Describe(r);
        EXPECT_TRUE(std::string(c.finding).empty() || FindingIdOf(c.finding) != nullptr)
            << c.name << " names " << c.finding << ", which is not in FindingIds";
        if (*c.finding != '\0')
            named.insert(c.finding);
    }
    std::set<std::string> table;
    for (size_t i = 0; i < FindingIdCount; ++i)
        EXPECT_TRUE(table.insert(FindingIds[i].id).second) << FindingIds[i].id << " is in FindingIds twice";
    std::vector<std::string> unnamed;
    std::set_difference(table.begin(), table.end(), named.begin(), named.end(), std::back_inserter(unnamed));
    EXPECT_TRUE(unnamed.empty()) << "no row of the findings table names: " << ::testing::PrintToString(unnamed);
}

INSTANTIATE_TEST_SUITE_P(Cases, Findings, ::testing::ValuesIn(FindingCases()),
                         [](const ::testing::TestParamInfo<FindingCase>& p) { return std::string(p.param.name); });

// An ANSI file is read in the ANSI code page, as Windows reads it (the platform's decoding is a fact here):
// a letter written as the value is that letter, looked up in the layout, and shown as the editor shows it;
// a no-break space copied from a web page is one, and the number after it is kept.
TEST(Check, AnAnsiFileIsReadInTheAnsiCodePage)
{
    struct Case {
        const char* name;
        std::string value;  // as saved in the code page
        std::string read;   // as that code page reads it, in UTF-8
        int typed;          // the key the layout gives for it, or -2 where the layout is not asked
        std::string says;
    };
    const Case cases[] = {
        {"1252 o with umlaut", "\xF6", "\xC3\xB6", 192, "right=\xC3\xB6 on line 2 is a character, not a key's code"},
        {"1252 e with acute", "\xE9", "\xC3\xA9", 50, "On this keyboard \xC3\xA9 is typed on the key"},
        {"1251 zhe", "\xE6", "\xD0\xB6", 186, "Fix: write right=186."},
        {"1250 l with stroke", "\xB3", "\xC5\x82", 76 | 6 << 8, "typed with AltGr on the key L, code 76"},
        {"1252 no-break space",
         "\xA0"
         "68",
         "\xC2\xA0"
         "68",
         -2, "has a character around its digits that Windows does not accept"},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(WithRight(c.value));
        f.settingsAnsi = WithRight(c.read);
        if (c.typed != -2) {
            f.keyLabels.assign(256, {});
            f.typedKeys = {{c.read, c.typed, ""}};
        }
        const Report r = Analyze(f);
        EXPECT_EQ(r.rows[0].written, c.read) << c.name;
        EXPECT_TRUE(Has(r, Severity::Error, c.says)) << c.name << "\n" << Describe(r);
        const int code = c.typed == -2 ? 68 : c.typed & 0xFF;
        EXPECT_TRUE(Has(r, Severity::Error, "Fix: write right=" + std::to_string(code) + ".")) << c.name << "\n"
                                                                                               << Describe(r);
        EXPECT_EQ(Describe(r).find('?'), std::string::npos) << c.name << "\n" << Describe(r);
    }
    // Without the decoding (a file the platform could not decode) the bytes show as '?', never as a letter.
    EXPECT_EQ(Analyze(Facts(WithRight("\xF6"))).rows[0].written, "?");
}

// Every row of the findings table as --json: written where VELBROOK_JSON_OUT names a folder, beside the
// printed report and the judgement's own ids, severities and edits, for tests/check_json.py to check against
// the schema and each other (the json_rows_match_the_schema test). Here: each finding once, in order.
// A letter written as a value is looked for on the layout in use first, then on each other installed
// layout in Windows' order; the one that types it is named, and none where the one in use does.
TEST(Findings, ALetterIsLookedForOnEachInstalledLayoutTheOneInUseFirst)
{
    struct Case {
        const char* name;
        std::vector<LayoutTyping> layouts;
        size_t active;
        int key;
        const char* layout;
    };
    const Case cases[] = {
        {"the one in use types it", {{"English (United States)", 74}, {"Russian (Russia)", 186}}, 0, 74, ""},
        {"only another one does",
         {{"English (United States)", -1}, {"Russian (Russia)", 186}},
         0,
         186,
         "Russian (Russia)"},
        {"the one in use is listed second", {{"Russian (Russia)", 186}, {"English (United States)", 74}}, 1, 74, ""},
        {"the first other in Windows' order",
         {{"German (Germany)", -1}, {"Russian (Russia)", 186}, {"Ukrainian (Ukraine)", 222}},
         0,
         186,
         "Russian (Russia)"},
        {"none types it", {{"English (United States)", -1}, {"Russian (Russia)", -1}}, 0, -1, ""},
        {"one layout only", {{"English (United States)", -1}}, 0, -1, ""},
        {"no layout listed", {}, 0, -1, ""},
    };
    for (const Case& c : cases) {
        const TypedKey typed = TypedOnLayouts("x", c.layouts, c.active);
        EXPECT_EQ(typed.key, c.key) << c.name;
        EXPECT_EQ(typed.layout, c.layout) << c.name;
    }
}

TEST(Json, WritesEveryFindingRowAsTheReportSaysIt)
{
    const char* out = std::getenv("VELBROOK_JSON_OUT");
    for (const FindingCase& c : FindingCases()) {
        CheckedFolder checked{CaseFacts(c), {}};
        checked.report = Analyze(checked.facts);
        const Report& r = checked.report;
        const std::string json = ReportJson({checked}, r.exitStatus, "1.1.0");
        size_t at = 0;
        for (const Finding& f : r.findings) {
            at = json.find("\"id\": \"" + std::string(f.id) + "\"", at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << f.id << " is not in its order\n" << json;
        }
        if (out == nullptr)
            continue;
        std::string expected = "{\"exitStatus\": " + std::to_string(r.exitStatus) + ", \"findings\": [";
        for (size_t i = 0; i < r.findings.size(); ++i) {
            const Finding& f = r.findings[i];
            std::string writes, removes;
            for (const auto& [key, value] : f.fix.write)
                writes +=
                    (writes.empty() ? "" : ", ") + std::string("[") + JsonString(key) + ", " + JsonString(value) + "]";
            for (int line : f.fix.removeLines)
                removes += (removes.empty() ? "" : ", ") + std::to_string(line);
            expected += (i ? ", " : "") + std::string("[") + JsonString(f.id) + ", \"" +
                (f.severity == Severity::Error         ? "error"
                     : f.severity == Severity::Warning ? "warning"
                                                       : "note") +
                "\", [" + writes + "], [" + removes + "]]";
        }
        expected += "]}\n";
        const std::string stem = std::string(out) + "/" + c.name;
        std::ofstream(stem + ".json", std::ios::binary) << json;
        std::ofstream(stem + ".expected", std::ios::binary) << expected;
        std::ofstream(stem + ".txt", std::ios::binary) << Unmarked(FormatReport(r, "title"));
    }
}

// The verdict's id in --json is the verdict that the printed report closes with, on every row: a program that
// reads the id learns what the user reads.
TEST(Json, TheVerdictIdIsTheVerdictTheReportPrints)
{
    const struct {
        Verdict verdict;
        const char* id;    // as docs/report.schema.json lists it
        const char* says;  // the end of the printed Result line
    } verdicts[] = {
        {Verdict::NoSettings, "no-settings", "no key does anything until velbrook.ini is in place."},
        {Verdict::Elsewhere, "plugin-below", "the plugin is in a folder below: check that folder."},
        {Verdict::InModFolder, "plugin-in-a-mod-folder", "the plugin is in a mod manager's folder: check that folder."},
        {Verdict::NotRead, "not-read", "no plugin reads the settings file in this folder."},
        {Verdict::NotInAGame, "not-in-a-game", "no game is near, so nothing loads the plugin from this folder."},
        {Verdict::Errors, "errors", "the plugin will not do what the file seems to say."},
        {Verdict::Warnings, "warnings", "the plugin acts on the file, but maybe not as you mean: read the warnings."},
        {Verdict::AsWritten, "as-written", "the plugin will do what the file says."},
    };
    static const std::regex verdictField("\"verdict\": \"([^\"]*)\"");
    std::set<std::string> given;
    for (const FindingCase& c : FindingCases()) {
        CheckedFolder checked{CaseFacts(c), {}};
        checked.report = Analyze(checked.facts);
        const std::string json = ReportJson({checked}, checked.report.exitStatus, "1.1.0");
        std::smatch field;
        ASSERT_TRUE(std::regex_search(json, field, verdictField)) << c.name << ": no verdict\n" << json;
        const auto v = std::find_if(std::begin(verdicts), std::end(verdicts),
                                    [&](const auto& known) { return field[1] == known.id; });
        ASSERT_NE(v, std::end(verdicts)) << c.name << ": \"" << field[1] << "\" is no verdict's id";
        given.insert(v->id);
        const auto judged = std::find_if(std::begin(verdicts), std::end(verdicts),
                                         [&](const auto& known) { return known.verdict == checked.report.verdict; });
        ASSERT_NE(judged, std::end(verdicts)) << c.name;
        EXPECT_STREQ(v->id, judged->id) << c.name << ": the JSON's verdict is not the judgement's";
        // The Result line wraps: its words, read on, end with the verdict's sentence.
        const std::string printed =
            std::regex_replace(Unmarked(FormatReport(checked.report, "title")), std::regex("\\s+"), " ");
        const std::string end = std::string(": ") + v->says + " ";
        EXPECT_TRUE(printed.size() >= end.size() && printed.compare(printed.size() - end.size(), end.size(), end) == 0)
            << c.name << ": the JSON says " << v->id << ", the report closes with\n"
            << printed.substr(printed.size() > 120 ? printed.size() - 120 : 0);
    }
    EXPECT_EQ(given.size(), std::size(verdicts)) << "not every verdict is given by a row of the findings table";
}

// Strings as JSON requires: quotes, backslashes and control characters escaped, UTF-8 kept, a broken
// sequence as U+FFFD (a settings file may hold any bytes).
TEST(Json, StringsAreEscapedAsJsonRequires)
{
    const std::pair<std::string, std::string> cases[] = {
        {"right=74", "\"right=74\""},
        {"a \"b\" c\\d", "\"a \\\"b\\\" c\\\\d\""},
        {std::string("\x01\t\n\x7F", 4), "\"\\u0001\\u0009\\u000a\\u007f\""},
        {"\xC3\xB6\xE9\x94\xAE", "\"\xC3\xB6\xE9\x94\xAE\""},
        {"\xE9x\xC3", "\"\xEF\xBF\xBDx\xEF\xBF\xBD\""},
    };
    for (const auto& [text, json] : cases)
        EXPECT_EQ(JsonString(text), json) << text;
}

}  // namespace
