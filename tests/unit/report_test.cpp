// The report: its layout (80 columns whatever the input, paths whole, columns in console cells), its rows,
// its verdict, the folder it is about, the running programs' section, and when the checker waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/facts/paths.h"
#include "check/pause.h"
#include "check/print/report_text.h"
#include "check/print/set_keys.h"
#include "check/print/wrap.h"
#include "check/words/languages.h"
#include "check/words/say.h"
#include "check/words/text.h"
#include "check_fixture.h"
#include "finding_rows/finding_rows.h"

namespace {

// Hostile input: a 5,000-character value, a 300-character key name, one line of 100 KB, many sections,
// every finding at once. Every line fits 80 columns, but the folder's own, and holds no control character.
TEST(Check, TheReportFitsEightyColumnsWhateverTheInput)
{
    const std::string longKey(300, 'k');
    const std::vector<std::string> files = {
        "[main]\r\nright=" + std::string(5000, '9') + "\r\nleft=\r\nmoveto=1\r\nsensitivity=260\r\nrigth=4\r\n" +
            longKey + "=1\r\n",
        "[main]\r\nright=68\r\n" + std::string(100 * 1024, 'x') + "\r\n",
        "[" + std::string(400, 's') + "]\r\n[" + std::string(400, 't') + "]\r\nright=1\r\n",
        "\xEF\xBB\xBF[main]\nright=4A\nleft=" + std::string(300, '\xE9') + "\nmoveto=27\nsensitivity=-5\n",
    };
    for (const std::string& ini : files) {
        FolderFacts f = Facts(ini);
        f.folder = "C:\\Program Files (x86)\\Some Game\\With A Long Name\\Data\\Plugins\\And More Plugins\\" +
            std::string(120, 'p');
        f.pluginName = std::string(200, 'n') + ".asi";
        f.copies = {{f.pluginName, ""}, {std::string(150, 'c') + ".asi", ""}};
        f.engines.clear();
        const std::string text = FormatReport(Analyze(f), "title");
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // The folder's path, too long for its label's line, stands whole on the line below.
            if (line == f.folder)
                continue;
            EXPECT_LE(CellWidth(line), 80u) << line;
            for (char c : line)
                EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << line;  // UTF-8 as written
        }
        EXPECT_EQ(text.find("(Numpad 6 (NumLock on))"), std::string::npos);
        EXPECT_TRUE(std::regex_search(text, std::regex("Result: [0-9]+ errors?"))) << text;
    }
}

// A value with letters outside ASCII keeps the columns after it where an ASCII one has them: widths are
// console cells (a Chinese character two, a combining mark none), and a cut never splits a letter.
TEST(Check, TheColumnsHoldWithLettersOutsideAscii)
{
    const auto usesColumn = [](const std::string& right) {
        const std::string text = FormatReport(
            Analyze(Facts("[main]\r\nright=" + right + "\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n")), "title");
        const size_t row = text.find("   2 right       ");
        const std::string line = text.substr(row, text.find('\n', row) - row);
        return CellWidth(line.substr(0, line.find("   0 ") + 4));
    };
    const size_t ascii = usesColumn("x");
    for (const std::string& value :
         {std::string("\xC3\xB6"), std::string("\xD0\xB6\xD0\xB6"), std::string("\xE9\x94\xAE"),
          std::string("e\xCC\x81"), std::string(14, 'x'), std::string(7, 'x') + "\xE9\x94\xAE\xE9\x94\xAE\xE9\x94\xAE"})
        EXPECT_EQ(usesColumn(value), ascii) << value;

    struct Width {
        std::string text;
        size_t cells;
    };
    for (const Width& w : {Width{"right=74", 8}, Width{"\xC3\xB6", 1}, Width{"\xE9\x94\xAE\xE7\x9B\x98", 4},
                           Width{"e\xCC\x81", 1}, Width{"\xEF\xBC\x91", 2}, Width{"\xFF", 1}})
        EXPECT_EQ(CellWidth(w.text), w.cells) << w.text;
    EXPECT_EQ(ShortenedToCells("\xE9\x94\xAE\xE9\x94\xAE\xE9\x94\xAE", 5), "\xE9\x94\xAE...");
    EXPECT_EQ(ShortenedToCells("abc", 3), "abc");
}

// NULs that only end the file leave its lines readable: the rows show what is written beside what is read.
TEST(Check, NulBytesAtTheEndLeaveTheLinesShown)
{
    const Report r =
        Analyze(Facts("[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n" + std::string(3, '\0')));
    for (const SettingRow& row : r.rows)
        EXPECT_NE(row.written, "(not set)") << row.key;
    EXPECT_EQ(r.rows[0].written, "68");
    EXPECT_EQ(r.exitStatus, 0) << Describe(r);
    // A NUL inside the text still makes it unreadable to this check.
    EXPECT_EQ(Analyze(Facts(std::string("[main]\r\nright=68\0\r\nleft=65\r\n", 22))).rows[1].written, "(not set)");
}

// The running programs, as plain data: which copy each has loaded, and what that means for this folder.
TEST(Running, SaysWhichCopyTheGameLoadedAndWhetherItsSettingsChanged)
{
    const std::string here = "C:\\Games\\Example\\Data\\Plugins";
    const auto game = [](std::vector<LoadedCopy> copies) {
        RunningProgram p;
        p.pid = 4242;
        p.program = "C:\\Games\\Example\\game.exe";
        p.started = "2026-12-18 17:05:12";
        p.copies = copies;
        return p;
    };
    const auto other = [](uint32_t pid, const char* program, std::vector<LoadedCopy> copies) {
        RunningProgram p;
        p.pid = pid;
        p.program = program;
        p.copies = copies;
        return p;
    };
    RunningProgram denied;
    denied.pid = 77;
    denied.program = "C:\\Games\\Other\\admin-game.exe";
    denied.accessDenied = true;
    struct Case {
        const char* name;
        std::vector<RunningProgram> running;
        int status;
        std::vector<std::string> says;  // in the report, blanks aside
        std::string folder = "";        // the checked folder, where it is not the usual one
        std::string never = "";         // nowhere in the report, blanks aside
    };
    const Case cases[] = {
        {"no game running", {}, 0, {"Running: no running program has velbrook.asi loaded"}},
        {"the game runs this folder's copy",
         {game({{here + "\\velbrook.asi", true, false}})},
         0,
         {"pid 4242 C:\\Games\\Example\\game.exe", "started 2026-12-18 17:05:12", "loaded " + here + "\\velbrook.asi",
          "reads " + here + "\\velbrook.ini (unchanged since the start)"}},
        {"its settings changed since",
         {game({{here + "\\velbrook.asi", true, true}})},
         1,
         {"WARNING " + here +
          "\\velbrook.ini changed after the game started: the game may be using the values it "
          "read before; restart the game to use the new ones."}},
        {"the game runs a copy elsewhere",
         {game({{"D:\\Install\\plugins\\velbrook.asi", true, false}})},
         1,
         {"pid 4242 D:\\Install\\plugins\\velbrook.asi",
          "WARNING No running program has this folder's copy of the plugin loaded. Fix: check D:\\Install\\plugins, "
          "whose copy C:\\Games\\Example\\game.exe (pid 4242) has loaded, and edit the velbrook.ini there."}},
        {"a plugin at the root of a drive",
         {game({{"C:\\velbrook.asi", true, false}})},
         0,
         {"loaded C:\\velbrook.asi"},
         "C:\\"},
        {"folders compare without regard to case",
         {game({{"c:\\games\\example\\data\\PLUGINS\\velbrook.asi", true, false}})},
         0,
         {"loaded c:\\games"}},
        {"two copies in one program",
         {game({{here + "\\velbrook.asi", true, false}, {here + "\\velbrook - Copy.asi", true, false}})},
         1,
         {"has 2 copies of the plugin loaded: " + here + "\\velbrook.asi, " + here +
          "\\velbrook - Copy.asi. Every copy runs, so each key acts once per copy."}},
        {"a copy without settings",
         {game({{here + "\\velbrook.asi", false, false}})},
         0,
         {"(not there: every setting is 0)"}},
        {"a program that may not be looked into",
         {denied},
         0,
         {"NOTE This check may not look into a running program (access denied): C:\\Games\\Other\\admin-game.exe. "
          "If it is the game",
          "Running: no running program has velbrook.asi loaded"}},
        // Two games: where this folder's copy runs, the other game is one line, and no finding about it.
        {"another game's settings changed",
         {game({{here + "\\velbrook.asi", true, false}}),
          other(51, "D:\\B\\b.exe", {{"D:\\B\\velbrook.asi", true, true}})},
         0,
         {"pid 51 D:\\B\\velbrook.asi"},
         "",
         "changed after the game started"},
        {"a copy the file system says is this folder's, under another name (a link, an 8.3 name)",
         {game({{"C:\\PROGRA~2\\Example\\DATA\\PLUGIN~1\\velbrook.asi", true, false, true}})},
         0,
         {"loaded C:\\PROGRA~2"},
         "",
         "No running program has this folder's copy"},
        {"neither game has this copy: the one whose folder holds this one is named",
         {other(51, "D:\\B\\b.exe", {{"D:\\B\\velbrook.asi", true, false}}),
          game({{"C:\\Games\\Example\\velbrook.asi", true, false}})},
         1,
         {"No running program has this folder's copy of the plugin loaded. Fix: check C:\\Games\\Example, whose "
          "copy C:\\Games\\Example\\game.exe (pid 4242) has loaded"},
         "",
         "D:\\B\\b.exe (pid 51)"},
        {"neither game relates to this folder: each is one line, and the warning names none again",
         {other(51, "D:\\B\\b.exe", {{"D:\\B\\velbrook.asi", true, false}}),
          other(52, "E:\\C\\c.exe", {{"E:\\C\\velbrook.asi", true, false}, {"E:\\C\\old\\velbrook.asi", true, false}})},
         1,
         {"pid 51 D:\\B\\velbrook.asi pid 52 E:\\C\\velbrook.asi and 1 more",
          "No running program has this folder's copy of the plugin loaded; the Running section names the copies "
          "they have. Fix: check the folder of the game you play"},
         "",
         "(pid 51)"},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(Good);
        if (!c.folder.empty())
            f.folder = c.folder;
        f.runningLooked = true;
        f.running = c.running;
        const Report r = Analyze(f);
        EXPECT_EQ(r.exitStatus, c.status) << c.name << "\n" << Describe(r);
        const std::string text = FormatReport(r, "title");
        const std::string flat = std::regex_replace(text, std::regex("\n? +"), " ");
        for (const std::string& part : c.says)
            EXPECT_NE(flat.find(part), std::string::npos) << c.name << ": wanted " << part << "\n" << text;
        EXPECT_TRUE(c.never.empty() || flat.find(c.never) == std::string::npos) << c.name << "\n" << text;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.size() <= 80 || line.rfind("Folder:", 0) == 0) << c.name << ": " << line;
    }
}

// Ten games running other folders' copies: one line each, and a report that still reads on one screen.
TEST(Running, TenGamesRunningOtherCopiesKeepTheReportShort)
{
    FolderFacts f = Facts(Good);
    f.runningLooked = true;
    for (uint32_t i = 0; i < 10; ++i) {
        RunningProgram p;
        p.pid = 1000 + i;
        p.program = "D:\\Games\\Game " + std::to_string(i) + "\\game.exe";
        p.started = "2026-12-18 17:05:12";
        p.copies = {{"D:\\Games\\Game " + std::to_string(i) + "\\plugins\\velbrook.asi", true, false}};
        f.running.push_back(p);
    }
    const std::string text = FormatReport(Analyze(f), "title");
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 45) << text;
    EXPECT_EQ(std::regex_replace(text, std::regex("\n? +"), " ").find("game.exe (pid"), std::string::npos) << text;
}

// It waits only where its window would close with the report unread.
TEST(Check, PausesOnlyInAConsoleOfItsOwn)
{
    struct Case {
        const char* name;
        bool owns, inputIsConsole, noPause, pauses;
    };
    const Case cases[] = {
        {"double-clicked", true, true, false, true},
        {"double-clicked with --no-pause", true, true, true, false},
        {"run from cmd, which shares its console", false, true, false, false},
        {"own console, input redirected", true, false, false, false},
        {"no console at all", false, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldPause(c.owns, c.inputIsConsole, c.noPause), c.pauses) << c.name;
}

TEST(Check, WrapKeepsTheLeadIndentsTheRestAndCutsWhatCannotFit)
{
    EXPECT_EQ(Wrap("ERROR    ", "one two three four", 9, 20), "ERROR    one two\n         three four\n");
    EXPECT_EQ(Wrap("", std::string(30, 'x'), 2, 20), std::string(20, 'x') + "\n  " + std::string(10, 'x') + "\n");
    EXPECT_EQ(Wrap("NOTE ", "a " + std::string(20, 'y'), 5, 12), "NOTE a\n     yyyyyyy\n     yyyyyyy\n     yyyyyy\n");
    // A path is never cut, not even at its blanks: too long for the rest of the line, it starts the next.
    EXPECT_EQ(Wrap("ERROR    ", "in " + WholePath("C:\\a b\\cdef") + ", so", 9, 20),
              "ERROR    in\n         C:\\a b\\cdef,\n         so\n");
    EXPECT_EQ(Wrap("ERROR    ", "in " + WholePath("C:\\a b") + ", so", 9, 30), "ERROR    in C:\\a b, so\n");
    EXPECT_EQ(Wrap("  pid 1     ", WholePath(std::string(30, 'p')), 12, 20),
              "  pid 1     " + std::string(30, 'p') + "\n");
}

// The report's lines, in the language of `code`; none, and the test fails, where the checker has no such language.
std::vector<std::string> ReportLines(const FolderFacts& f, const char* code)
{
    const Language* language = LanguageByTag(code);
    EXPECT_NE(language, nullptr) << code << " is no language of the checker";
    if (language == nullptr)
        return {};
    UseLanguage(*language);
    std::istringstream in(FormatReport(Analyze(f), "title"));
    UseLanguage(English());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

size_t Blanks(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' ');
}

// A row's key name and what the plugin does wrap under their own column in every language, never cut:
// the words of each, read down the column, are the whole text.
TEST(Check, ARowsTextWrapsUnderItsColumnInEveryLanguage)
{
    FolderFacts f = Facts(Good);
    for (int i = 0; i < LanguageCount; ++i) {
        UseLanguage(Languages[i]);
        const Report r = Analyze(f);
        const std::string lineHeading = Say("Line"), key = Say("Key, and what the plugin does");
        // Each row's words in the language: its value as written, and the key's name and what it does.
        std::vector<std::pair<std::string, std::string>> said;
        for (const SettingRow& row : r.rows)
            said.push_back({Worded(row.written),
                            IsEmpty(row.keyName) ? Worded(row.does) : Worded(row.keyName) + " " + Worded(row.does)});
        UseLanguage(English());
        const std::vector<std::string> lines = ReportLines(f, Languages[i].code);
        // The last column starts where its heading does (the rows of this file are ASCII, a cell a byte).
        const auto heading = std::find_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(lineHeading, 0) == 0; });
        ASSERT_NE(heading, lines.end()) << Languages[i].code;
        const size_t column = CellWidth(heading->substr(0, heading->find(key.substr(0, key.find(' '))))) + 1;
        for (size_t n = 0; n < r.rows.size(); ++n) {
            const SettingRow& row = r.rows[n];
            const auto& [written, whole] = said[n];
            const auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(" " + row.key + " ") != std::string::npos && l.find(written) != std::string::npos;
            });
            ASSERT_NE(first, lines.end()) << Languages[i].code << ": no row for " << row.key;
            std::string read;
            for (auto line = first; line != lines.end() && !line->empty(); ++line) {
                if (line != first && Blanks(*line) < column - 1)
                    break;
                read += (read.empty() ? "" : " ") + line->substr(line->find_first_not_of(' ', column - 1));
            }
            EXPECT_EQ(read, whole) << Languages[i].code << ": " << row.key << " reads\n" << read << "\nnot\n" << whole;
            EXPECT_EQ(read.find("..."), std::string::npos) << Languages[i].code << ": " << read;
        }
    }
}

// What follows a label and does not fit its line stands under the label's text, in every language: the
// closing Result line, and each finding under its severity's word.
TEST(Check, AContinuationStandsUnderItsLabelsTextInEveryLanguage)
{
    FolderFacts f = Facts("[main]\r\nright=4A\r\nleft=65\r\nmoveto=65\r\nsensitivity=7\r\n");
    for (int i = 0; i < LanguageCount; ++i) {
        UseLanguage(Languages[i]);
        const std::string result = Say("Result:");
        const std::string severities[] = {Say("ERROR"), Say("WARNING"), Say("NOTE")};
        UseLanguage(English());
        const std::vector<std::string> lines = ReportLines(f, Languages[i].code);
        const auto at =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(result, 0) == 0; });
        ASSERT_NE(at, lines.end()) << Languages[i].code;
        const size_t text = CellWidth(at->substr(0, at->find_first_not_of(' ', result.size())));
        if (Languages[i].code == std::string("en") || Languages[i].code == std::string("de")) {
            ASSERT_NE(at + 1, lines.end()) << Languages[i].code << ": the Result line does not wrap: " << *at;
        }
        for (auto line = at + 1; line != lines.end(); ++line)
            EXPECT_EQ(Blanks(*line), text) << Languages[i].code << ":\n" << *at << "\n" << *line;
        // A finding's later lines stand where its first line's text starts.
        size_t findingText = 0;
        for (const std::string& line : lines) {
            for (const std::string& word : severities)
                if (line.rfind(word + " ", 0) == 0)
                    findingText = CellWidth(line.substr(0, line.find_first_not_of(' ', word.size())));
            if (findingText != 0 && !line.empty() && line[0] == ' ') {
                EXPECT_EQ(Blanks(line), findingText) << Languages[i].code << ": " << line;
            }
            if (line.empty())
                findingText = 0;
        }
    }
}

// The folder's path beside its label where the two fit 80 cells; else alone and whole on the line below,
// in every language.
TEST(Check, AFolderPathTooLongForItsLabelsLineStandsOnTheLineBelow)
{
    for (const size_t length : {40u, 68u, 75u, 80u, 120u}) {
        FolderFacts f = Facts(Good);
        f.folder = "C:\\" + std::string(length - 3, 'g');
        for (int i = 0; i < LanguageCount; ++i) {
            UseLanguage(Languages[i]);
            const std::string label = Say("Folder:");
            UseLanguage(English());
            const std::vector<std::string> lines = ReportLines(f, Languages[i].code);
            const auto at =
                std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
            ASSERT_NE(at, lines.end()) << Languages[i].code;
            // Beside its label where that fits (40 cells always does, 75 never: the labels' column is wider
            // than 5 cells in every language).
            if (length == 40 || (length < 75 && at->find(f.folder) != std::string::npos)) {
                EXPECT_EQ(at->find(f.folder) + f.folder.size(), at->size()) << Languages[i].code << ": " << *at;
                EXPECT_LE(CellWidth(*at), 80u) << Languages[i].code << ": " << *at;
            } else {
                EXPECT_EQ(*at, label) << Languages[i].code;
                ASSERT_NE(at + 1, lines.end());
                EXPECT_EQ(*(at + 1), f.folder) << Languages[i].code;
            }
        }
    }
}

// Wherever the game is, a path that the report names can be copied out of it whole: however long the
// path, it is on one line, and only such a line runs past 80 columns.
TEST(Check, APathIsPrintedWholeAtEveryLength)
{
    const std::string pattern = "C:\\Mes Jeux\\Program Files (x86)\\Some Game\\Data\\";
    std::string source;
    while (source.size() < 300)
        source += pattern;
    for (size_t length = 1; length <= 300; ++length) {
        const std::string path = source.substr(0, length);
        FolderFacts f = Facts(Good);
        f.settings = SettingsFile::Missing;
        f.settingsAbove = {path};
        f.engines[0].folder = path;
        f.engines[0].image.kind = ImageKind::Not32Bit;
        RunningProgram game;
        game.pid = 4242;
        game.program = path;
        game.copies = {{f.folder + "\\velbrook.asi", true, false}};
        f.runningLooked = true;
        f.running = {game};
        const std::string text = FormatReport(Analyze(f), "title");

        size_t named = 0;
        for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1))
            ++named;
        EXPECT_GE(named, 3u) << length << "\n" << text;  // the settings above, the engine, the program
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() <= 80 || line.rfind("Folder:", 0) == 0)
                continue;
            const size_t at = line.find(path);
            ASSERT_NE(at, std::string::npos) << length << ": over 80 columns without the path: " << line;
            EXPECT_LE(at, 12u) << length << ": the path does not start its line: " << line;
            EXPECT_LE(line.size() - at - path.size(), 1u) << length << ": words after the path: " << line;
        }
    }
}

// The game folder given (or double-clicked in) holds no copy: the folders below that do are the ones
// checked, each once, and the report says so first; a folder with a copy of its own is checked itself.
TEST(Check, TheFolderBelowThatHoldsThePluginIsTheOneChecked)
{
    struct Case {
        const char* name;
        std::function<void(FolderFacts&)> layout;
        std::vector<std::string> folders;
        std::string setKeys;  // the folder --set-keys sets, or empty where it refuses
    };
    const std::string game = "C:\\Games\\Example";
    const Case cases[] = {
        {"a copy here", [](FolderFacts&) {}, {}, game},
        {"a copy here and one below",
         [&](FolderFacts& f) {
             f.copiesBelow = {{game + "\\plugins\\velbrook.asi", ""}};
         },
         {},
         game},
        {"one copy below",
         [&](FolderFacts& f) {
             WithoutPlugin(f);
             f.copiesBelow = {{game + "\\plugins\\velbrook.asi", ""}};
         },
         {game + "\\plugins"},
         game + "\\plugins"},
        {"two copies in one folder below",
         [&](FolderFacts& f) {
             WithoutPlugin(f);
             f.copiesBelow = {{game + "\\plugins\\velbrook.asi", ""}, {game + "\\PLUGINS\\vb.asi", ""}};
         },
         {game + "\\plugins"},
         game + "\\plugins"},
        {"copies in two folders below",
         [&](FolderFacts& f) {
             WithoutPlugin(f);
             f.copiesBelow = {{game + "\\plugins\\velbrook.asi", ""}, {game + "\\Data\\asi\\velbrook.asi", ""}};
         },
         {game + "\\plugins", game + "\\Data\\asi"},
         ""},
        {"none near", [](FolderFacts& f) { WithoutPlugin(f); }, {}, ""},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(Good);
        f.folder = game;
        c.layout(f);
        EXPECT_EQ(PluginFoldersBelow(f), c.folders) << c.name;
        std::string why;
        EXPECT_EQ(SetKeysFolder(f, why), c.setKeys) << c.name;
    }

    // Checked there, the report leads with where and why, and its rows and status are that folder's.
    FolderFacts below = Facts("[main]\r\nright=0\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
    below.folder = game + "\\plugins";
    below.givenFolder = game;
    below.foldersBelow = 1;
    below.givenHasSettings = true;
    const Report r = Analyze(below);
    const std::string text = std::regex_replace(Unmarked(FormatReport(r, "title")), std::regex("\n+"), " ");
    EXPECT_EQ(text.find("title Checks C:\\Games\\Example\\plugins, where velbrook.asi is, below the folder given "
                        "(C:\\Games\\Example)."),
              0u)
        << text;
    EXPECT_NE(text.find("No plugin reads the velbrook.ini in the folder "
                        "given: the plugin reads only the one beside itself."),
              std::string::npos)
        << text;
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.rows[0].uses, 0);
    EXPECT_TRUE(OffersSetKeys(r));
    below.foldersBelow = 2;
    EXPECT_NE(Unmarked(Worded(Analyze(below).lead)).find("one of the 2 folders below the folder given"),
              std::string::npos);
}

// Under Program Files the game run without administrator rights reads the VirtualStore copy: the rows,
// findings and status are the copy's, and the warning names the folder's own file and what it reads.
TEST(Check, TheVirtualStoreCopyIsJudgedAsTheGameReadsIt)
{
    struct Case {
        const char* name;
        std::string copy;  // the VirtualStore copy's text
        SettingsFile own;
        std::vector<uint32_t> ownValues;
        int status;
        uint8_t right;  // the row's code for right
        std::string says;
    };
    const Case cases[] = {
        {"a dead key in the copy",
         "[main]\r\nright=0\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n",
         SettingsFile::Present,
         {74, 76, 75, 2},
         2,
         0,
         "(right=74, left=76, moveto=75, sensitivity=2), to a game run"},
        {"a dead key in the folder's own file only",
         Good,
         SettingsFile::Present,
         {0, 65, 77, 2},
         1,
         68,
         "so such a game uses the copy's keys"},
        {"the same values", Good, SettingsFile::Present, {68, 65, 77, 2}, 1, 68, "both have the same values now"},
        {"no file of the folder's own",
         Good,
         SettingsFile::Missing,
         {0, 0, 0, 0},
         1,
         68,
         "itself is not there, so a game run as administrator uses 0 for every setting"},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(c.copy);
        f.folder = "C:\\Program Files\\Game\\plugins";
        f.virtualStore = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\Program Files\\Game\\plugins\\velbrook.ini";
        f.folderSettings = c.own;
        std::copy(c.ownValues.begin(), c.ownValues.end(), f.folderValues);
        const Report r = Analyze(f);
        EXPECT_EQ(r.exitStatus, c.status) << c.name << "\n" << Describe(r);
        EXPECT_EQ(r.rows[0].uses, c.right) << c.name;
        EXPECT_TRUE(Has(r, Severity::Warning, c.says)) << c.name << "\n" << Describe(r);
        EXPECT_NE(Unmarked(Worded(r.lead))
                      .find("Checks the copy of velbrook.ini in C:\\Users\\me\\AppData\\Local\\VirtualStore"),
                  std::string::npos)
            << c.name;
        EXPECT_NE(r.verdict, Verdict::AsWritten) << c.name;
    }
}

// "What the file says" is said only of a file that a plugin here reads and that has nothing wrong with
// a key's effect.
TEST(Check, TheVerdictSpeaksOfTheFileOnlyWhereThereIsOne)
{
    struct Case {
        const char* name;
        std::string ini;
        std::function<void(FolderFacts&)> change;
        Verdict verdict;
        std::string says;
    };
    const Case cases[] = {
        {"no settings file", "", [](FolderFacts& f) { f.settings = SettingsFile::Missing; }, Verdict::NoSettings,
         "no key does anything until velbrook.ini is in place."},
        {"no plugin here", Good, WithoutPlugin, Verdict::NotRead, "no plugin reads the settings file in this folder."},
        {"errors", WithRight("0"), {}, Verdict::Errors, "the plugin will not do what the file seems to say."},
        {"warnings", WithRight("27"), {}, Verdict::Warnings, "maybe not as you mean: read the warnings."},
        {"a file this check cannot open, that Windows' reader read", Good,
         [](FolderFacts& f) {
             f.settings = SettingsFile::Unreadable;
             f.settingsError = "error 5";
         },
         Verdict::Warnings, "maybe not as you mean: read the warnings."},
        {"a file held open, so nothing is read", "",
         [](FolderFacts& f) {
             f.settings = SettingsFile::Unreadable;
             f.settingsError = "error 32";
         },
         Verdict::Errors, "the plugin will not do what the file seems to say."},
        {"notes only",
         "[main]\r\nright=102\r\nleft=100\r\nmoveto=101\r\nsensitivity=2\r\n",
         {},
         Verdict::AsWritten,
         "the plugin will do what the file says."},
        {"the game folder, with the plugin and its settings in a folder below", "",
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.settings = SettingsFile::Missing;
             f.copiesBelow = {{"C:\\Games\\Example\\Data\\asi\\velbrook.asi", "1.1.0"}};
         },
         Verdict::Elsewhere, "the plugin is in a folder below: check that folder."},
        {"a mod manager's copy beside, and no settings here", "",
         [](FolderFacts& f) {
             WithoutPlugin(f);
             f.settings = SettingsFile::Missing;
             f.modCopies.resize(2);
             f.modCopies[0].path = "C:\\Games\\mods\\A\\velbrook.asi";
             f.modCopies[1].path = "C:\\Games\\mods\\B\\velbrook.asi";
         },
         Verdict::InModFolder, "the plugin is in a mod manager's folder: check that folder."},
        {"the download: no engine and no game near", Good, [](FolderFacts& f) { f.engines.clear(); },
         Verdict::NotInAGame, "no game is near, so nothing loads the plugin from this folder."},
        // An installer in the folders above does not make the unpacked zip a game's folder.
        {"the unpacked zip, whatever lies above", Good,
         [](FolderFacts& f) {
             f.engines.clear();
             f.gameNear = true;
             f.packageHere = true;
         },
         Verdict::NotInAGame,
         "As velbrook-check.exe, INSTALL.txt and LICENSE.txt are beside the plugin, and "
         "ScriptDragon.dll is not in this folder or the 3 folders above it, this looks like the unpacked zip"},
        {"a folder in Downloads, whatever lies above", Good,
         [](FolderFacts& f) {
             f.engines.clear();
             f.gameNear = true;
             f.inDownloads = true;
         },
         Verdict::NotInAGame, "As this folder is in your Downloads folder"},
        {"the zip's files beside the plugin in a game with its engine", Good,
         [](FolderFacts& f) { f.packageHere = true; }, Verdict::AsWritten, "the plugin will do what the file says."},
    };
    for (const Case& c : cases) {
        FolderFacts f = Facts(c.ini);
        if (c.change)
            c.change(f);
        const Report r = Analyze(f);
        EXPECT_EQ(r.verdict, c.verdict) << c.name << "\n" << Describe(r);
        const std::string text = std::regex_replace(FormatReport(r, "title"), std::regex("\n +"), " ");
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << "\n" << text;
        EXPECT_TRUE(c.verdict != Verdict::NoSettings || text.find("the file says") == std::string::npos) << text;
        // The last line and the exit status say the same.
        const int status = c.verdict == Verdict::Errors                          ? 2
            : c.verdict == Verdict::Warnings || c.verdict == Verdict::NotInAGame ? 1
            : c.verdict == Verdict::AsWritten                                    ? 0
                                                                                 : r.exitStatus;
        EXPECT_EQ(r.exitStatus, status) << c.name << "\n" << text;
    }
}

// The Settings line says what is known: no [main] in the part looked at, or none at all.
TEST(Check, TheSettingsLineSaysNoMainOnlyAsFarAsItLooked)
{
    const auto settingsLine = [](const Report& r) {
        for (const auto& [label, text] : r.header)
            if (label == "Settings:")
                return Worded(text);
        return std::string();
    };
    FolderFacts past = Facts(std::string(1000, ';'));
    past.settingsSize = 10u << 20;  // the look was cut before [main]
    EXPECT_NE(settingsLine(Analyze(past)).find("no [main] in the first 8 MB"), std::string::npos)
        << settingsLine(Analyze(past));
    const std::string whole = settingsLine(Analyze(Facts("; no sections\r\n")));
    EXPECT_NE(whole.find("no [main]"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("8 MB"), std::string::npos) << whole;
}

// The rows name a layout key as this keyboard labels it, with the US label beside it.
TEST(Check, TheRowsNameALayoutKeyAsThisKeyboardDoes)
{
    FolderFacts f = Facts("[main]\r\nright=186\r\nleft=192\r\nmoveto=188\r\nsensitivity=2\r\n");
    f.keyLabels.assign(256, {});
    f.keyLabels[186] = {"\xC3\x96"};
    f.keyLabels[192] = {"^", true};
    f.keyLabels[188] = {","};
    const Report r = Analyze(f);
    EXPECT_EQ(r.rows[0].keyName, "\xC3\x96 (this keyboard; ; : on a US one)");
    EXPECT_EQ(r.rows[1].keyName, "^ (a dead key on this keyboard; ` ~ on a US one)");
    EXPECT_EQ(r.rows[2].keyName, ", <") << "the same label as on a US keyboard";
    f.keyLabels.clear();
    EXPECT_EQ(Analyze(f).rows[0].keyName, "; : (US layout)") << "no layout known";
}

TEST(Check, WithoutItsPathWholeThePluginUsesTheDefaultsAndTheRowsSaySo)
{
    FolderFacts f = Facts(Good);
    for (uint32_t& v : f.values)
        v = 0;
    f.pluginPath = PluginPath::TooLong;
    f.pluginPathLength = 300;
    const Report r = Analyze(f);
    for (const SettingRow& row : r.rows)
        EXPECT_EQ(row.uses, 0) << row.key;
    EXPECT_EQ(r.rows[0].does, "nothing");
    EXPECT_EQ(r.rows[3].does, "turns nothing");
    EXPECT_EQ(r.exitStatus, 2);
}

}  // namespace
