// The checker on a German and a French keyboard, for real: Wine takes its layout from the X keyboard map
// of a server of the test's own, under a Latin-1 locale (and its display language too: --lang en keeps the
// words these rows read English). Wine's codes for the German map are the US key
// positions (186 is Ö there; German Windows gives Ö 192): the test holds the checker to what Wine gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "wine_run.h"

namespace {

struct LayoutCase {
    const char* name;
    const char* map;     // the X keyboard map
    const char* locale;  // a Latin-1 locale: Wine takes no X layout under a UTF-8 or C one
    int code;            // a layout key, and its label on this keyboard
    std::string label;
    std::string typed;  // a character written as the value, and the code of the key that types it
    int typedCode;
    std::string ansi;        // that character in the locale's ANSI code page, as an editor saves it "ANSI"
    std::string digit = "";  // how the 2 key (50) is named, where the layout types a letter on it unshifted
    std::string altGr = "";  // how @ is typed, where AltGr types it
};

const LayoutCase LayoutCases[] = {
    {"german", "de", "de_DE.ISO-8859-1", 186, "\xC3\x96 (this keyboard; ; : on a US one)", "\xC3\xB6", 186, "\xF6", "",
     "with AltGr on the key Q, code 81"},
    {"french", "fr", "fr_FR.ISO-8859-1", 192, "\xC3\x99 (this keyboard; ` ~ on a US one)", "\xC3\xA9", 50, "\xE9",
     "2 \xC3\xA9", "with AltGr on the key 0 \xC3\xA0, code 48"},
    // Code page 1251 (Wine takes the X map's Cyrillic only under a KOI8-R locale). Wine 8's VkKeyScanExW finds
    // no key for a Cyrillic letter: the checker finds it by the layout's own character of each key.
    {"russian", "ru", "ru_RU.KOI8-R", 186, "\xD0\x96 (this keyboard; ; : on a US one)", "\xD0\xB6", 186, "\xE6"},
};

std::string Settings(const std::string& right)
{
    return "[main]\r\nright=" + right + "\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";
}

// One test for each layout, its steps one after another: each has an X server and a prefix of its own.
TEST(Layout, TheCheckerNamesKeysAsTheUsersKeyboardDoesAndItsFixesPollThem)
{
    for (const LayoutCase& c : LayoutCases) {
        GameFolders f = MakeGameFolders(std::string("layout-") + c.name, "complete");
        f.display = StartKeyboard(c.map);
        f.locale = c.locale;
        f.prefix = std::string(VELBROOK_LAYOUT_PREFIX) + "-" + c.map;
        const std::string ini = f.plugins + "/velbrook.ini";
        const std::string code = std::to_string(c.code);

        // The report's row and --codes name the key as this keyboard labels it.
        WriteTestFile(ini, Settings(code));
        const RunResult report = RunProgram(f, Checker, {WindowsPath(f.plugins), "--no-pause", "--lang", "en"});
        EXPECT_NE(report.out.find(code + " " + c.label), std::string::npos) << c.name << "\n" << report.out;
        const RunResult codes = RunProgram(f, Checker, {"--codes", "--lang", "en"});
        EXPECT_NE(codes.out.find("  " + code + "  " + c.label + "\n"), std::string::npos) << c.name << "\n"
                                                                                          << codes.out;

        if (!c.digit.empty()) {
            WriteTestFile(ini, Settings("50"));
            const RunResult digit = RunProgram(f, Checker, {WindowsPath(f.plugins), "--no-pause", "--lang", "en"});
            EXPECT_NE(digit.out.find("50 " + c.digit + "\n"), std::string::npos) << c.name << "\n" << digit.out;
            EXPECT_NE(codes.out.find("   50  " + c.digit + "\n"), std::string::npos) << c.name << "\n" << codes.out;
        }

        // --keys names a record without a character by the layout's label.
        const RunResult keys = RunProgram(
            f, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe",
            {"--press", code + ",27", WindowsPath(Checker), "--keys", WindowsPath(f.plugins), "--lang", "en"});
        EXPECT_NE(keys.out.find(code + "  0x"), std::string::npos) << c.name << "\n" << keys.out;
        EXPECT_NE(keys.out.find(c.label), std::string::npos) << c.name << "\n" << keys.out;

        // A character written as the value: its fix is the key that types it here, and the plugin polls it.
        WriteTestFile(ini, Settings(c.typed));
        const RunResult typed = RunProgram(f, Checker, {WindowsPath(f.plugins), "--no-pause", "--lang", "en"});
        const std::string fix = c.typedCode < 0 ? "Fix: press the key in velbrook-check --set-keys"
                                                : "Fix: write right=" + std::to_string(c.typedCode) + ".";
        EXPECT_NE(Flattened(typed.out).find(fix), std::string::npos) << c.name << "\n" << typed.out;
        // Saved as ANSI, it is the same letter: the file is read in the ANSI code page, and shown as written.
        WriteTestFile(ini, Settings(c.ansi));
        const RunResult ansi = RunProgram(f, Checker, {WindowsPath(f.plugins), "--no-pause", "--lang", "en"});
        EXPECT_NE(Flattened(ansi.out).find(fix), std::string::npos) << c.name << "\n" << ansi.out;
        EXPECT_NE(ansi.out.find("right       " + c.typed + " "), std::string::npos) << c.name << "\n" << ansi.out;
        // A character typed with AltGr: its fix is the key, and the report says AltGr is needed.
        WriteTestFile(ini, Settings("@"));
        const RunResult altGr = RunProgram(f, Checker, {WindowsPath(f.plugins), "--no-pause", "--lang", "en"});
        if (!c.altGr.empty()) {
            EXPECT_NE(Flattened(altGr.out).find("On this keyboard @ is typed " + c.altGr), std::string::npos)
                << c.name << "\n"
                << altGr.out;
        }
        // A no-break space before the number, as a number copied from a web page is saved in ANSI.
        WriteTestFile(ini,
                      Settings("\xA0"
                               "68"));
        const RunResult copied = RunProgram(f, Checker, {WindowsPath(f.plugins), "--no-pause", "--lang", "en"});
        EXPECT_NE(Flattened(copied.out).find("Fix: write right=68."), std::string::npos) << c.name << "\n"
                                                                                         << copied.out;
        if (c.typedCode >= 0) {
            WriteTestFile(ini, Settings(std::to_string(c.typedCode)));
            GameFolders plugin = f;
            plugin.display.clear();
            plugin.prefix.clear();
            plugin.locale = "C.UTF-8";
            EXPECT_EQ(RunPlugin(plugin, f.plugins, "velbrook.asi").polled, (std::vector<int>{c.typedCode, 65, 77}))
                << c.name;
        }

        // Its programs end before its X server does; a Wine server that already ended fails this, and that is
        // no fault.
        const std::string stop = "WINEPREFIX='" + f.prefix + "' " + VELBROOK_WINE + "server -k 2>/dev/null";
        [[maybe_unused]] const int ended = std::system(stop.c_str());
    }
}

}  // namespace
