// Runs the stand-in game under Wine in a game-like folder, for the tests of the real plugin.
#pragma once

#include <string>
#include <vector>

#include "../relay_trace.h"

struct IniValue;
struct KeyChange;

// The checker as built, and settings that it finds clean. Inline, so that they are made before any table
// of another file that copies them (a plain extern one may still be empty then).
inline const std::string Checker = std::string(VELBROOK_WINDOWS_BUILD) + "/velbrook-check.exe";
inline const std::string Good = "[main]\r\nright=68\r\nleft=65\r\nmoveto=77\r\nsensitivity=2\r\n";

struct GameFolders {
    std::string root;                // everything of one test lives below this
    std::string game;                // the launcher and the engine
    std::string plugins;             // velbrook.asi and its settings
    std::string working;             // the working folder, with settings that must be ignored
    std::string locale = "C.UTF-8";  // Wine's ANSI code page follows it
    std::string prefix;              // the Wine prefix to run in; empty: the one for the program (see RunProgram)
    std::string display;             // an X display whose keyboard map Wine takes; empty: none
    std::vector<std::pair<std::string, std::string>> environment = {};  // more variables for the Windows side
};

struct RunResult {
    int exitCode;  // -1 when the run did not end by itself
    std::string out;
    std::string relay;  // the relay trace, when asked for
    std::string err;    // standard error, when no trace was asked for
    std::string raw;    // standard output byte for byte, its CRLF line ends kept
};

// A fresh layout for one test, removed when the test ends; engineVariant names a stand-in build, or is
// empty for no engine.
GameFolders MakeGameFolders(const std::string& test, const std::string& engineVariant);

void WriteTestFile(const std::string& path, const std::string& text);
// A file's bytes, or nothing where it cannot be read.
std::string ReadTestFile(const std::string& path);
// ASCII text as UTF-16 little-endian with its byte order mark, as Notepad saves "Unicode".
std::string Utf16(const std::string& ascii);
std::string SettingsText(const std::vector<IniValue>& values);

// Settings with "right" as given, the other keys on codes (37, 40) that none of the hostile values narrows to,
// and sensitivity 1.
std::string SettingsWithRight(const std::string& right);

// The Windows form of a path on this machine, through Wine's Z: drive.
std::string WindowsPath(const std::string& path);

// In a child process: sets Wine's environment for these folders and runs argv in `prefix`; never returns.
[[noreturn]] void ExecWine(const GameFolders& folders, std::vector<std::string> argv, bool relay,
                           const std::string& prefix);

// The Wine prefix a program runs in, unless the folders name one: the checker (and the console harness
// that runs it) in one where no plugin ever runs, so that its report of the running programs is the same
// whatever other tests run at the time; everything else in the plugin's prefix.
std::string PrefixFor(const GameFolders& folders, const std::string& program);

// Starts a program of the Windows build under Wine from the working folder, its input from stdinPath.
RunResult RunProgram(const GameFolders& folders, const std::string& program, const std::vector<std::string>& args,
                     bool relay = false, const std::string& stdinPath = "/dev/null");

// Fails the test where Wine's output says the program crashed (a page fault, an unhandled exception).
void ExpectNoWineCrash(const std::string& program, const std::string& output);

// The checker's --json document for these arguments, checked against docs/report.schema.json (a failure
// where it does not match), and the ids of its findings, in order; its exit status in `status`.
std::vector<std::string> CheckedIds(const GameFolders& folders, const std::vector<std::string>& args, int& status);

// Starts the launcher with these arguments from the working folder.
RunResult RunLauncher(const GameFolders& folders, const std::vector<std::string>& args, bool relay = false);

// Writes the key scenario to the working folder, then runs the plugin pluginName in pluginFolder (by
// default the plugins folder) until the stand-in engine ends the game after `waits` waits.
RunResult RunScenario(const GameFolders& folders, const std::vector<KeyChange>& keys, int waits,
                      const std::string& pluginFolder = "", const std::string& pluginName = "velbrook.asi");

// Creates a folder and copies the built plugin into it, under this name.
void PlacePlugin(const std::string& folder, const std::string& name = "velbrook.asi");

// Deterministic bytes of every value, NULs and line breaks included.
std::string Garbage(size_t size);

// A plugin folder below `base` whose plugin path, in its Windows form, is exactly `length` characters;
// empty when `base` is too long for that.
std::string FolderForPathLength(const std::string& base, size_t length, const std::string& pluginName);

// A fresh, short folder of its own under the temporary folder, removed when the test ends.
std::string ScratchRoot(const std::string& test);

// Starts an X server of its own with this keyboard map ("de", "fr"), stopped when the test ends; its display.
std::string StartKeyboard(const std::string& layout);

// Removes a folder made outside the temporary folder (in a Wine prefix, say) when the test ends.
void RemoveWhenTestEnds(const std::string& path);

// Text with every run of blanks and line breaks as one blank: the report wraps only between words, and
// never inside a path, so this is the same wherever its lines wrap.
std::string Flattened(const std::string& text);

// What the platform's own profile reader returns for a key of section "main", with default 0.
unsigned ReadSettingWithPlatform(const GameFolders& folders, const std::string& iniPath, const char* key);

// The engine's record in the loop tests' notation: "[text]" a command, "." a zero wait.
std::string EngineCalls(const std::string& out);

struct PluginSeen {
    std::vector<int> polled;  // the codes of the first pass's three key polls
    std::string firstTurn;    // the first turn command sent, or empty
    std::string calls;        // the engine calls of its first pass, as EngineCalls gives them
};

// Every key held while a game runs these copies of the real plugin (by path; the first is the one it is
// started with, the others loaded beside it, as an engine that loads every .asi file does): what each polls
// and sends in its first pass, the copies taking turns at each wait.
std::vector<PluginSeen> RunCopies(const GameFolders& folders, const std::vector<std::string>& plugins);

// One pass of the real plugin with every key held: it polls its three codes, and the right key's turn
// (if its sensitivity turns) is the first command it sends.
PluginSeen RunPlugin(const GameFolders& folders, const std::string& pluginFolder, const std::string& pluginName);
