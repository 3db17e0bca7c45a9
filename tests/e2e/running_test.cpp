// The checker's view of the running game, under Wine: a stand-in game idles with the plugin loaded while
// the real checker looks. These run one after another in a Wine prefix of their own, whose server sees
// only their own processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

// A stand-in game that loads the plugin and idles once its main runs, until its input closes. It is ended
// on every way out of a test: its input is closed, and what is left of it is killed; timeout(1) ends it
// too should the test itself die.
class RunningGame {
public:
    RunningGame(const GameFolders& folders, const std::string& plugin, const std::vector<std::string>& options)
    {
        WriteTestFile(folders.working + "/idle.txt", "idle 60\n");
        // Close-on-exec, so that no other program this test starts holds the game's input open.
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> argv{"timeout",
                                      "-k",
                                      "5",
                                      "90",
                                      VELBROOK_WINE,
                                      WindowsPath(folders.game + "/launcher.exe"),
                                      WindowsPath(plugin),
                                      WindowsPath(folders.working + "/idle.txt")};
        argv.insert(argv.end(), options.begin(), options.end());
        child_ = fork();
        if (child_ == 0) {
            setpgid(0, 0);
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(in[1]);
            close(out[0]);
            if (chdir(folders.working.c_str()) != 0)
                _exit(126);
            ExecWine(folders, argv, false, folders.prefix);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        // Ready once the plugin's main has run and given the engine its first wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline && output_.find("ready\n") == std::string::npos) {
            pollfd ready{out[0], POLLIN, 0};
            if (poll(&ready, 1, 200) <= 0)
                continue;
            char buffer[512];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            output_.append(buffer, static_cast<size_t>(got));
            std::erase(output_, '\r');  // the Windows side writes text-mode lines
        }
        close(out[0]);
    }

    ~RunningGame()
    {
        if (child_ <= 0)
            return;
        close(input_);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(child_, nullptr, WNOHANG) == child_)
                return;
            usleep(100 * 1000);
        }
        kill(-child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }

    bool Ready() const { return output_.find("ready\n") != std::string::npos; }
    const std::string& Output() const { return output_; }

private:
    pid_t child_ = -1;
    int input_ = -1;
    std::string output_;
};

struct RunningCase {
    std::string name;
    // Lays out the game's plugin (by default the plugins folder's) and returns the folder to check.
    std::function<std::string(const GameFolders&, std::string& plugin, std::vector<std::string>& options)> setUp;
    bool game;  // whether a game runs
    int status;
    std::vector<std::string> says;
    std::string never = "";
    std::function<void(const GameFolders&)> whileRunning = {};
};

std::vector<RunningCase> RunningCases()
{
    const auto plugins = [](const GameFolders& f, std::string&, std::vector<std::string>&) { return f.plugins; };
    return {
        {"no_game", plugins, false, 0, {"Running: no running program has velbrook.asi loaded"}, "WARNING"},
        {"the_game_runs_this_folders_copy",
         plugins,
         true,
         0,
         {"launcher.exe", "loaded Z:", "game\\plugins\\velbrook.asi", "(unchanged since the start)"},
         "WARNING"},
        {"settings_touched_after_the_start",
         plugins,
         true,
         1,
         {"game\\plugins\\velbrook.ini changed after the game started: the game may be using the values it read "
          "before; restart the game to use the new ones."},
         "",
         [](const GameFolders& f) {
             // A minute ahead, so that no clock tick decides it.
             fs::last_write_time(f.plugins + "/velbrook.ini",
                                 fs::file_time_type::clock::now() + std::chrono::minutes(1));
         }},
        {"the_download_folder_checked",
         [](const GameFolders& f, std::string&, std::vector<std::string>&) {
             PlacePlugin(f.root + "/download");
             WriteTestFile(f.root + "/download/velbrook.ini", Good);
             return f.root + "/download";
         },
         true,
         1,
         {"No running program has this folder's copy of the plugin loaded. Fix: check ", "game\\plugins, whose copy ",
          "launcher.exe (pid ", "Running: pid "}},
        {"two_copies_in_one_game",
         [](const GameFolders& f, std::string&, std::vector<std::string>& options) {
             PlacePlugin(f.plugins, "velbrook - Copy.asi");
             options = {"--also", WindowsPath(f.plugins + "/velbrook - Copy.asi")};
             return f.plugins;
         },
         true,
         1,
         {"has 2 copies of the plugin loaded: ", "game\\plugins\\velbrook.asi, ",
          "game\\plugins\\velbrook - Copy.asi. Every copy runs, so each key acts once per copy."}},
        {"a_renamed_copy_in_a_folder_with_blanks_and_accents",
         [](const GameFolders& f, std::string& plugin, std::vector<std::string>&) {
             const std::string folder = f.game + "/Mes Jeux \xC3\xA9t\xC3\xA9";
             fs::remove(f.plugins + "/velbrook.asi");  // the game's only copy
             PlacePlugin(folder, "vb.asi");
             WriteTestFile(folder + "/velbrook.ini", Good);
             plugin = folder + "/vb.asi";
             return folder;
         },
         true,
         0,
         {"loaded Z:", "Mes Jeux \xC3\xA9t\xC3\xA9\\vb.asi", "(unchanged since the start)"},
         "WARNING"},
        // The game loads the copy through a link to its folder: the same file, so the same copy.
        {"a_game_started_through_a_folder_link",
         [](const GameFolders& f, std::string& plugin, std::vector<std::string>&) {
             fs::create_directory_symlink(f.game, f.root + "/linked game");
             plugin = f.root + "/linked game/plugins/velbrook.asi";
             return f.plugins;
         },
         true,
         0,
         {"loaded Z:", "plugins\\velbrook.asi", "(unchanged since the start)"},
         "No running program has this folder's copy"},
        {"a_game_that_denies_access",
         [](const GameFolders& f, std::string&, std::vector<std::string>& options) {
             options = {"--deny-access"};
             return f.plugins;
         },
         true,
         0,
         {"This check may not look into a running program (access denied): launcher.exe. If it is the game",
          "Running: no running program has velbrook.asi loaded"}},
    };
}

// One after another: each case's game is the only one in this prefix while the checker looks.
TEST(Running, TheCheckerSeesWhichCopyTheRunningGameLoaded)
{
    for (const RunningCase& c : RunningCases()) {
        GameFolders folders = MakeGameFolders("running-" + c.name, "complete");
        folders.prefix = VELBROOK_RUNNING_PREFIX;
        WriteTestFile(folders.plugins + "/velbrook.ini", Good);
        std::string plugin = folders.plugins + "/velbrook.asi";
        std::vector<std::string> options;
        const std::string checked = c.setUp(folders, plugin, options);

        std::optional<RunningGame> game;
        if (c.game) {
            game.emplace(folders, plugin, options);
            ASSERT_TRUE(game->Ready()) << c.name << ": the game did not start\n" << game->Output();
        }
        if (c.whileRunning)
            c.whileRunning(folders);
        const RunResult run = RunProgram(folders, Checker, {WindowsPath(checked), "--no-pause"});
        const std::string report = Flattened(run.out);
        EXPECT_EQ(run.exitCode, c.status) << c.name << "\n" << run.out << run.err;
        int status = -1;
        CheckedIds(folders, {WindowsPath(checked)}, status);  // its running programs as data, as the schema has them
        EXPECT_EQ(status, c.status) << c.name;
        for (const std::string& part : c.says)
            EXPECT_NE(report.find(Flattened(part)), std::string::npos) << c.name << ": wanted " << part << "\n"
                                                                       << run.out;
        EXPECT_TRUE(c.never.empty() || report.find(Flattened(c.never)) == std::string::npos) << c.name << "\n"
                                                                                             << run.out;
    }

    // Last, ten games with other folders' copies at once: one line each, and the report stays short.
    std::vector<std::unique_ptr<RunningGame>> games;
    for (int i = 0; i < 10; ++i) {
        GameFolders game = MakeGameFolders("running-ten-" + std::to_string(i), "complete");
        game.prefix = VELBROOK_RUNNING_PREFIX;
        games.push_back(
            std::make_unique<RunningGame>(game, game.plugins + "/velbrook.asi", std::vector<std::string>()));
        ASSERT_TRUE(games.back()->Ready()) << "game " << i << " did not start\n" << games.back()->Output();
    }
    GameFolders checked = MakeGameFolders("running-ten-checked", "complete");
    checked.prefix = VELBROOK_RUNNING_PREFIX;
    WriteTestFile(checked.plugins + "/velbrook.ini", Good);
    const RunResult run = RunProgram(checked, Checker, {WindowsPath(checked.plugins), "--no-pause"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    // At most 45 lines, but for the lines a path takes of its own where the temporary folder makes it too long
    // to fit beside its label: that length is the machine's, not the report's.
    std::istringstream lines(run.out);
    int counted = 0;
    for (std::string line; std::getline(lines, line);)
        counted += line.rfind(std::string(12, ' ') + "Z:\\", 0) == 0 ? 0 : 1;
    EXPECT_LE(counted, 45) << run.out;
    EXPECT_EQ(Flattened(run.out).find("launcher.exe (pid"), std::string::npos) << "named again in a finding\n"
                                                                               << run.out;
}

}  // namespace
