// Hostile settings and folders, met by the real plugin under Wine: no crash, no hang; whatever the
// platform's reader returns is narrowed to its low 8 bits; without the plugin's whole path, the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../loop_cases.h"
#include "wine_run.h"

namespace {

constexpr int ArrowLeft = 37, ArrowDown = 40;

// "right" as given; the other keys on codes that none of the values below narrows to.
std::string SettingsWithRight(const std::string& right)
{
    return "[main]\r\nright=" + right + "\r\nleft=37\r\nmoveto=40\r\nsensitivity=1\r\n";
}

const std::string GoodSettings = SettingsWithRight("68");

// Deterministic bytes of every value, NULs and line breaks included.
std::string Garbage(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

std::string LargeSettings()
{
    std::string text;
    for (int i = 0; text.size() < 4 * 1024 * 1024; ++i)
        text += "[other" + std::to_string(i % 97) + "]\r\nname" + std::to_string(i) + "=some value that is not ours\r\n";
    return text + GoodSettings;
}

// A plugin folder below `base` whose plugin path, in its Windows form, is exactly `length` characters.
std::string FolderForPathLength(const std::string& base, size_t length)
{
    const size_t fixed = WindowsPath(base).size() + std::string("\\velbrook.asi").size();
    if (fixed + 2 > length)
        return "";
    std::string folder = base;
    size_t left = length - fixed;  // each folder adds a separator and its name
    while (left > 0) {
        const size_t name = std::min<size_t>(left - 1, 200);
        folder += "/" + std::string(name == 0 ? 1 : name, 'p');
        left -= name + 1;
    }
    return folder;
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
};

std::function<std::string(const GameFolders&)> Beside(const std::string& settings)
{
    return [settings](const GameFolders& f) {
        WriteFile(f.plugins + "/velbrook.ini", settings);
        return f.plugins;
    };
}

// The plugin and good settings in a folder whose plugin path is `length` characters long.
std::function<std::string(const GameFolders&)> DeepPlugin(size_t length)
{
    return [length](const GameFolders& f) {
        const std::string folder = FolderForPathLength(f.game + "/deep", length);
        if (folder.empty())
            return folder;
        PlacePlugin(folder);
        // Settings in every folder a cut path could name, so that reading one would show.
        for (std::filesystem::path p = folder; p.string().size() > f.game.size(); p = p.parent_path())
            WriteFile(p.string() + "/velbrook.ini", GoodSettings);
        return folder;
    };
}

std::vector<BadInputCase> BadInputCases()
{
    std::vector<BadInputCase> cases;
    const std::pair<const char*, const char*> values[] = {
        {"negative", "-5"},          {"letters", "abc"},
        {"digits_then_letters", "12abc"}, {"empty", ""},
        {"hex", "0x41"},             {"leading_blanks", "   68"},
        {"beyond_32_bits", "4294967364"}, {"far_beyond_32_bits", "99999999999999999999"},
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
    // The module path buffer holds 260 characters with the terminator: 259 fit, 260 are cut.
    for (const auto& [length, expect] : {std::pair{259, Expect::SettingsRead}, {260, Expect::Defaults}, {300, Expect::Defaults}})
        cases.push_back({"plugin_path_of_" + std::to_string(length) + "_characters", expect, DeepPlugin(length)});
    cases.push_back({"non_ascii_folder", Expect::SettingsRead, [](const GameFolders& f) {
                         const std::string folder = f.game + "/Spiele \xC3\x9C" "bersicht \xC3\xA9t\xC3\xA9";
                         PlacePlugin(folder);
                         WriteFile(folder + "/velbrook.ini", GoodSettings);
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
    ASSERT_FALSE(pluginFolder.empty()) << "the build folder's path is too long for this case";

    int held = 0;
    std::string expected = "..[moveto player]....[moveto player]..";
    if (c.expect != Expect::Defaults) {
        held = c.expect == Expect::SettingsRead ? 68
                                                : static_cast<int>(ReadSettingWithPlatform(folders, pluginFolder + "/velbrook.ini", "right") & 0xFF);
        ASSERT_NE(held, ArrowLeft);
        ASSERT_NE(held, ArrowDown);
        expected = "[rotate z 100]..[rotate z 100]..";
    }
    const RunResult run = RunScenario(folders, {{0, held, Down}}, 8 / (c.expect == Expect::Defaults ? 1 : 2), pluginFolder);

    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("registrations 1, with the plugin's handle"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("end after"), std::string::npos) << run.out;
    EXPECT_EQ(EngineCalls(run.out), expected) << "key held: " << held;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(BadInputCases()),
                         [](const ::testing::TestParamInfo<BadInputCase>& param) { return param.param.name; });

}  // namespace
