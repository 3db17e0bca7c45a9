// velbrook-check --set-keys under Wine: keys typed into a real console, the file it writes, and what the
// real plugin then polls and sends; what it leaves alone when told not to write, or when it cannot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "wine_run.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The keys typed into the checker's console (see console_keys), and --set-keys on the folder or file given
// (its Windows path); `checker` may be a stand-in built from the checker's code.
RunResult SetKeysOn(const GameFolders& f, const std::string& target, const std::string& keys,
                    const std::string& hold = "", const std::string& checker = Checker)
{
    std::vector<std::string> args{"--press", keys};
    if (!hold.empty())
        args.insert(args.end(), {"--hold", WindowsPath(hold)});
    args.insert(args.end(), {WindowsPath(checker), "--set-keys", target});
    RunResult run = RunProgram(f, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe", args);
    std::erase(run.out, '\r');
    return run;
}

// --set-keys on the plugins folder.
RunResult SetKeys(const GameFolders& f, const std::string& keys, const std::string& hold = "")
{
    return SetKeysOn(f, WindowsPath(f.plugins), keys, hold);
}

struct WriteCase {
    std::string name;
    std::string before;  // the settings file before; empty: none
    std::string keys;
    std::vector<int> polled;
    std::string turn;
    std::string says = "";
    int status = 0;                // of the report after writing
    std::string olderBackup = "";  // a velbrook.ini.bak from an earlier run; empty: none
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class Writes : public ::testing::TestWithParam<WriteCase> {};

// Keys pressed, the file written, and the real plugin polls exactly those keys and turns by that step.
TEST_P(Writes, ThePluginPollsThePressedKeys)
{
    const WriteCase& c = GetParam();
    const GameFolders f = MakeGameFolders("set-keys-" + c.name, "complete");
    const std::string ini = f.plugins + "/velbrook.ini";
    if (!c.before.empty())
        WriteTestFile(ini, c.before);
    if (!c.olderBackup.empty())
        WriteTestFile(ini + ".bak", c.olderBackup);

    const RunResult run = SetKeys(f, c.keys);
    EXPECT_EQ(run.exitCode, c.status) << run.out;
    EXPECT_NE(Flattened(run.out).find("Write them to " + WindowsPath(ini) + "? (Y/N) Y"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Result: "), std::string::npos) << "no report after writing:\n" << run.out;
    EXPECT_NE(Flattened(run.out).find(Flattened(c.says)), std::string::npos) << c.says << "\n" << run.out;

    const PluginSeen seen = RunPlugin(f, f.plugins, "velbrook.asi");
    EXPECT_EQ(seen.polled, c.polled) << run.out;
    EXPECT_EQ(seen.firstTurn, c.turn) << run.out;

    const std::string after = ReadTestFile(ini);
    if (c.before.empty()) {
        EXPECT_FALSE(fs::exists(ini + ".bak"));
    } else {
        EXPECT_EQ(ReadTestFile(ini + ".bak"), c.before) << "the old file is kept as it was";
        EXPECT_EQ(run.out.find("velbrook.ini.bak\" is here"), std::string::npos) << "its own backup is no look-alike";
    }
    if (c.before.rfind("\xFF\xFE", 0) == 0) {
        EXPECT_EQ(after.rfind("\xFF\xFE", 0), 0u) << "UTF-16 stays UTF-16";
        EXPECT_NE(after.find(Utf16("; my keys\r\n").substr(2)), std::string::npos) << "its comment is kept";
    }
    EXPECT_FALSE(fs::exists(ini + ".new")) << "no temporary file left behind";
}

const WriteCase WriteCases[] = {
    {"j_l_k_2", Good, "74,76,75,50,89", {74, 76, 75}, "rotate z 200"},
    {"numpad_with_numlock_on", Good, "102n,100n,101n,51,89", {102, 100, 101}, "rotate z 300"},
    {"a_taken_key_then_another",
     Good,
     "74,74,76,75,98,89",
     {74, 76, 75},
     "rotate z 200",
     "74 J is already used for turning right: press another key."},
    {"utf16_file_with_its_comments",
     Utf16("; my keys\r\n[main]\r\nright=1\r\nsensitivity=4\r\n"),
     "74,76,75,13,89",
     {74, 76, 75},
     "rotate z 400"},
    {"no_file_yet", "", "74,76,75,49,89", {74, 76, 75}, "rotate z 100"},
    // Chords and sides: what is written is the key the plugin then polls.
    {"altgr_is_right_alt",
     Good,
     "17d,18rd,18ru,17u,76,75,50,89",
     {165, 76, 75},
     "rotate z 200",
     "AltGr: Windows sends Left Ctrl with Right Alt"},
    {"ctrl_c_is_c", Good, "17d,67,17u,76,75,50,89", {67, 76, 75}, "rotate z 200"},
    {"shift_j_is_j", Good, "16d,74,16u,76,75,50,89", {74, 76, 75}, "rotate z 200"},
    {"right_then_left_shift", Good, "16r,16,75,50,89", {161, 160, 75}, "rotate z 200"},
    // The key labelled Ö on a German keyboard (its record's character): named so, and polled by its code.
    {"the_key_labelled_o_umlaut",
     Good,
     "192:27:f6,76,75,50,89",
     {192, 76, 75},
     "rotate z 200",
     "192 \xC3\x96 (this keyboard; ` ~ on a US one)"},
    // A Windows key, left or right, would open the Start menu: refused, and the next key taken.
    {"the_windows_keys_refused",
     Good,
     "91,92,74,76,75,50,89",
     {74, 76, 75},
     "rotate z 200",
     "The Windows keys open the Start menu, which takes the focus from the game: press another key."},
    // A sensitivity past 255 kept with Enter reads back as the step the plugin uses.
    {"a_kept_sensitivity_past_255",
     "[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=258\r\n",
     "74,76,75,13,89",
     {74, 76, 75},
     "rotate z 200",
     "Written to ",
     1},
    {"an_input_methods_process_code",
     Good,
     "229,74,76,75,50,89",
     {74, 76, 75},
     "rotate z 200",
     "That is code 229, which an input method sends while it composes"},
    // The backup is the file as it was before this run: an older one is replaced.
    {"an_older_backup_replaced",
     Good,
     "74,76,75,50,89",
     {74, 76, 75},
     "rotate z 200",
     "The old file is kept as ",
     0,
     "; the user's last backup\r\n[main]\r\nright=1\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Writes, ::testing::ValuesIn(WriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& p) { return p.param.name; });

// Told not to write, or unable to, it leaves the file as it was and the folder without a new file; what
// stands in the way is found before the first question.
TEST(SetKeys, LeavesTheFileAloneWhenItMustNotOrCannotWrite)
{
    struct Case {
        const char* name;
        std::string keys;
        int status;
        std::string says;
        std::string hold = "";  // the file another program holds open without sharing it
        std::function<void(const std::string& ini)> place = {};
    };
    const Case cases[] = {
        {"esc", "74,27", 0, "Nothing written."},
        {"n", "74,76,75,50,78", 0, "Nothing written."},
        {"held_by_another_program", "74,76,75,50,89", 3, "velbrook.ini is open in another program (error 32",
         "velbrook.ini"},
        {"the_old_backup_held_by_another_program", "74,76,75,50,89", 3,
         "velbrook.ini.bak is open in another program (error 32", "velbrook.ini.bak",
         [](const std::string& ini) { WriteTestFile(ini + ".bak", "; the user's last backup\r\n"); }},
        {"read_only", "74,76,75,50,89", 3, "is read-only: clear Read-only in its Properties", "",
         [](const std::string& ini) { chmod(ini.c_str(), 0444); }},
        {"a_folder_where_the_new_file_goes", "74,76,75,50,89", 3,
         "velbrook.ini.new is a folder, where --set-keys keeps a file of that name: remove or rename that folder", "",
         [](const std::string& ini) { fs::create_directory(ini + ".new"); }},
        {"a_folder_where_the_backup_goes", "74,76,75,50,89", 3, "velbrook.ini.bak is a folder", "",
         [](const std::string& ini) { fs::create_directory(ini + ".bak"); }},
        {"a_read_only_backup", "74,76,75,50,89", 3,
         "velbrook.ini.bak is read-only, and --set-keys must replace it: delete it", "",
         [](const std::string& ini) {
             WriteTestFile(ini + ".bak", "; the user's last backup\r\n");
             chmod((ini + ".bak").c_str(), 0444);
         }},
    };
    for (const Case& c : cases) {
        const GameFolders f = MakeGameFolders(std::string("set-keys-alone-") + c.name, "complete");
        const std::string ini = f.plugins + "/velbrook.ini";
        const std::string before = "; mine\r\n[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";
        WriteTestFile(ini, before);
        if (c.place)
            c.place(ini);
        const std::set<std::string> files = FilesIn(f.plugins);
        const std::string backup = fs::is_regular_file(ini + ".bak") ? ReadTestFile(ini + ".bak") : "";

        const RunResult run = SetKeys(f, c.keys, c.hold.empty() ? "" : f.plugins + "/" + c.hold);
        EXPECT_EQ(run.exitCode, c.status) << c.name << "\n" << run.out;
        EXPECT_NE(Flattened(run.out).find(c.says), std::string::npos) << c.name << "\n" << run.out;
        if (c.status == 3) {
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.name << ": one line\n" << run.out;
            EXPECT_EQ(run.out.find("Turn right"), std::string::npos) << c.name << ": before any question\n" << run.out;
        }
        EXPECT_EQ(ReadTestFile(ini), before) << c.name;
        EXPECT_EQ(FilesIn(f.plugins), files) << c.name;
        if (fs::is_regular_file(ini + ".bak")) {
            EXPECT_EQ(ReadTestFile(ini + ".bak"), backup) << c.name << ": the old backup is kept";
        }
        chmod(ini.c_str(), 0644);
        chmod((ini + ".bak").c_str(), 0644);
    }
}

// The file set is the one the plugin reads: given the game's folder, or a velbrook.ini not made yet.
TEST(SetKeys, SetsTheFileThePluginReads)
{
    struct Case {
        const char* name;
        std::function<std::string(const GameFolders& f)> target;  // the Windows path given
        bool settingsBefore;
    };
    const Case cases[] = {
        {"the_game_folder", [](const GameFolders& f) { return WindowsPath(f.game); }, true},
        {"a_settings_file_not_made_yet", [](const GameFolders& f) { return WindowsPath(f.plugins + "/velbrook.ini"); },
         false},
    };
    for (const Case& c : cases) {
        const GameFolders f = MakeGameFolders(std::string("set-keys-target-") + c.name, "complete");
        const std::string ini = f.plugins + "/velbrook.ini";
        if (c.settingsBefore)
            WriteTestFile(ini, Good);
        const std::string decoy = ReadTestFile(f.game + "/velbrook.ini");

        const RunResult run = SetKeysOn(f, c.target(f), "74,76,75,51,89");
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.out;
        const std::string flat = Flattened(run.out);
        EXPECT_LT(flat.find("Sets the keys in " + WindowsPath(ini) + ", beside velbrook.asi"), flat.find("Turn right"))
            << c.name << ": said before the questions\n"
            << run.out;
        EXPECT_EQ(ReadTestFile(f.game + "/velbrook.ini"), decoy) << c.name << ": the game folder's file is no plugin's";
        const PluginSeen seen = RunPlugin(f, f.plugins, "velbrook.asi");
        EXPECT_EQ(seen.polled, (std::vector<int>{74, 76, 75})) << c.name << "\n" << run.out;
        EXPECT_EQ(seen.firstTurn, "rotate z 300") << c.name;
    }
}

// Enter at every prompt, then Y: the keys are as they were, and the file, its backup and the folder too.
TEST(SetKeys, NothingChangedIsNothingWritten)
{
    const GameFolders f = MakeGameFolders("set-keys-unchanged", "complete");
    const std::string ini = f.plugins + "/velbrook.ini";
    const std::string before = "[main]\r\nright=68 ; D\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";
    WriteTestFile(ini, before);
    WriteTestFile(ini + ".bak", "; the user's last backup\r\n");
    const std::set<std::string> files = FilesIn(f.plugins);

    const RunResult run = SetKeys(f, "13,13,13,13,89");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("The keys are as they were; nothing was written."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("restarted"), std::string::npos) << run.out;
    EXPECT_EQ(ReadTestFile(ini), before);
    EXPECT_EQ(ReadTestFile(ini + ".bak"), "; the user's last backup\r\n");
    EXPECT_EQ(FilesIn(f.plugins), files);
    EXPECT_EQ(RunPlugin(f, f.plugins, "velbrook.asi").polled, (std::vector<int>{68, 65, 77}));
}

// A hard link (as some mod managers place a mod's files) stays one: the file is written in place, so the
// other name sees the new keys too, and the plugin reads them through either. Its backup is a copy of it as
// it was, in place of an older one.
TEST(SetKeys, AHardLinkStaysALink)
{
    const GameFolders f = MakeGameFolders("set-keys-hard-link", "complete");
    const std::string ini = f.plugins + "/velbrook.ini", mod = f.root + "/mods/velbrook/velbrook.ini";
    fs::create_directories(fs::path(mod).parent_path());
    const std::string before = "[main]\r\nright=68\r\nleft=65 ; A\r\nmoveto=77\r\nsensitivity=2\r\n";
    WriteTestFile(mod, before);
    fs::create_hard_link(mod, ini);
    WriteTestFile(ini + ".bak", "; the user's last backup\r\n");

    const RunResult run = SetKeys(f, "74,76,75,50,89");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(fs::hard_link_count(ini), 2u) << "still a link";
    EXPECT_EQ(ReadTestFile(mod), "[main]\r\nright=74\r\nleft=76 ; A\r\nmoveto=75\r\nsensitivity=2\r\n");
    EXPECT_EQ(ReadTestFile(ini + ".bak"), before);
    EXPECT_EQ(RunPlugin(f, f.plugins, "velbrook.asi").polled, (std::vector<int>{74, 76, 75}));
    PlacePlugin(fs::path(mod).parent_path().string());
    EXPECT_EQ(RunPlugin(f, fs::path(mod).parent_path().string(), "velbrook.asi").polled, (std::vector<int>{74, 76, 75}))
        << "through the other name";
}

// A hard link's writes cut short (a full disk, here a file-size limit of 1,024 bytes on the checker): where
// the new text does not fit, the old bytes are put back and the backup is a whole copy of the old file;
// where the old file's copy does not fit, nothing is written and the user's older backup stays. The link
// stays one, and no temporary file is left.
TEST(SetKeys, AHardLinkWriteCutShortIsPutBack)
{
    struct Case {
        const char* name;
        size_t size;  // of the old file; right=1 becomes right=74, one byte more
        std::string says;
        bool backupIsTheOldFile;
    };
    const Case cases[] = {
        {"the new text", 1024, "; the old text is back", true},
        {"the backup", 1100, "; nothing was written", false},
    };
    for (const Case& c : cases) {
        const GameFolders f =
            MakeGameFolders(std::string("set-keys-cut-short-") + (c.backupIsTheOldFile ? "write" : "copy"), "complete");
        const std::string ini = f.plugins + "/velbrook.ini", mod = f.root + "/mods/velbrook/velbrook.ini";
        fs::create_directories(fs::path(mod).parent_path());
        std::string before = "[main]\r\nright=1\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n; ";
        before += std::string(c.size - before.size() - 2, 'x') + "\r\n";
        WriteTestFile(mod, before);
        fs::create_hard_link(mod, ini);
        const std::string older = "; the user's last backup\r\n";
        WriteTestFile(ini + ".bak", older);

        // The prefix's Wine server is started first, without the limit, so that none is started under it (one
        // that runs already makes this one end at once).
        const std::string prefix = PrefixFor(f, "velbrook-check.exe");
        const std::string server = "WINEPREFIX='" + prefix + "' " + VELBROOK_WINE + "server -p10 2>/dev/null";
        [[maybe_unused]] const int started = std::system(server.c_str());
        const std::string out = f.root + "/cut-short.txt";
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(f.working.c_str()) != 0)
                _exit(126);
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails, as on a full disk, and kills nothing
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            if (freopen(out.c_str(), "w", stdout) == nullptr)
                _exit(126);
            ExecWine(f,
                     {"timeout", "-k", "5", "120", VELBROOK_WINE,
                      WindowsPath(std::string(VELBROOK_WINDOWS_BUILD) + "/standin/console_keys.exe"), "--press",
                      "74,13,13,13,89", WindowsPath(Checker), "--set-keys", WindowsPath(f.plugins)},
                     false, prefix);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::string said = ReadTestFile(out);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3) << c.name << "\n" << said;
        EXPECT_NE(Flattened(said).find(c.says), std::string::npos) << c.name << "\n" << said;
        EXPECT_EQ(ReadTestFile(mod), before) << c.name << ": the old bytes";
        EXPECT_EQ(fs::hard_link_count(ini), 2u) << c.name << ": still a link";
        EXPECT_EQ(ReadTestFile(ini + ".bak"), c.backupIsTheOldFile ? before : older) << c.name;
        EXPECT_FALSE(fs::exists(ini + ".new")) << c.name << ": no temporary file left behind";
    }
}

// Where the file written reads back otherwise than chosen (a stand-in checker reads one setting as one more
// than the file holds), the old file is put back as it was: a file that was not there is removed, a hard link
// is written back in place and stays a link, an ordinary file gets its old bytes back; the backup, where
// there is one, is the old file, and the plugin then polls the old keys.
TEST(SetKeys, AFileThatReadsBackOtherwiseIsPutBack)
{
    struct Case {
        const char* name;
        const char* differs;  // the setting read back otherwise
        bool fileBefore;
        bool linked;  // the settings file one of two hard links
        std::string says;
        std::vector<int> polled;
        std::string turn;
    };
    const Case cases[] = {
        {"a_new_file", "right", false, false, "(right is 75, not 74): the old file is back in place", {0, 0, 0}, ""},
        {"a_hard_link",
         "moveto",
         true,
         true,
         "(moveto is 76, not 75): the old file is back in place",
         {68, 65, 77},
         "rotate z 200"},
        {"an_ordinary_file",
         "sensitivity",
         true,
         false,
         "(sensitivity is 4, not 3): the old file is back in place",
         {68, 65, 77},
         "rotate z 200"},
    };
    const std::string differs = std::string(VELBROOK_WINDOWS_BUILD) + "/standin/read_back_differs.exe";
    for (const Case& c : cases) {
        GameFolders f = MakeGameFolders(std::string("set-keys-read-back-") + c.name, "complete");
        f.environment = {{"VELBROOK_READ_BACK_DIFFERS", c.differs}};
        const std::string ini = f.plugins + "/velbrook.ini", mod = f.root + "/mods/velbrook/velbrook.ini";
        const std::string before = "; mine\r\n[main]\r\nright=68\r\nleft=65 ; A\r\nmoveto=77\r\nsensitivity=2\r\n";
        if (c.linked) {
            fs::create_directories(fs::path(mod).parent_path());
            WriteTestFile(mod, before);
            fs::create_hard_link(mod, ini);
        } else if (c.fileBefore) {
            WriteTestFile(ini, before);
        }

        const RunResult run = SetKeysOn(f, WindowsPath(f.plugins), "74,76,75,51,89", "", differs);
        EXPECT_EQ(run.exitCode, 3) << c.name << "\n" << run.out;
        EXPECT_NE(Flattened(run.out).find(c.says), std::string::npos) << c.name << "\n" << run.out;
        if (c.fileBefore) {
            EXPECT_EQ(ReadTestFile(ini), before) << c.name << ": the old bytes";
        } else {
            EXPECT_FALSE(fs::exists(ini)) << c.name << ": no file, as before";
            EXPECT_FALSE(fs::exists(ini + ".bak")) << c.name << ": nothing to keep";
        }
        if (c.linked) {
            EXPECT_EQ(fs::hard_link_count(ini), 2u) << c.name << ": still a link";
            EXPECT_EQ(ReadTestFile(mod), before) << c.name << ": through the other name";
        }
        if (fs::exists(ini + ".bak")) {
            EXPECT_EQ(ReadTestFile(ini + ".bak"), before) << c.name << ": the backup is the old file";
        }
        EXPECT_FALSE(fs::exists(ini + ".new")) << c.name << ": no temporary file left behind";
        const PluginSeen seen = RunPlugin(f, f.plugins, "velbrook.asi");
        EXPECT_EQ(seen.polled, c.polled) << c.name << "\n" << run.out;
        EXPECT_EQ(seen.firstTurn, c.turn) << c.name;
    }
}

// Under Program Files, a copy in the user's VirtualStore is what a game without administrator rights
// reads: the report names both, and --set-keys sets that copy. (Wine keeps no VirtualStore of its own: the
// copy is laid out where Windows keeps it.)
TEST(SetKeys, TheVirtualStoreCopyIsNamedAndSet)
{
    const GameFolders f = MakeGameFolders("set-keys-virtual-store", "");
    const std::string driveC = std::string(VELBROOK_CHECKER_PREFIX) + "/drive_c";
    std::string user;
    for (const auto& entry : fs::directory_iterator(driveC + "/users"))
        if (entry.is_directory() && entry.path().filename() != "Public")
            user = entry.path().string();
    ASSERT_FALSE(user.empty()) << "no user folder in " << driveC;
    const std::string name = "velbrook-vs-" + std::to_string(getpid());
    const std::string game = driveC + "/Program Files/" + name;
    const std::string store = user + "/AppData/Local/VirtualStore/Program Files/" + name;
    RemoveWhenTestEnds(game);
    RemoveWhenTestEnds(store);
    PlacePlugin(game + "/plugins");
    fs::copy_file(f.game + "/launcher.exe", game + "/game.exe");
    WriteTestFile(game + "/plugins/velbrook.ini", Good);
    const std::string copy = "[main]\r\nright=74\r\nleft=76\r\nmoveto=75\r\nsensitivity=3\r\n";
    fs::create_directories(store + "/plugins");
    WriteTestFile(store + "/plugins/velbrook.ini", copy);
    const std::string folder = "C:\\Program Files\\" + name + "\\plugins";

    // With no file of the folder's own, the copy is still the one such a game reads, and named.
    fs::remove(game + "/plugins/velbrook.ini");
    const RunResult alone = RunProgram(f, Checker, {folder, "--no-pause"});
    EXPECT_NE(Flattened(alone.out).find("itself is not there, so a game run as administrator uses 0 for every setting"),
              std::string::npos)
        << alone.out;
    EXPECT_NE(Flattened(alone.out).find("right 74 74 J"), std::string::npos) << alone.out;
    WriteTestFile(game + "/plugins/velbrook.ini", Good);

    // A dead key in the copy is a dead key in the game that reads it, whatever the folder's own file says.
    WriteTestFile(store + "/plugins/velbrook.ini", "[main]\r\nright=0\r\nleft=76\r\nmoveto=75\r\nsensitivity=3\r\n");
    const RunResult dead = RunProgram(f, Checker, {folder, "--no-pause"});
    EXPECT_EQ(dead.exitCode, 2) << dead.out;
    EXPECT_NE(Flattened(dead.out).find("right 0 0 no key sends code 0"), std::string::npos) << dead.out;
    EXPECT_NE(Flattened(dead.out).find("(right=68, left=65, moveto=77, sensitivity=2), to a game run"),
              std::string::npos)
        << dead.out;

    // So is a copy with no [main]: its own findings are the report's, beside the warning that names it.
    WriteTestFile(store + "/plugins/velbrook.ini", "[mian]\r\nright=74\r\nleft=76\r\nmoveto=75\r\nsensitivity=3\r\n");
    int status = -1;
    EXPECT_EQ(CheckedIds(f, {folder}, status),
              (std::vector<std::string>{"file.no-main", "file.virtual-store", "engine.not-near"}));
    EXPECT_EQ(status, 2);
    WriteTestFile(store + "/plugins/velbrook.ini", copy);

    const RunResult report = RunProgram(f, Checker, {folder, "--no-pause"});
    EXPECT_EQ(report.exitCode, 1) << report.out;
    const std::string flat = Flattened(report.out);
    for (const std::string& part :
         {"VirtualStore\\Program Files\\" + name + "\\plugins\\velbrook.ini",
          std::string("(right=74, left=76, moveto=75, sensitivity=3), and gives that copy, not"),
          folder + "\\velbrook.ini",
          std::string("(right=68, left=65, moveto=77, sensitivity=2), to a game run without "
                      "administrator rights")})
        EXPECT_NE(flat.find(part), std::string::npos) << part << "\n" << report.out;
    EXPECT_EQ(report.out.find("will do what the file says"), std::string::npos) << report.out;

    const RunResult run = SetKeysOn(f, folder, "70,71,72,50,89");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(Flattened(run.out).find("the keys are set in this copy, the one such a game reads."), std::string::npos)
        << run.out;
    EXPECT_NE(Flattened(run.out).find("Written to "), std::string::npos) << run.out;
    EXPECT_NE(Flattened(run.out).find("VirtualStore\\Program Files\\" + name + "\\plugins\\velbrook.ini."),
              std::string::npos)
        << run.out;
    EXPECT_EQ(ReadTestFile(store + "/plugins/velbrook.ini"),
              "[main]\r\nright=70\r\nleft=71\r\nmoveto=72\r\nsensitivity=2\r\n");
    EXPECT_EQ(ReadTestFile(store + "/plugins/velbrook.ini.bak"), copy);
    EXPECT_EQ(ReadTestFile(game + "/plugins/velbrook.ini"), Good) << "the file a game with administrator rights reads";
}

// 64-bit Windows names its own Program Files by %ProgramW6432% to a 32-bit program (the test prefix is 32-bit
// and has none: the row sets it): a game there is virtualized too, and its VirtualStore copy is judged.
TEST(SetKeys, TheVirtualStoreCopyUnderTheSixtyFourBitProgramFiles)
{
    GameFolders f = MakeGameFolders("set-keys-virtual-store-64", "");
    const std::string driveC = std::string(VELBROOK_CHECKER_PREFIX) + "/drive_c";
    std::string user;
    for (const auto& entry : fs::directory_iterator(driveC + "/users"))
        if (entry.is_directory() && entry.path().filename() != "Public")
            user = entry.path().string();
    ASSERT_FALSE(user.empty()) << "no user folder in " << driveC;
    const std::string name = "velbrook-vs64-" + std::to_string(getpid());
    const std::string root = driveC + "/" + name, game = root + "/Game";
    const std::string store = user + "/AppData/Local/VirtualStore/" + name + "/Game";
    RemoveWhenTestEnds(root);
    RemoveWhenTestEnds(user + "/AppData/Local/VirtualStore/" + name);
    PlacePlugin(game + "/plugins");
    WriteTestFile(game + "/plugins/velbrook.ini", Good);
    fs::create_directories(store + "/plugins");
    WriteTestFile(store + "/plugins/velbrook.ini", "[main]\r\nright=0\r\nleft=76\r\nmoveto=75\r\nsensitivity=3\r\n");
    f.environment = {{"ProgramW6432", "C:\\" + name}};
    const RunResult run = RunProgram(f, Checker, {"C:\\" + name + "\\Game\\plugins", "--no-pause"});
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(Flattened(run.out).find("Checks the copy of velbrook.ini in"), std::string::npos) << run.out;
    EXPECT_NE(Flattened(run.out).find("right 0 0 no key sends code 0"), std::string::npos) << run.out;
}

// Without a console it cannot read a key: one line, status 3, nothing written.
TEST(SetKeys, NeedsAConsole)
{
    const GameFolders f = MakeGameFolders("set-keys-no-console", "complete");
    WriteTestFile(f.plugins + "/velbrook.ini", Good);
    const RunResult run = RunProgram(f, Checker, {"--set-keys", WindowsPath(f.plugins)});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("--set-keys needs a console window"), std::string::npos) << run.err;
    EXPECT_EQ(ReadTestFile(f.plugins + "/velbrook.ini"), Good);
}

}  // namespace
