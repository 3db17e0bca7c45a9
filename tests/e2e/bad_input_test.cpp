// Hostile settings and folders, met by the real plugin under Wine: no crash, no hang; whatever the
// platform's reader returns is narrowed to its low 8 bits; without the plugin's whole path, the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../loop_cases.h"
#include "wine_run.h"

namespace {

constexpr int ArrowLeft = 37, ArrowDown = 40;

const std::string GoodSettings = SettingsWithRight("68");

std::string LargeSettings()
{
    std::string text;
    for (int i = 0; text.size() < 4 * 1024 * 1024; ++i)
        text +=
            "[other" + std::to_string(i % 97) + "]\r\nname" + std::to_string(i) + "=some value that is not ours\r\n";
    return text + GoodSettings;
}

enum class Expect {
    PlatformValue,  // the key the platform's reader gives for "right", narrowed, turns right
    SettingsRead,   // right=68 is read and turns right
    Defaults,       // every setting is 0: code 0 is polled for all three keys, and nothing turns
};

struct BadInputCase {
    std::string name;
    Expect expect;
    // Lays out the settings, and the plugin where it is not in the plugins folder; returns the plugin's folder.
    std::function<std::string(const GameFolders&)> setUp;
    std::string pluginName = "velbrook.asi";
};

std::function<std::string(const GameFolders&)> Beside(const std::string& settings)
{
    return [settings](const GameFolders& f) {
        WriteTestFile(f.plugins + "/velbrook.ini", settings);
        return f.plugins;
    };
}

// The plugin and good settings in a folder whose plugin path is `length` characters long.
std::function<std::string(const GameFolders&)> DeepPlugin(size_t length, const std::string& pluginName)
{
    return [length, pluginName](const GameFolders&) {
        const std::string root = ScratchRoot("deep-" + std::to_string(length));
        const std::string folder = FolderForPathLength(root, length, pluginName);
        if (folder.empty())
            return folder;
        PlacePlugin(folder, pluginName);
        // Settings in every folder a cut path could name, so that reading one would show.
        for (std::filesystem::path p = folder; p.string().size() >= root.size(); p = p.parent_path())
            WriteTestFile(p.string() + "/velbrook.ini", GoodSettings);
        return folder;
    };
}

std::vector<BadInputCase> BadInputCases()
{
    std::vector<BadInputCase> cases;
    const std::pair<const char*, const char*> values[] = {
        {"negative", "-5"},
        {"letters", "abc"},
        {"digits_then_letters", "12abc"},
        {"empty", ""},
        {"hex", "0x41"},
        {"leading_blanks", "   68"},
        {"beyond_32_bits", "4294967364"},
        {"far_beyond_32_bits", "99999999999999999999"},
        {"trailing_comment", "68 ; turn right"},
    };
    for (const auto& [name, value] : values)
        cases.push_back({std::string("value_") + name, Expect::PlatformValue, Beside(SettingsWithRight(value))});

    cases.push_back({"file_binary_garbage", Expect::Defaults, Beside(Garbage(64 * 1024))});
    cases.push_back({"file_megabytes_before_the_section", Expect::SettingsRead, Beside(LargeSettings())});
    cases.push_back({"file_utf8_byte_order_mark", Expect::SettingsRead, Beside("\xEF\xBB\xBF" + GoodSettings)});
    cases.push_back({"folder_where_the_file_should_be", Expect::Defaults, [](const GameFolders& f) {
                         std::filesystem::create_directories(f.plugins + "/velbrook.ini/" + "inside");
                         return f.plugins;
                     }});
    // The module path buffer holds 260 characters with the terminator: 259 fit, 260 are cut. A renamed
    // plugin, longer than the settings file's name, leaves the settings path short enough to read, so
    // that only the plugin's own refusal of a cut path gives the defaults.
    const std::string renamed = "velbrook-renamed.asi";
    cases.push_back({"plugin_path_of_259_characters", Expect::SettingsRead, DeepPlugin(259, "velbrook.asi")});
    cases.push_back({"plugin_path_of_259_characters_renamed", Expect::SettingsRead, DeepPlugin(259, renamed), renamed});
    cases.push_back({"plugin_path_of_260_characters_renamed", Expect::Defaults, DeepPlugin(260, renamed), renamed});
    cases.push_back({"plugin_path_of_300_characters", Expect::Defaults, DeepPlugin(300, "velbrook.asi")});
    cases.push_back({"non_ascii_folder", Expect::SettingsRead, [](const GameFolders& f) {
                         const std::string folder = f.game +
                             "/Spiele \xC3\x9C"
                             "bersicht \xC3\xA9t\xC3\xA9";
                         PlacePlugin(folder);
                         WriteTestFile(folder + "/velbrook.ini", GoodSettings);
                         return folder;
                     }});
    return cases;
}

void PrintTo(const BadInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, NoCrashNoHangAndTheNarrowedValueOrTheDefaults)
{
    const BadInputCase& c = GetParam();
    const GameFolders folders = MakeGameFolders("bad-" + c.name, "complete");
    const std::string pluginFolder = c.setUp(folders);
    ASSERT_FALSE(pluginFolder.empty()) << "no folder gives this plugin path length";

    int held = 0;
    std::string expected = "..[moveto player]....[moveto player]..";
    if (c.expect != Expect::Defaults) {
        held = c.expect == Expect::SettingsRead
            ? 68
            : static_cast<int>(ReadSettingWithPlatform(folders, pluginFolder + "/velbrook.ini", "right") & 0xFF);
        ASSERT_NE(held, ArrowLeft);
        ASSERT_NE(held, ArrowDown);
        expected = "[rotate z 100]..[rotate z 100]..";
    }
    // Two passes: a turn key held yields twice a pass; code 0 held acts as all three keys, four times.
    const int waitsPerPass = c.expect == Expect::Defaults ? 4 : 2;
    const RunResult run = RunScenario(folders, {{0, held, Down}}, 2 * waitsPerPass, pluginFolder, c.pluginName);

    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("registrations 1, with the plugin's handle"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("end after"), std::string::npos) << run.out;
    EXPECT_EQ(EngineCalls(run.out), expected) << "key held: " << held;
}

// On a double-byte code page the second byte of a character can be 0x5C, the backslash byte, and an odd
// count of double-byte letters can stand right before a backslash. The plugin reads the file beside it,
// never the decoy that a wrong cut of its path would name.
struct DoubleByteCase {
    const char* name;
    const char* folder;  // below the game folder, in UTF-8
    const char* plugin;
    const char* decoy;  // relative to the game folder
};

// In code page 932: SO is 0x83 0x5C, HYOU 0x95 0x5C, and GE-E-MU 0x83 0x51 0x81 0x5B 0x83 0x80.
const DoubleByteCase DoubleByteCases[] = {
    {"renamed_plugin_ending_in_a_trail_backslash", "plugins", "\xE3\x82\xBD.asi", "plugins/\xE3\x82\xBDvelbrook.ini"},
    {"folder_of_one_letter_with_a_trail_backslash", "\xE8\xA1\xA8", "velbrook.asi", "velbrook.ini"},
    {"folder_of_three_letters", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", "velbrook.asi", "velbrook.ini"},
};

TEST(DoubleByteCodePage, ThePluginReadsTheFileBesideIt)
{
    for (const DoubleByteCase& c : DoubleByteCases) {
        GameFolders folders = MakeGameFolders(std::string("double-byte-") + c.name, "complete");
        folders.locale = "ja_JP.UTF-8";  // code page 932
        const std::string folder = folders.game + "/" + c.folder;
        PlacePlugin(folder, c.plugin);
        WriteTestFile(folder + "/velbrook.ini", GoodSettings);
        WriteTestFile(folders.game + "/" + c.decoy, SettingsWithRight("65"));

        const RunResult run = RunScenario(folders, {{0, 68, Down}}, 4, folder, c.plugin);
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.out;
        EXPECT_EQ(EngineCalls(run.out), "[rotate z 100]..[rotate z 100]..") << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(BadInputCases()),
                         [](const ::testing::TestParamInfo<BadInputCase>& param) { return param.param.name; });

}  // namespace
