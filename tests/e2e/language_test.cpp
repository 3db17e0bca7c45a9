// The checker in the user's language under Wine: the display language of Wine's own locale chooses it, a
// real console shows its letters, a file gets them as UTF-8, its fixes in Russian work on the real plugin,
// and --set-keys is answered with the language's own letters, read from the character the key types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "check/facts/ini_text.h"
#include "check_run.h"
#include "wine_run.h"

namespace {

const std::string Broken = "[main]\r\nright=abc\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";

struct Speaker {
    const char* name;
    const char* locale;    // a UTF-8 locale, whose language Wine gives as the display language
    std::string findings;  // the heading of the findings in that language
    std::string result;    // the start of its closing line for one error
    std::string fix;       // the word a fix starts with
};

const Speaker Speakers[] = {
    {"german", "de_DE.UTF-8", "Befunde, die schwersten zuerst:", "Ergebnis: 1 Fehler, 0 Warnungen", "Lösung:"},
    {"russian", "ru_RU.UTF-8", "Найденные проблемы, сначала самые серьёзные:", "Итог: 1 ошибка, 0 предупреждений",
     "Исправление:"},
    {"chinese", "zh_CN.UTF-8", "发现的问题，最严重的在前：", "结果：1 个错误，0 个警告", "解决："},
};

// With no --lang, the report is in the display language: to a file as UTF-8, and in a real console, with
// the same exit status and finding ids as in English; --lang en gives English.
TEST(Language, TheReportIsInTheDisplayLanguageInAFileAndInAConsole)
{
    for (const Speaker& s : Speakers) {
        GameFolders f = MakeGameFolders(std::string("language-") + s.name, "complete");
        f.locale = s.locale;
        WriteTestFile(f.plugins + "/velbrook.ini", Broken);

        const RunResult file = Check(f, {WindowsPath(f.plugins)});
        EXPECT_EQ(file.exitCode, 2) << s.name << "\n" << file.out;
        EXPECT_EQ(EncodingOf(file.out), TextEncoding::Utf8) << s.name;  // the checker's own reading of a file
        EXPECT_NE(file.out.find(s.findings), std::string::npos) << s.name << "\n" << file.out;
        EXPECT_NE(Flattened(file.out).find(s.result), std::string::npos) << s.name << "\n" << file.out;
        EXPECT_EQ(file.out.find("Findings, most serious first:"), std::string::npos) << s.name << "\n" << file.out;

        int status = -1, english = -1;
        const std::vector<std::string> ids = CheckedIds(f, {WindowsPath(f.plugins)}, status);
        EXPECT_EQ(ids, CheckedIds(f, {WindowsPath(f.plugins), "--lang", "en"}, english)) << s.name;
        EXPECT_EQ(status, english) << s.name;

        // Wine gives a program started from a terminal a console on it: what the report wrote through the
        // console reads back from the terminal in the locale's own letters.
        const TerminalRun console =
            RunInTerminal(f, {VELBROOK_WINE, WindowsPath(Checker), WindowsPath(f.plugins), "--no-pause"}, false);
        EXPECT_EQ(console.exitCode, 2) << s.name << "\n" << console.screen;
        EXPECT_NE(console.screen.find(s.findings), std::string::npos) << s.name << "\n" << console.screen;

        const RunResult asked = Check(f, {WindowsPath(f.plugins), "--lang", "en"});
        EXPECT_NE(asked.out.find("Findings, most serious first:"), std::string::npos) << s.name << "\n" << asked.out;
        EXPECT_EQ(asked.exitCode, 2);
    }
}

// Every fix of a Russian report, made as printed, is polled by the real plugin, as in English.
TEST(Language, ARussianReportsFixesAreWhatThePluginThenPolls)
{
    GameFolders f = MakeGameFolders("language-russian-fixes", "complete");
    f.locale = "ru_RU.UTF-8";
    const std::string ini = f.plugins + "/velbrook.ini";
    const std::string settings = "[main]\r\nright=4A\r\nleft=0\r\nmoveto=abc\r\nsensitivity=9\r\n";
    WriteTestFile(ini, settings);
    const RunResult check = Check(f, {WindowsPath(f.plugins)});
    const std::vector<std::pair<std::string, int>> printed = PrintedFixes(check.out, "Исправление:");
    const std::vector<std::pair<std::string, int>> english =
        PrintedFixes(Check(f, {WindowsPath(f.plugins), "--lang", "en"}).out);
    EXPECT_EQ(printed, english) << check.out;
    ASSERT_GE(printed.size(), 3u) << check.out;
    const PluginSeen before = RunPlugin(f, f.plugins, "velbrook.asi");
    for (const auto& [key, value] : printed) {
        WriteTestFile(ini, WithSetting(settings, key, value));
        const PluginSeen fixed = RunPlugin(f, f.plugins, "velbrook.asi");
        ASSERT_EQ(fixed.polled.size(), 3u);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(fixed.polled[k], key == Settings[k] ? value : before.polled[k]) << key << "=" << value;
        if (key == std::string("sensitivity")) {
            EXPECT_EQ(fixed.firstTurn, "rotate z " + std::to_string(value * 100));
        }
    }
}

// --set-keys in `f` answered J L K 3 and then `answer` (code:scan:character, as console_keys takes it): the
// echo of the last question, and either the keys written, which the real plugin then polls, or the file and
// the plugin as they were, with no backup made.
void ExpectAnswered(const GameFolders& f, const std::string& name, const std::string& answer, bool written,
                    const std::string& echo)
{
    const std::string ini = f.plugins + "/velbrook.ini";
    WriteTestFile(ini, Good);
    RunResult run =
        RunProgram(f, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe",
                   {"--press", "74,76,75,51," + answer, WindowsPath(Checker), "--set-keys", WindowsPath(f.plugins)});
    std::erase(run.out, '\r');
    EXPECT_NE(Flattened(run.out).find(echo), std::string::npos) << name << "\n" << run.out;
    if (written) {
        EXPECT_NE(ReadTestFile(ini), Good) << name << "\n" << run.out;
    } else {
        EXPECT_EQ(ReadTestFile(ini), Good) << name << "\n" << run.out;
        EXPECT_FALSE(std::filesystem::exists(ini + ".bak")) << name;
    }
    GameFolders plugin = f;  // the plugin runs in its own prefix, on no keyboard of the test's
    plugin.display.clear();
    plugin.prefix.clear();
    plugin.locale = "C.UTF-8";
    const std::vector<int> wanted = written ? std::vector<int>{74, 76, 75} : std::vector<int>{68, 65, 77};
    EXPECT_EQ(RunPlugin(plugin, f.plugins, "velbrook.asi").polled, wanted) << name << "\n" << run.out;
}

// J in German and Д on a Russian layout write the keys; on a Russian layout the key that sends the code of
// Y types Н, which is no: nothing is written. Each record carries its character, as the layout typed it.
TEST(Language, SetKeysIsAnsweredWithTheLanguagesOwnLetters)
{
    const struct {
        const char* name;
        const char* locale;
        const char* answer;  // code:scan:character, as console_keys takes it
        bool written;
        std::string prompt;
    } cases[] = {
        {"german_j", "de_DE.UTF-8", "74:24:6a", true, "schreiben? (J/N) J"},
        {"russian_de", "ru_RU.UTF-8", "76:26:434", true, "? (Д/Н) Д"},
        {"russian_y_key_types_en", "ru_RU.UTF-8", "89:15:43d", false, "? (Д/Н) Н"},
    };
    for (const auto& c : cases) {
        GameFolders f = MakeGameFolders(std::string("language-set-keys-") + c.name, "complete");
        f.locale = c.locale;
        ExpectAnswered(f, c.name, c.answer, c.written, c.prompt);
    }
}

// --set-keys names every key in the language: the current ones on its "Now:" line and in its prompts
// (0 is no key), the ones pressed in its summary. The real plugin then polls the keys pressed.
TEST(Language, SetKeysNamesTheKeysInTheLanguage)
{
    const struct {
        const char* name;
        const char* locale;
        const char* answer;              // the last question's yes, as console_keys takes it
        std::vector<std::string> names;  // no key, Numpad 6, Space, Numpad 4, Left arrow, as shown
    } cases[] = {
        {"german",
         "de_DE.UTF-8",
         "74:24:6a",
         {"keine Taste", "Ziffernblock 6", "Leertaste", "Ziffernblock 4", "Pfeil links"}},
        {"russian", "ru_RU.UTF-8", "76:26:434", {"нет клавиши", "Num 6", "Пробел", "Num 4", "Стрелка влево"}},
    };
    for (const auto& c : cases) {
        GameFolders f = MakeGameFolders(std::string("language-set-keys-names-") + c.name, "complete");
        f.locale = c.locale;
        const std::string ini = f.plugins + "/velbrook.ini";
        WriteTestFile(ini, "[main]\r\nright=0\r\nleft=102\r\nmoveto=32\r\nsensitivity=2\r\n");
        RunResult run = RunProgram(f, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe",
                                   {"--press", std::string("100n,37e,13,51,") + c.answer, WindowsPath(Checker),
                                    "--set-keys", WindowsPath(f.plugins)});
        std::erase(run.out, '\r');
        const std::string said = Flattened(run.out);
        for (const std::string& name : c.names)
            EXPECT_NE(said.find(name), std::string::npos) << c.name << ": " << name << "\n" << run.out;
        for (const char* english : {"no key", "Numpad", "Space", "Left arrow"})
            EXPECT_EQ(said.find(english), std::string::npos) << c.name << ": " << english << "\n" << run.out;
        GameFolders plugin = f;
        plugin.locale = "C.UTF-8";
        EXPECT_EQ(RunPlugin(plugin, f.plugins, "velbrook.asi").polled, (std::vector<int>{100, 37, 32}))
            << c.name << "\n"
            << run.out;
    }
}

// A Chinese report on a US keyboard names every key in Chinese, 222's too, and goes to a file with
// Windows line ends, as UTF-8 without a BOM.
TEST(Language, AChineseReportOnAUsKeyboardNamesNoKeyInEnglish)
{
    GameFolders f = MakeGameFolders("language-chinese-key-names", "complete");
    f.display = StartKeyboard("us");
    f.locale = "zh_CN.UTF-8";
    f.prefix = std::string(VELBROOK_LAYOUT_PREFIX) + "-zh-names";
    WriteTestFile(f.plugins + "/velbrook.ini", "[main]\r\nright=222\r\nleft=102\r\nmoveto=32\r\nsensitivity=2\r\n");
    const RunResult run = Check(f, {WindowsPath(f.plugins)});
    const std::string stop = "WINEPREFIX='" + f.prefix + "' " + VELBROOK_WINE + "server -k 2>/dev/null";
    [[maybe_unused]] const int ended = std::system(stop.c_str());
    EXPECT_LE(run.exitCode, 1) << run.out;
    for (const char* name : {"' \" (美式布局)", "数字键盘 6 (NumLock 开)", "空格键"})
        EXPECT_NE(run.out.find(name), std::string::npos) << name << "\n" << run.out;
    for (const char* english : {"US layout", "Numpad", "Space", "NumLock on", "no key"})
        EXPECT_EQ(run.out.find(english), std::string::npos) << english << "\n" << run.out;
    EXPECT_NE(run.raw.rfind("\xEF\xBB\xBF", 0), 0u) << "a BOM";
    size_t lines = 0;
    for (size_t at = run.raw.find('\n'); at != std::string::npos; at = run.raw.find('\n', at + 1), ++lines)
        ASSERT_TRUE(at > 0 && run.raw[at - 1] == '\r') << "an LF alone after: " << run.raw.substr(0, at);
    EXPECT_GT(lines, 10u) << run.raw;
}

// --lang with a code the checker has no catalogue for: status 3, and one line in the display language.
TEST(Language, ALanguageWithNoCatalogueIsRefusedInTheDisplayLanguage)
{
    GameFolders f = MakeGameFolders("language-refused", "complete");
    f.locale = "de_DE.UTF-8";
    WriteTestFile(f.plugins + "/velbrook.ini", Good);
    for (const char* code : {"xx", "zh-TW"}) {
        const RunResult run = Check(f, {WindowsPath(f.plugins), "--lang", code});
        EXPECT_EQ(run.exitCode, 3) << code << "\n" << run.out << run.err;
        EXPECT_EQ(run.out, "") << code;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(std::string("--lang ") + code), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("In diese Sprache ist velbrook-check nicht übersetzt"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("de\u00a0Deutsch"), std::string::npos) << run.err;
    }
}

// The same on Wine's own Russian keyboard (an X server with the ru map, under a KOI8-R locale, whose
// display language is Russian too): each record carries the letter the layout types on its key, as a real
// press does. The key of L types Д: the keys are written; the key of Y types Н: nothing is.
TEST(Language, OnARussianKeyboardTheKeyOfYMeansNo)
{
    const struct {
        const char* name;
        const char* answer;
        bool written;
        std::string echo;
    } cases[] = {
        {"key_of_l", "76:26:layout", true, "? (Д/Н) Д"},
        {"key_of_y", "89:15:layout", false, "? (Д/Н) Н"},
    };
    for (const auto& c : cases) {
        GameFolders f = MakeGameFolders(std::string("language-russian-keyboard-") + c.name, "complete");
        f.display = StartKeyboard("ru");
        f.locale = "ru_RU.KOI8-R";
        f.prefix = std::string(VELBROOK_LAYOUT_PREFIX) + "-ru-answers";  // the layout test's is in use meanwhile
        ExpectAnswered(f, c.name, c.answer, c.written, c.echo);
        const std::string stop = "WINEPREFIX='" + f.prefix + "' " + VELBROOK_WINE + "server -k 2>/dev/null";
        [[maybe_unused]] const int ended = std::system(stop.c_str());
    }
}

}  // namespace
