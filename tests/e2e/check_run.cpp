// What the checker's Wine tests share (see check_run.h).
#include "check_run.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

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
#include "velbrook_config.h"

namespace fs = std::filesystem;

const char* const Settings[4] = {"right", "left", "moveto", "sensitivity"};

RunResult Check(const GameFolders& folders, std::vector<std::string> args)
{
    args.push_back("--no-pause");
    return RunProgram(folders, Checker, args);
}

// The "plugin uses" column of the checker's report, by setting.
std::map<std::string, int> CheckerUses(const std::string& report)
{
    std::map<std::string, int> uses;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        // The columns are console cells: a value with letters outside ASCII takes more bytes than cells.
        size_t at = 0;
        while (at < line.size() && CellWidth(line.substr(0, at)) < 30)
            ++at;
        if (CellWidth(line) < 35 || CellWidth(line.substr(0, at)) != 30)
            continue;
        const std::string key = line.substr(5, line.find(' ', 5) - 5);
        for (const char* s : Settings)
            if (key == s && line.find_first_not_of(' ', at) < at + 4)
                uses[key] = std::stoi(line.substr(at, 4));
    }
    return uses;
}

// The settings a report's fixes write, as printed: "Fix: write right=74", "Fix: add left=76 (L) ...",
// "Fix: rename rigth to right, keeping its value: right=74", each once.
std::vector<std::pair<std::string, int>> PrintedFixes(const std::string& report, const std::string& label)
{
    std::vector<std::pair<std::string, int>> fixes;
    const std::string text = Flattened(report);
    const std::regex fix(label + " [^.]*?\\b(right|left|moveto|sensitivity)=([0-9]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), fix), end; it != end; ++it) {
        const std::string key = (*it)[1];
        const std::pair<std::string, int> written{key, std::stoi((*it)[2])};
        if (std::find(fixes.begin(), fixes.end(), written) == fixes.end())
            fixes.push_back(written);
    }
    return fixes;
}

// A settings text with key=value in the first section that the reader takes as [main] (the name up to
// the last ']', blanks aside), in place of the key's first line there or right after the [main] line.
std::string WithSetting(const std::string& text, const std::string& key, int value)
{
    const auto folded = [](std::string t) {
        t.erase(0, t.find_first_not_of(" \t\r"));
        t.erase(t.find_last_not_of(" \t\r") + 1);
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
        return t;
    };
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::string setting = key + "=" + std::to_string(value) + "\r";
    int main = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string t = folded(lines[i]);
        const bool section = !t.empty() && t[0] == '[' && t.find(']') != std::string::npos;
        if (section && main >= 0)
            break;
        if (section && folded(t.substr(1, t.rfind(']') - 1)) == "main") {
            main = static_cast<int>(i);
        } else if (main >= 0 && folded(t.substr(0, t.find('='))) == key) {
            lines[i] = setting;
            main = -2;
            break;
        }
    }
    // With no [main] the reader takes, a user edits the key's line where it is, as the fix names it.
    for (size_t i = 0; main == -1 && i < lines.size(); ++i)
        if (folded(lines[i].substr(0, lines[i].find('='))) == key) {
            lines[i] = setting;
            main = -2;
        }
    if (main == -1)
        lines.insert(lines.begin(), "[main]\r");
    if (main != -2)
        lines.insert(lines.begin() + (main == -1 ? 1 : main + 1), setting);
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// The codes that some key sends, as the checker's --codes lists them.
const std::set<int>& KeyCodes(const GameFolders& folders)
{
    static const std::set<int> codes = [&] {
        std::set<int> found;
        std::istringstream lines(RunProgram(folders, Checker, {"--codes"}).out);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 7 && std::isdigit(static_cast<unsigned char>(line[4])) && line.compare(5, 2, "  ") == 0)
                found.insert(std::stoi(line.substr(0, 5)));  // "   74  J"
        return found;
    }();
    return codes;
}

// Runs Wine in a pseudo-terminal, as from a Unix terminal: Wine then gives the program a console on it.
// With `pressEnter`, Enter is typed once the prompt shows, and again until the program ends (Wine turns
// the terminal's line mode off only when the program starts to read). Killed at the deadline, always.
// `typing`: each text is typed once the screen shows its prompt, in turn, before any Enter.
TerminalRun RunInTerminal(const GameFolders& folders, const std::vector<std::string>& argv, bool pressEnter,
                          const std::vector<std::pair<std::string, std::string>>& typing)
{
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        if (chdir(folders.working.c_str()) != 0)
            _exit(126);
        ExecWine(folders, argv, false, PrefixFor(folders, "velbrook-check.exe"));
    }
    TerminalRun run{-1, ""};
    if (child < 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto nextEnter = std::chrono::steady_clock::now();
    size_t typed = 0, seen = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got > 0)
                run.screen.append(buffer, static_cast<size_t>(got));
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            close(terminal);
            return run;
        }
        if (typed < typing.size()) {
            const size_t at = run.screen.find(typing[typed].first, seen);
            if (at != std::string::npos) {
                const std::string& keys = typing[typed].second;
                if (write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
                    break;
                seen = at + typing[typed].first.size();
                ++typed;
            }
            continue;
        }
        if (pressEnter && run.screen.find("Press Enter", seen) != std::string::npos &&
            std::chrono::steady_clock::now() >= nextEnter) {
            if (write(terminal, "\r", 1) != 1)
                break;
            nextEnter = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        }
    }
    kill(-child, SIGKILL);  // the child leads a session of its own: its whole group goes
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(terminal);
    ExpectNoWineCrash(argv.back(), run.screen);
    return run;
}
