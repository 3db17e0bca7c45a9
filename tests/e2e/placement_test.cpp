// The real velbrook-check.exe under Wine names what is misplaced, and its verdict is what the real plugin does
// in that layout; double-clicked, it checks its own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "../loop_cases.h"
#include "check/words/text.h"
#include "check_run.h"
#include "velbrook_config.h"
#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

// A DLL for 64-bit x86 as its headers say, and nothing more: enough for any reader of its headers.
std::string Dll64()
{
    std::string bytes(0x200, '\0');
    bytes.replace(0, 2, "MZ");
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    bytes[0x44] = static_cast<char>(0x64);  // machine 0x8664
    bytes[0x45] = static_cast<char>(0x86);
    bytes[0x54] = static_cast<char>(0xF0);  // optional header size
    bytes[0x56] = 0x22;                     // an executable DLL image
    bytes[0x57] = 0x20;
    bytes[0x58] = 0x0B;  // PE32+
    bytes[0x59] = 0x02;
    return bytes;
}

// A copy of the plugin that the game loads, by its path below the root, and what it does with every key held.
struct LoadedCopy {
    std::string path;
    std::vector<int> polled;
    int step;  // it turns by "rotate z STEP" and "-STEP"
};

// Where the files are: the checker names what is misplaced by full path, and its verdict is what the real
// plugin does in that layout.
struct PlacementCase {
    std::string name;
    std::string engineVariant;
    // Lays out the files below the game folder (which holds decoy settings); returns the checker's arguments.
    std::function<std::vector<std::string>(const GameFolders&)> setUp;
    int status;
    // The findings' ids that --json must list, in order ("none": no finding); none for a check that cannot
    // run (status 3).
    std::vector<std::string> ids;
    std::vector<std::string> says;  // each in the report (on standard error for status 3), blanks aside
    std::string never = "";
    std::string box = "";          // the message box the real plugin shows in this layout, if any
    std::vector<int> polled = {};  // or the codes it polls
    // The rename that the report's fix asks for (from, to, in the plugins folder) and the codes polled after it.
    std::pair<std::pair<std::string, std::string>, std::vector<int>> renamed = {};
    // The copies one game loads and runs, the first the one it is started with: each acts on its own keys, and
    // the report says so, in its columns for the copy in the folder checked and by path and keys for another.
    std::vector<LoadedCopy> loaded = {};
    // The folder below the root that the report says to check, where the plugin is that polls `polled`: its
    // report is about the file that copy reads, and says the plugin does what it says.
    std::string advised = "";
};

std::vector<PlacementCase> PlacementCases()
{
    const auto in = [](const std::string& folder) { return std::vector{WindowsPath(folder)}; };
    const std::string incomplete =
        "ScriptDragon engine dll `ScriptDragon.dll` has not all needed functions inside, exiting";
    const std::string missing =
        "Can't load ScriptDragon.dll, download latest version from " VELBROOK_DOWNLOAD_HOST "/Files/tes/";
    // Keys of their own in each, all told apart: nothing the two copies do may pass for the other's.
    const auto twoCopies = [](const GameFolders& f) {
        PlacePlugin(f.game);
        WriteTestFile(f.game + "/velbrook.ini", "[main]\r\nright=70\r\nleft=71\r\nmoveto=72\r\nsensitivity=1\r\n");
        WriteTestFile(f.plugins + "/velbrook.ini", "[main]\r\nright=74\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
    };
    const std::vector<LoadedCopy> bothCopies = {{"game/plugins/velbrook.asi", {74, 65, 77}, 200},
                                                {"game/velbrook.asi", {70, 71, 72}, 100}};
    return {
        {"settings_one_folder_up",
         "complete",
         [=](const GameFolders& f) { return in(f.plugins); },
         2,
         {"file.missing"},
         {"A velbrook.ini is in ", "game\\velbrook.ini, where the plugin does not look",
          "Fix: move it into this folder."},
         "",
         "",
         {0, 0, 0}},
        // The game folder given: the report is about the plugin's folder below it, whose file is missing, and
        // names the game folder's file that no plugin reads.
        {"game_folder_checked",
         "complete",
         [=](const GameFolders& f) { return in(f.game); },
         2,
         {"file.missing"},
         {"game\\plugins, where velbrook.asi is, below the folder given (",
          "No plugin reads the velbrook.ini in the folder given",
          "There is no velbrook.ini beside velbrook.asi: the plugin uses 0 for every setting",
          "game\\velbrook.ini, where the plugin does not look"},
         "will do what the file says",
         "",
         {0, 0, 0}},
        {"another_plugin_given_by_its_path",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             fs::copy_file(f.game + "/ScriptDragon.dll", f.plugins + "/other.asi");
             return std::vector{WindowsPath(f.plugins + "/other.asi")};
         },
         2,
         {"plugin.foreign", "file.no-plugin-near"},
         {"\"other.asi\" is not velbrook", "The copies of velbrook in this folder: velbrook.asi."},
         "will do what the file says"},
        // Another .asi named in the game folder, ours in plugins below: that folder is checked as one without
        // ours, and the report sends the user to the folder below, where the plugin reads its own file.
        {"another_plugin_named_above_ours",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             fs::copy_file(f.game + "/ScriptDragon.dll", f.game + "/other.asi");
             return std::vector{WindowsPath(f.game + "/other.asi")};
         },
         2,
         {"plugin.foreign", "file.plugin-below"},
         {"\"other.asi\" is not velbrook", "The plugin is not in this folder but in ",
          "the plugin is in a folder below: check that folder."},
         "will do what the file says",
         "",
         {68, 65, 77}},
        {"plugin_two_folders_down",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.game + "/velbrook.ini");
             PlacePlugin(f.game + "/Data/asi");
             WriteTestFile(f.game + "/Data/asi/velbrook.ini", Good);
             fs::remove_all(f.plugins);
             return in(f.game);
         },
         0,
         {"none"},
         {"game\\Data\\asi, where velbrook.asi is, below the folder given (",
          "Folder: ", "game\\Data\\asi Plugin: velbrook.asi, version", "the plugin will do what the file says."},
         "no key does anything"},
        // The plugin's folder is looked for one and two levels down, not three.
        {"plugin_three_folders_down",
         "complete",
         [=](const GameFolders& f) {
             fs::remove_all(f.plugins);
             PlacePlugin(f.game + "/a/b/c");
             WriteTestFile(f.game + "/a/b/c/velbrook.ini", Good);
             return in(f.game);
         },
         1,
         {"file.no-plugin-near"},
         {"No copy of the plugin is in this folder or a folder below it"},
         "below the folder given"},
        // Copies in two folders below: each is checked in turn, and the status is the worse one's.
        {"copies_in_two_folders_below",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.game + "/velbrook.ini");
             PlacePlugin(f.game + "/asi");
             WriteTestFile(f.game + "/asi/velbrook.ini", Good);
             WriteTestFile(f.plugins + "/velbrook.ini",
                           "[main]\r\nright=0\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n");
             return in(f.game);
         },
         2,
         {"plugin.copy-in-another-folder", "setting.no-key", "plugin.copy-in-another-folder"},
         {"one of the 2 folders below the folder given (", "game\\asi Plugin: velbrook.asi",
          "game\\plugins Plugin: velbrook.asi", "This game has another copy of the plugin",
          "the plugin will not do what the file seems to say."},
         "",
         "",
         {0, 65, 77}},
        // A copy in the game folder and one in plugins: checked from either folder, the other copy is named
        // with its keys, and a game that loads both acts on both sets.
        {"copies_in_the_game_folder_and_plugins",
         "complete",
         [=](const GameFolders& f) {
             twoCopies(f);
             return in(f.plugins);
         },
         1,
         {"plugin.copy-in-another-folder"},
         {"This game has another copy of the plugin, in another of its folders: ",
          "The engine may load both, and then both sets of keys act. Fix: remove the copy that is not meant."},
         "will do what the file says",
         "",
         {},
         {},
         bothCopies},
        {"copies_in_the_game_folder_and_plugins_checked_from_the_game",
         "complete",
         [=](const GameFolders& f) {
             twoCopies(f);
             return in(f.game);
         },
         1,
         {"plugin.copy-in-another-folder", "engine.not-near"},
         {"This game has another copy of the plugin, in another of its folders: ", "The engine may load both"},
         "will do what the file says",
         "",
         {},
         {},
         bothCopies},
        // The plugins folder given through a link to it, inside the game: the copy there is the one checked, not
        // another, and the report is the real path's.
        {"the_plugins_folder_through_a_link",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             fs::create_directory_symlink(f.plugins, f.game + "/asi-link");
             return in(f.game + "/asi-link");
         },
         0,
         {"none"},
         {"game\\asi-link Plugin: velbrook.asi, version", "the plugin will do what the file says."},
         "another copy",
         "",
         {68, 65, 77}},
        // The game folder given, with a link to its plugins folder beside that folder: one folder below holds
        // the plugin, reached two ways, and it is checked once.
        {"the_game_folder_with_a_link_to_its_plugins",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.game + "/velbrook.ini");
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             fs::create_directory_symlink(f.plugins, f.game + "/asi-link");
             return in(f.game);
         },
         0,
         {"none"},
         {", where velbrook.asi is, below the folder given (", "the plugin will do what the file says."},
         "folders below the folder given",
         "",
         {68, 65, 77}},
        // The look for other copies lists at most 4,000 folders, the engine's first, then level by level in name
        // order: a copy in the 4,000th is named, one in the 4,001st is not, and the report does not say so.
        {"a_copy_past_the_folders_looked_in",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             const auto folders = std::count_if(fs::directory_iterator(f.game), fs::directory_iterator(),
                                                [](const fs::directory_entry& e) { return e.is_directory(); });
             // The engine's folder and the game's own folders are listed first; then folders up to the 3,999th.
             for (auto listed = 1 + folders; listed < 3999; ++listed)
                 fs::create_directory(f.game + "/f" + std::to_string(10000 + listed).substr(1));
             PlacePlugin(f.game + "/y-last-looked-in");
             PlacePlugin(f.game + "/z-past-the-last");
             return in(f.plugins);
         },
         1,
         {"plugin.copy-in-another-folder"},
         {"This game has another copy of the plugin, in another of its folders: ",
          "game\\y-last-looked-in\\velbrook.asi (no velbrook.ini beside it: every setting 0)."},
         "z-past-the-last"},
        // A mod manager keeps the plugin in mods\SomeMod beside the game folder, with the rest of the zip it was
        // installed from, and shows it to the game through a virtual folder: the game folder's report names that
        // copy and its keys, calls no key dead, and says to check that folder, whose report is what the copy does.
        {"a_mod_managers_copy",
         "complete",
         [=](const GameFolders& f) {
             const std::string mod = f.root + "/mods/SomeMod";
             fs::remove_all(f.plugins);
             PlacePlugin(mod);
             WriteTestFile(mod + "/velbrook.ini", "[main]\r\nright=74\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\n");
             fs::copy_file(Checker, mod + "/velbrook-check.exe");
             WriteTestFile(mod + "/INSTALL.txt", "Installing velbrook\r\n");
             WriteTestFile(mod + "/LICENSE.txt", "MIT\r\n");
             return in(f.game);
         },
         1,
         {"file.plugin-in-a-mod-folder"},
         {"The plugin is not in this folder or a folder below it, but in a mod manager's folder: ",
          "mods\\SomeMod\\velbrook.asi (right=74, left=76, moveto=75, sensitivity=2).",
          "mods\\SomeMod\"), or run velbrook-check from the manager as one of its programs.",
          "the plugin is in a mod manager's folder: check that folder."},
         "no key does anything",
         "",
         {74, 76, 75},
         {},
         {},
         "mods/SomeMod"},
        // The same copy, from the game's plugins folder, which the manager leaves without the plugin: the mods
        // folder is beside the game folder, two folders up.
        {"a_mod_managers_copy_from_the_plugins_folder",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.plugins + "/velbrook.asi");
             PlacePlugin(f.root + "/mods/SomeMod");
             WriteTestFile(f.root + "/mods/SomeMod/velbrook.ini",
                           "[main]\r\nright=74\r\nleft=76\r\nmoveto=75\r\nsensitivity=2\r\n");
             return in(f.plugins);
         },
         1,
         {"file.plugin-in-a-mod-folder"},
         {"but in a mod manager's folder: ",
          "mods\\SomeMod\\velbrook.asi (right=74, left=76, moveto=75, sensitivity=2)."},
         "Neither the plugin nor velbrook.ini"},
        // The unpacked zip beside an installer, in a Downloads folder: known by its own files, whatever the
        // folders above hold.
        {"the_download_folder",
         "",
         [=](const GameFolders& f) {
             const std::string zip = f.root + "/Downloads/velbrook-win32";
             PlacePlugin(zip);
             WriteTestFile(zip + "/velbrook.ini", Good);
             fs::copy_file(Checker, zip + "/velbrook-check.exe");
             WriteTestFile(zip + "/INSTALL.txt", "Installing velbrook\r\n");
             WriteTestFile(zip + "/LICENSE.txt", "MIT\r\n");
             fs::copy_file(f.game + "/launcher.exe", f.root + "/Downloads/setup.exe");
             return in(zip);
         },
         1,
         {"engine.download"},
         {"As velbrook-check.exe, INSTALL.txt and LICENSE.txt are beside the plugin",
          "this looks like the unpacked zip, not a game's plugin folder",
          "no game is near, so nothing loads the plugin from this folder."},
         "will do what the file says"},
        // The checker copied beside the plugin in a game whose engine is missing: the game's folder, not the
        // download (that takes the zip's three files, or a Downloads folder).
        {"the_checker_beside_the_plugin_without_an_engine",
         "",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             fs::copy_file(Checker, f.plugins + "/velbrook-check.exe");
             return in(f.plugins);
         },
         0,
         {"engine.not-near"},
         {"ScriptDragon.dll is not in this folder or the 3 folders above it.",
          "the plugin will do what the file says."},
         "this looks like the unpacked zip"},
        {"three_copies",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             PlacePlugin(f.plugins, "velbrook - Copy.asi");
             PlacePlugin(f.plugins, "velbrook_old.asi");
             return in(f.plugins);
         },
         1,
         {"plugin.copies"},
         {"3 copies of the plugin are in this folder: velbrook - Copy.asi, velbrook.asi, velbrook_old.asi. An engine "
          "that loads every .asi file runs each copy, so each key acts once per copy."}},
        {"a_copy_with_a_capital_ending",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             PlacePlugin(f.plugins, "velbrook - Copy.ASI");
             return in(f.plugins);
         },
         1,
         {"plugin.copies"},
         {"2 copies of the plugin are in this folder: velbrook - Copy.ASI, velbrook.asi."}},
        {"plugin_with_an_extra_ending",
         "complete",
         [=](const GameFolders& f) {
             fs::rename(f.plugins + "/velbrook.asi", f.plugins + "/velbrook.asi.dll");
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"plugin.not-asi", "file.no-plugin-near"},
         {"does not load \"velbrook.asi.dll\"", "Fix: rename it to velbrook.asi (Explorer hides"}},
        {"settings_with_an_extra_ending",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini.txt", Good);
             return in(f.plugins);
         },
         2,
         {"file.missing"},
         {"\"velbrook.ini.txt\" is here. Fix: rename it to velbrook.ini (Explorer hides"},
         "",
         "",
         {0, 0, 0}},
        {"settings_copy_name",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook (1).ini", Good);
             return in(f.plugins);
         },
         2,
         {"file.missing"},
         {"\"velbrook (1).ini\" is here. Fix: rename it to velbrook.ini."},
         "Explorer"},
        {"dropped_settings_look_alike",
         "complete",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini.txt", Good);
             return std::vector{WindowsPath(f.plugins + "/velbrook.ini.txt")};
         },
         2,
         {"file.missing"},
         {"\"velbrook.ini.txt\" is here. Fix: rename it to velbrook.ini"}},
        {"dropped_plugin_look_alike",
         "complete",
         [=](const GameFolders& f) {
             fs::rename(f.plugins + "/velbrook.asi", f.plugins + "/velbrook.asi.dll");
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return std::vector{WindowsPath(f.plugins + "/velbrook.asi.dll")};
         },
         2,
         {"plugin.not-asi", "file.no-plugin-near"},
         {"Fix: rename it to velbrook.asi"}},
        {"blanks_without_quotes",
         "complete",
         [=](const GameFolders& f) {
             PlacePlugin(f.game + "/my plugins");
             return std::vector{WindowsPath(f.game) + "\\my", std::string("plugins")};
         },
         3,
         {},
         {"a path with blanks must be in quotes: velbrook-check \""}},
        // Only the backup that --set-keys kept is left: renamed as the report says, it gives the plugin its keys.
        {"only_the_backup_left",
         "complete",
         [=](const GameFolders& f) {
             fs::remove(f.game + "/velbrook.ini");
             WriteTestFile(f.plugins + "/velbrook.ini.bak", Good);
             return in(f.plugins);
         },
         2,
         {"file.missing"},
         {"velbrook.ini.bak, the old file that velbrook-check --set-keys kept, is here. Fix: rename it to "
          "velbrook.ini to put it back"},
         "",
         "",
         {0, 0, 0},
         {{"velbrook.ini.bak", "velbrook.ini"}, {68, 65, 77}}},
        {"engine_lacking_an_entry",
         "missing-dyn_cast",
         [=](const GameFolders& f) {
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"engine.incomplete"},
         {"(missing: dyn_cast): when the plugin binds to it, it shows \"" + incomplete + "\" and the game closes."},
         "",
         incomplete},
        // The engine cut short, as by a download that did not finish: Windows' loader refuses it.
        {"engine_cut_short",
         "",
         [=](const GameFolders& f) {
             const std::string engine =
                 ReadTestFile(std::string(VELBROOK_WINDOWS_BUILD) + "/standin/complete/ScriptDragon.dll");
             WriteTestFile(f.game + "/ScriptDragon.dll", engine.substr(0, engine.size() / 2));
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"engine.damaged"},
         {"ScriptDragon.dll in ", "is damaged: its headers or sections run past the end of the file", missing},
         "lacks",
         missing},
        {"engine_for_64_bit_windows",
         "",
         [=](const GameFolders& f) {
             WriteTestFile(f.game + "/ScriptDragon.dll", Dll64());
             WriteTestFile(f.plugins + "/velbrook.ini", Good);
             return in(f.plugins);
         },
         2,
         {"engine.not-a-32-bit-dll"},
         {"ScriptDragon.dll in ", "is a Windows DLL for another processor (a 64-bit one)", missing},
         "",
         missing},
    };
}

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, TheCheckerNamesWhatIsMisplacedAndThePluginAgrees)
{
    const PlacementCase& c = GetParam();
    const GameFolders folders = MakeGameFolders("check-place-" + c.name, c.engineVariant);
    const std::vector<std::string> args = c.setUp(folders);
    const RunResult run = Check(folders, args);
    std::string err = run.err;
    std::erase(err, '\r');
    const std::string report = Flattened(c.status == 3 ? err : run.out);
    EXPECT_EQ(run.exitCode, c.status) << run.out << err;
    if (c.status != 3) {
        // The findings by id, from --json (checked against the schema): they hold whatever the words say.
        int status = -1;
        const std::vector<std::string> ids = CheckedIds(folders, args, status);
        EXPECT_EQ(status, c.status);
        ASSERT_FALSE(c.ids.empty()) << "the row names no finding id";
        EXPECT_EQ(ids, c.ids == std::vector<std::string>{"none"} ? std::vector<std::string>() : c.ids) << run.out;
    }
    for (const std::string& part : c.says)
        EXPECT_NE(report.find(Flattened(part)), std::string::npos) << "wanted: " << part << "\n" << run.out << err;
    EXPECT_TRUE(c.never.empty() || report.find(Flattened(c.never)) == std::string::npos) << run.out;

    if (!c.box.empty()) {
        const RunResult plugin = RunLauncher(folders, {WindowsPath(folders.plugins + "/velbrook.asi")}, true);
        const std::vector<MessageBoxCall> boxes = MessageBoxes(plugin.relay);
        ASSERT_EQ(boxes.size(), 1u) << plugin.out;
        EXPECT_TRUE(ShowsText(boxes[0], c.box)) << boxes[0].text;
    }
    if (!c.polled.empty()) {
        const std::string folder = c.advised.empty() ? folders.plugins : folders.root + "/" + c.advised;
        const PluginSeen seen = RunPlugin(folders, folder, "velbrook.asi");
        EXPECT_EQ(seen.polled, c.polled);
        if (!c.advised.empty()) {
            EXPECT_NE(report.find(Flattened("velbrook-check \"" + WindowsPath(folder) + "\"")), std::string::npos)
                << "it does not say to check " << WindowsPath(folder) << "\n"
                << run.out;
            const RunResult there = Check(folders, {WindowsPath(folder)});
            EXPECT_EQ(there.exitCode, 0) << there.out;
            EXPECT_NE(Flattened(there.out).find("the plugin will do what the file says."), std::string::npos)
                << there.out;
            std::map<std::string, int> uses = CheckerUses(there.out);
            EXPECT_EQ((std::vector{uses["right"], uses["left"], uses["moveto"]}), seen.polled) << there.out;
            EXPECT_EQ(seen.firstTurn, "rotate z " + std::to_string(100 * uses["sensitivity"])) << there.out;
        }
    }
    if (!c.loaded.empty()) {
        std::vector<std::string> paths;
        for (const LoadedCopy& copy : c.loaded)
            paths.push_back(folders.root + "/" + copy.path);
        const std::vector<PluginSeen> seen = RunCopies(folders, paths);
        std::map<std::string, int> uses = CheckerUses(run.out);
        for (size_t i = 0; i < c.loaded.size(); ++i) {
            const LoadedCopy& copy = c.loaded[i];
            const std::string step = std::to_string(copy.step);
            // Every key held: a pass turns right, turns left, and moves to the player.
            EXPECT_EQ(seen[i].polled, copy.polled) << copy.path;
            EXPECT_EQ(seen[i].calls, "[rotate z " + step + "].[rotate z -" + step + "].[moveto player]..") << copy.path;
            if (WindowsPath(fs::path(paths[i]).parent_path()) == args[0]) {
                EXPECT_EQ((std::vector{uses["right"], uses["left"], uses["moveto"]}), copy.polled) << run.out;
                EXPECT_EQ(100 * uses["sensitivity"], copy.step) << run.out;
            } else {
                const std::string named = WindowsPath(paths[i]) + " (right=" + std::to_string(copy.polled[0]) +
                    ", left=" + std::to_string(copy.polled[1]) + ", moveto=" + std::to_string(copy.polled[2]) +
                    ", sensitivity=" + std::to_string(copy.step / 100) + ")";
                EXPECT_NE(report.find(Flattened(named)), std::string::npos) << "wanted: " << named << "\n" << run.out;
            }
        }
    }
    if (const auto& [rename, after] = c.renamed; !after.empty()) {
        fs::rename(folders.plugins + "/" + rename.first, folders.plugins + "/" + rename.second);
        EXPECT_EQ(RunPlugin(folders, folders.plugins, "velbrook.asi").polled, after);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(PlacementCases()),
                         [](const ::testing::TestParamInfo<PlacementCase>& p) { return p.param.name; });

// Double-clicked, it checks its own folder, and a renamed plugin under its own name.
TEST(Checker, DoubleClickedBesideARenamedPluginChecksItUnderItsName)
{
    const GameFolders folders = MakeGameFolders("check-renamed", "complete");
    fs::rename(folders.plugins + "/velbrook.asi", folders.plugins + "/vb.asi");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    fs::copy_file(Checker, folders.plugins + "/velbrook-check.exe");
    const RunResult run = RunProgram(folders, folders.plugins + "/velbrook-check.exe", {"--no-pause"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Plugin:   vb.asi, version " VELBROOK_VERSION), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Copy velbrook.asi"), std::string::npos) << run.out;
}

// Double-clicked, it checks its own folder.
TEST(Checker, WithoutArgumentsChecksTheFolderItIsIn)
{
    const GameFolders folders = MakeGameFolders("check-own-folder", "complete");
    WriteTestFile(folders.plugins + "/velbrook.ini", Good);
    fs::copy_file(Checker, folders.plugins + "/velbrook-check.exe");
    const RunResult run = RunProgram(folders, folders.plugins + "/velbrook-check.exe", {});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Folder:   " + WindowsPath(folders.plugins) + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Engine:   ScriptDragon.dll found in the folder above"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Press Enter"), std::string::npos) << "it paused with its input not a console";
}

}  // namespace
