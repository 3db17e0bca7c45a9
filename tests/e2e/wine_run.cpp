#include "wine_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "../loop_cases.h"

namespace fs = std::filesystem;

// Every scratch folder a test makes is removed when that test ends, passed or failed: the tests run in
// parallel, each in folders of its own, and leave nothing behind.
namespace {

std::vector<std::string> scratchFolders;
std::vector<pid_t> xServers;  // the keyboard tests' X servers

class RemoveScratchFolders : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const std::string& folder : scratchFolders)
            fs::remove_all(folder);
        scratchFolders.clear();
        for (pid_t server : xServers) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        xServers.clear();
    }
};

[[maybe_unused]] const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveScratchFolders);
    return true;
}();

std::string FreshFolder(const std::string& path)
{
    fs::remove_all(path);
    fs::create_directories(path);
    scratchFolders.push_back(path);
    return path;
}

}  // namespace

std::string StartKeyboard(const std::string& layout)
{
    // A display number no other server here holds; Xvfb refuses one that is taken, and the next is tried.
    for (int n = 100 + getpid() % 400, tries = 0; tries < 50; ++n, ++tries) {
        if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        const std::string display = ":" + std::to_string(n);
        const pid_t server = fork();
        if (server == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-noreset", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        bool exited = false;
        for (int wait = 0; wait < 100 && !fs::exists(socket) && !exited; ++wait) {
            exited = waitpid(server, nullptr, WNOHANG) == server;
            usleep(100 * 1000);
        }
        if (exited || !fs::exists(socket)) {
            if (!exited) {
                kill(server, SIGKILL);
                waitpid(server, nullptr, 0);
            }
            continue;
        }
        xServers.push_back(server);
        const std::string map = "setxkbmap -display " + display + " " + layout;
        if (std::system(map.c_str()) != 0)
            throw std::runtime_error("setxkbmap failed: " + map);
        return display;
    }
    throw std::runtime_error("no X server could be started (Xvfb)");
}

void RemoveWhenTestEnds(const std::string& path)
{
    scratchFolders.push_back(path);
}

// Under the temporary folder, never the build folder: what a report says and where it wraps must not
// change with where the project is checked out. A name of its own for each, so that tests running at the
// same time never share one.
std::string ScratchRoot(const std::string& test)
{
    std::string base = (fs::temp_directory_path() / "velbrook-XXXXXX").string();
    if (mkdtemp(base.data()) == nullptr)
        throw std::runtime_error("cannot make a folder under " + fs::temp_directory_path().string());
    scratchFolders.push_back(base);
    return FreshFolder(base + "/" + test);
}

std::string ReadTestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

void WriteTestFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string SettingsText(const std::vector<IniValue>& values)
{
    std::string text = "[main]\r\n";
    for (const IniValue& v : values)
        text += std::string(v.key) + "=" + std::to_string(v.value) + "\r\n";
    return text;
}

std::string SettingsWithRight(const std::string& right)
{
    return "[main]\r\nright=" + right + "\r\nleft=37\r\nmoveto=40\r\nsensitivity=1\r\n";
}

// The plugin must read neither of these: one in the working folder, one beside the game.
static const char DecoySettings[] = "[main]\r\nright=65\r\nleft=68\r\nmoveto=32\r\nsensitivity=3\r\n";

GameFolders MakeGameFolders(const std::string& test, const std::string& engineVariant)
{
    const std::string root = ScratchRoot(test);
    GameFolders f{root, root + "/game", root + "/game/plugins", root + "/elsewhere", "C.UTF-8", "", ""};
    for (const std::string& dir : {f.game, f.plugins, f.working})
        fs::create_directories(dir);

    const std::string build = VELBROOK_WINDOWS_BUILD;
    fs::copy_file(build + "/standin/launcher.exe", f.game + "/launcher.exe");
    if (!engineVariant.empty())
        fs::copy_file(build + "/standin/" + engineVariant + "/ScriptDragon.dll", f.game + "/ScriptDragon.dll");
    PlacePlugin(f.plugins);
    WriteTestFile(f.working + "/velbrook.ini", DecoySettings);
    WriteTestFile(f.game + "/velbrook.ini", DecoySettings);
    return f;
}

std::string WindowsPath(const std::string& path)
{
    std::string windows = "Z:" + fs::absolute(path).lexically_normal().string();
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}

std::string PrefixFor(const GameFolders& folders, const std::string& program)
{
    if (!folders.prefix.empty())
        return folders.prefix;
    const std::string name = fs::path(program).filename().string();
    return name == "velbrook-check.exe" || name == "console_keys.exe" ? VELBROOK_CHECKER_PREFIX : VELBROOK_WINEPREFIX;
}

void ExecWine(const GameFolders& folders, std::vector<std::string> argv, bool relay, const std::string& prefix)
{
    setenv("WINEPREFIX", prefix.c_str(), 1);
    setenv("WINEDEBUG", relay ? "+relay" : "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    // File names are UTF-8 here; Wine gives the Windows side the ANSI code page of the locale.
    setenv("LC_ALL", folders.locale.c_str(), 1);
    setenv("LOCPATH", VELBROOK_E2E_LOCALES, 1);
    // No window may open and wait for a click: neither X nor Wayland, but the keyboard tests' own X server.
    if (folders.display.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", folders.display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    for (const auto& [name, value] : folders.environment)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> cargs;
    for (std::string& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);
    execvp(cargs[0], cargs.data());
    _exit(127);
}

RunResult RunProgram(const GameFolders& folders, const std::string& program, const std::vector<std::string>& args,
                     bool relay, const std::string& stdinPath)
{
    const std::string outPath = folders.root + "/stdout.txt";
    const std::string errPath = folders.root + "/stderr.txt";

    std::vector<std::string> argv{"timeout", "-k", "5", "120", VELBROOK_WINE, WindowsPath(program)};
    argv.insert(argv.end(), args.begin(), args.end());

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folders.working.c_str()) != 0)
            _exit(126);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Read-write, so that a pipe given as input opens at once and never reaches its end.
        const int in = open(stdinPath.c_str(), O_RDWR);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        ExecWine(folders, argv, relay, PrefixFor(folders, program));
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The Windows side writes text-mode lines.
    const std::string raw = ReadTestFile(outPath);
    std::string out = raw;
    std::erase(out, '\r');
    // timeout(1) reports a run it had to stop as 124 or 137.
    std::string err = ReadTestFile(errPath);
    if (!relay)
        std::erase(err, '\r');
    ExpectNoWineCrash(program, out + err);
    return {code == 124 || code == 137 ? -1 : code, out, relay ? err : std::string(), relay ? std::string() : err, raw};
}

std::vector<std::string> CheckedIds(const GameFolders& folders, const std::vector<std::string>& args, int& status)
{
    std::vector<std::string> withJson = args;
    withJson.push_back("--json");
    const RunResult run = RunProgram(folders, Checker, withJson);
    status = run.exitCode;
    const std::string document = folders.root + "/report.json";
    WriteTestFile(document, run.out);
    const std::string validate = "/usr/bin/python3 '" + std::string(VELBROOK_SOURCE_DIR) + "/tests/check_json.py' '" +
        VELBROOK_SOURCE_DIR + "/docs/report.schema.json' '" + document + "' 2>&1";
    std::string said;
    if (FILE* pipe = popen(validate.c_str(), "r")) {
        char buffer[512];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            said.append(buffer, got);
        EXPECT_EQ(pclose(pipe), 0) << "the --json document does not match the schema:\n" << said << run.out;
    }
    // The ids, in order, as the document lists them: "id": "..." is only a finding's key.
    std::vector<std::string> ids;
    for (size_t at = run.out.find("\"id\": \""); at != std::string::npos; at = run.out.find("\"id\": \"", at + 1)) {
        const size_t start = at + 7;
        ids.push_back(run.out.substr(start, run.out.find('"', start) - start));
    }
    return ids;
}

void ExpectNoWineCrash(const std::string& program, const std::string& output)
{
    // Wine says so whatever WINEDEBUG asks, and a program may still end with its own status after it.
    for (const char* crash : {"Unhandled page fault", "Unhandled exception", "starting debugger"})
        EXPECT_EQ(output.find(crash), std::string::npos) << program << " crashed under Wine:\n" << output;
}

RunResult RunLauncher(const GameFolders& folders, const std::vector<std::string>& args, bool relay)
{
    return RunProgram(folders, folders.game + "/launcher.exe", args, relay);
}

RunResult RunScenario(const GameFolders& folders, const std::vector<KeyChange>& keys, int waits,
                      const std::string& pluginFolder, const std::string& pluginName)
{
    std::string scenario = "waits " + std::to_string(waits) + "\n";
    for (const KeyChange& k : keys)
        scenario +=
            "key " + std::to_string(k.atWait) + " " + std::to_string(k.key) + " " + std::to_string(k.state) + "\n";
    WriteTestFile(folders.working + "/scenario.txt", scenario);
    const std::string plugin = (pluginFolder.empty() ? folders.plugins : pluginFolder) + "/" + pluginName;
    return RunLauncher(folders, {WindowsPath(plugin), WindowsPath(folders.working + "/scenario.txt")});
}

void PlacePlugin(const std::string& folder, const std::string& name)
{
    fs::create_directories(folder);
    fs::copy_file(std::string(VELBROOK_WINDOWS_BUILD) + "/velbrook.asi", folder + "/" + name,
                  fs::copy_options::overwrite_existing);
}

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

// A plugin folder below `base` whose plugin path, in its Windows form, is exactly `length` characters.
std::string FolderForPathLength(const std::string& base, size_t length, const std::string& pluginName)
{
    const size_t fixed = WindowsPath(base).size() + 1 + pluginName.size();
    if (fixed + 2 > length)
        return "";
    std::string folder = base;
    size_t left = length - fixed;  // each folder adds a separator and a name of one character or more
    while (left > 0) {
        size_t name = std::min<size_t>(left - 1, 200);
        if (left - (name + 1) == 1)  // a single character left over would make no folder
            --name;
        folder += "/" + std::string(name, 'p');
        left -= name + 1;
    }
    return folder;
}

std::string Flattened(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (!blank)
            out += c;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    return out;
}

unsigned ReadSettingWithPlatform(const GameFolders& folders, const std::string& iniPath, const char* key)
{
    const RunResult run = RunProgram(folders, std::string(VELBROOK_WINDOWS_BUILD) + "/standin/readsetting.exe",
                                     {WindowsPath(iniPath), "main", key, "0"}, false);
    return static_cast<unsigned>(std::stoul(run.out));
}

std::string EngineCalls(const std::string& out)
{
    std::istringstream lines(out);
    std::string line, calls;
    const std::string command = "ExecuteConsoleCommand \"";
    while (std::getline(lines, line)) {
        if (line.rfind(command, 0) == 0) {
            const size_t close = line.rfind("\" ");
            const std::string flags = line.substr(close + 2);
            calls.append("[").append(line, command.size(), close - command.size());
            if (flags != "0")
                calls.append(" flags=").append(flags);
            calls.append("]");
        } else if (line == "WaitMs 0") {
            calls += ".";
        } else if (line.rfind("WaitMs ", 0) == 0) {
            calls.append("(wait ").append(line, 7).append(")");
        }
    }
    return calls;
}

// Every key held while the game runs these copies of the real plugin: each polls its three codes, and sends its
// commands, in a pass of its own.
std::vector<PluginSeen> RunCopies(const GameFolders& folders, const std::vector<std::string>& plugins)
{
    std::string scenario = "waits 4\n";
    for (int code = 0; code < 256; ++code)
        scenario += "key 0 " + std::to_string(code) + " " + std::to_string(Down) + "\n";
    WriteTestFile(folders.working + "/all-keys.txt", scenario);
    std::vector<std::string> args{WindowsPath(plugins[0]), WindowsPath(folders.working + "/all-keys.txt")};
    for (size_t i = 1; i < plugins.size(); ++i)
        args.insert(args.end(), {"--also", WindowsPath(plugins[i])});
    // A game that did not get as far as its first pass (Wine busy starting beside many other tests, now and
    // then) is started again, twice at most: a pass that polls nothing is no verdict on the plugin.
    RunResult run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = RunLauncher(folders, args, true);
        if (run.exitCode == 0 && TraceLines(run.relay, "Call user32.GetKeyState(").size() >= 3 * plugins.size())
            break;
    }

    // The launcher says where each copy lies; a poll is the copy's that holds its return address.
    std::vector<unsigned long> bases;
    std::vector<std::string> outs(plugins.size());
    std::istringstream lines(run.out);
    size_t running = 0;
    for (std::string line; std::getline(lines, line);) {
        unsigned copy = 0;
        unsigned long base = 0;
        if (std::sscanf(line.c_str(), "copy %u at %lx", &copy, &base) == 2)
            bases.push_back(base);
        else if (std::sscanf(line.c_str(), "to copy %u", &copy) == 1 && copy >= 1 && copy <= plugins.size())
            running = copy - 1;
        else
            outs[running] += line + "\n";
    }
    std::vector<PluginSeen> seen(plugins.size());
    for (const std::string& line : TraceLines(run.relay, "Call user32.GetKeyState(")) {
        const size_t ret = line.find("ret=");
        const unsigned long at = ret == std::string::npos ? 0 : std::stoul(line.substr(ret + 4), nullptr, 16);
        size_t copy = plugins.size();
        for (size_t i = 0; i < bases.size() && i < plugins.size(); ++i)
            if (bases[i] <= at && (copy == plugins.size() || bases[i] > bases[copy]))
                copy = i;
        if (copy < plugins.size() && seen[copy].polled.size() < 3)
            seen[copy].polled.push_back(std::stoi(line.substr(line.find('(') + 1, 8), nullptr, 16));
    }
    for (size_t i = 0; i < plugins.size(); ++i) {
        seen[i].calls = EngineCalls(outs[i]);
        if (seen[i].calls.rfind("[rotate z ", 0) == 0)
            seen[i].firstTurn = seen[i].calls.substr(1, seen[i].calls.find(']') - 1);
    }
    return seen;
}

PluginSeen RunPlugin(const GameFolders& folders, const std::string& pluginFolder, const std::string& pluginName)
{
    return RunCopies(folders, {pluginFolder + "/" + pluginName})[0];
}
