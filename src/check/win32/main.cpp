// velbrook-check: tells what velbrook.asi will do with the settings in a folder, without running the game.
// It reads through the plugin's own settings code and never loads the plugin, which would bind the engine.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "check/command_line.h"
#include "check/facts/paths.h"
#include "check/judge/report.h"
#include "check/pause.h"
#include "check/print/codes_table.h"
#include "check/print/key_echo.h"
#include "check/print/report_json.h"
#include "check/print/report_text.h"
#include "check/print/set_keys.h"
#include "check/print/wrap.h"
#include "check/win32/console.h"
#include "check/win32/facts.h"
#include "check/win32/files.h"
#include "check/win32/keyboard.h"
#include "check/win32/running.h"
#include "check/win32/set_keys.h"
#include "check/words/languages.h"
#include "check/words/say.h"
#include "check/words/text.h"
#include "platform/win32.h"
#include "settings/settings.h"
#include "velbrook_config.h"

namespace {

std::string Title()
{
    return Say("velbrook-check {version} - what velbrook.asi will do with the settings in a folder",
               {{"version", VELBROOK_VERSION}});
}

// An option and what it does, the words wrapped under one another.
std::string OptionLine(const char* option, const std::string& text)
{
    const std::string lead = std::string("  ") + option;
    return Wrap(lead + std::string(lead.size() < 14 ? 14 - lead.size() : 1, ' '), text, 14);
}

std::string Usage()
{
    const std::string languages = LanguageList();
    // The forms are file syntax, the same in every language; the words around them are the user's.
    const std::string lead = Say("usage:") + " ";
    const std::string pad(CellWidth(lead), ' ');
    return lead + "velbrook-check [FOLDER | PATH\\velbrook.asi | PATH\\velbrook.ini]\n" + pad +
        "               [--no-pause | --json] [--lang CODE]\n" + pad +
        "velbrook-check --set-keys [FOLDER | PATH...]\n" + pad + "velbrook-check --keys [FOLDER | PATH...]\n" + pad +
        "velbrook-check --codes | --help | --version\n\n" +
        Wrap("",
             Say("Tells what velbrook.asi will do with the velbrook.ini beside it, and why. With no folder it "
                 "checks the folder it is in, so it can be copied into the plugin folder and double-clicked. Put "
                 "a path with blanks in quotes. It never starts the game, and writes no file but velbrook.ini (and "
                 "the old one as velbrook.ini.bak) with --set-keys."),
             0) +
        "\n" +
        OptionLine("--set-keys",
                   Say("set the keys by pressing them, and write them to velbrook.ini (it asks first, "
                       "and keeps the old file as velbrook.ini.bak)")) +
        OptionLine("--keys", Say("show the code of each key you press, and the setting it drives (Esc ends it)")) +
        OptionLine("--codes", Say("list the key codes and their keys")) +
        OptionLine("--no-pause", Say("never wait for Enter at the end")) +
        OptionLine("--json",
                   Say("write the check as one JSON document, for other tools (its keys and finding ids "
                       "stay the same across releases and languages)")) +
        OptionLine("--lang",
                   Say("speak this language, not Windows' display language: {languages}", {{"languages", languages}})) +
        Wrap("  ", Say("(each option may also be written with a /, as in /codes or /lang:de, in any case)"), 2) + "\n" +
        Wrap("", Say("Exit status: 0 all is well (notes at most), 1 warnings, 2 errors, 3 the check could not run."),
             0);
}

// What the command line asked for, and what the end of the run needs.
struct Session {
    bool noPause = false;
    bool offerSetKeys = false;  // the report has a dead or doubtful key
    std::wstring folder, pluginName;
};

void WaitForEnter()
{
    Print(STD_OUTPUT_HANDLE, "\n" + Say("Press Enter to close (--no-pause never waits)."));
    wchar_t buffer[64];
    DWORD read = 0;
    while (ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), buffer, 64, &read, nullptr) && read > 0)
        if (std::wmemchr(buffer, L'\n', read) != nullptr || std::wmemchr(buffer, L'\r', read) != nullptr)
            break;
}

// S or Enter: whether the user asked to set the keys.
bool AsksToSetKeys()
{
    Print(STD_OUTPUT_HANDLE, "\n" + Say("Press S to set the keys by pressing them, or Enter to close."));
    if (!BeginConsoleInput())
        return false;
    ConsoleInput input;
    bool asks = false;
    while (NextConsoleInput(input)) {
        if (input.kind != ConsoleInput::Kind::Key || !input.keyDown)
            continue;
        if (input.virtualKey == 'S' || input.virtualKey == 13 || input.virtualKey == 27) {
            asks = input.virtualKey == 'S';
            break;
        }
    }
    EndConsoleInput();
    Print(STD_OUTPUT_HANDLE, "\n");
    return asks;
}

// A double-clicked check waits before its window closes, and offers to set the keys where they need it.
int PauseIfOwnConsole(const Session& session, int status)
{
    const bool console = IsConsole(STD_INPUT_HANDLE) && IsConsole(STD_OUTPUT_HANDLE);
    if (!ShouldPause(OwnsItsConsole(), console, session.noPause))
        return status;
    if (session.offerSetKeys && AsksToSetKeys()) {
        status = RunSetKeys(session.folder, session.pluginName, Title());
        WaitForEnter();
        return status;
    }
    if (!session.offerSetKeys)
        WaitForEnter();
    return status;
}

// Only the console's own input: no hooks, no key-state calls.
int RunKeyEcho(const Report& report, const FolderFacts& facts, const std::wstring& folder)
{
    KeyEcho test;
    test.settings = report.rows;
    // The echo names a key whose record carries no character by the layout: asked here if the check did not.
    test.labels = facts.keyLabels.empty() ? KeyboardLabels() : facts.keyLabels;
    BeginConsoleInput();
    Print(STD_OUTPUT_HANDLE,
          Wrap("",
               Say("Compared with the settings in {path}.",
                   {{"path", WholePath(Utf8(Join(folder, Wide(SettingsFileName))))}}),
               0) +
              KeyEchoHeader());
    ConsoleInput input;
    while (!test.ended && NextConsoleInput(input)) {
        const std::string lines = KeyEchoLines(test, input);
        if (!lines.empty())
            Print(STD_OUTPUT_HANDLE, lines);
    }
    EndConsoleInput();
    return test.ended ? 0 : Fail(Say("the console's input ended before Esc"));
}

// The folder to check, and the plugin the user named in it (or empty), from the one target given; the
// reason where it names nothing to check.
std::string Resolve(const std::vector<std::wstring>& targets, std::wstring& folder, std::wstring& pluginName,
                    bool setKeys)
{
    if (targets.empty()) {
        const std::wstring self = OwnPath();
        if (self.empty())
            return Say("cannot find the folder this program is in; give the folder to check");
        folder = Parent(self);
        return "";
    }
    // A relative name would be looked up in the Windows folder by the profile reader: make it whole first.
    std::wstring full = FullPath(targets[0]);
    bool isFolder = false;
    const std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
    // --set-keys makes a velbrook.ini that is not there yet.
    if (setKeys && !full.empty() && SameFileName(name, Wide(SettingsFileName)) && !Exists(full) &&
        Exists(Parent(full), &isFolder) && isFolder)
        full = Parent(full);
    if (full.empty() || !Exists(full, &isFolder))
        return Say("no such file or folder: {path}", {{"path", Utf8(targets[0])}});
    folder = full;
    if (!isFolder) {
        // A plugin is checked under its own name; a look-alike of ours is named in its folder's report.
        if (EndsWith(name, L".asi"))
            pluginName = name;
        else if (!SameFileName(name, Wide(SettingsFileName)) && !StartsWithOurName(name))
            return Say("not a folder, a plugin (.asi) or velbrook.ini: {path}", {{"path", Utf8(targets[0])}});
        folder = Parent(full);
    }
    while (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    return "";
}

int Run(int argc, wchar_t** argv, Session& session)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Utf8(argv[i]));
    // The language first, so that every word after it, the command line's own errors too, is in it.
    const std::string refused = ChooseLanguage(ParseCommandLine(args).language, GetUserDefaultUILanguage());
    if (!refused.empty())
        return Fail(refused);
    const CommandLine line = ParseCommandLine(args);
    session.noPause = line.noPause || line.json;
    switch (line.action) {
    case CommandLine::Action::Help: Print(STD_OUTPUT_HANDLE, Usage()); return 0;
    case CommandLine::Action::Version: Print(STD_OUTPUT_HANDLE, "velbrook-check " VELBROOK_VERSION "\n"); return 0;
    case CommandLine::Action::Codes: Print(STD_OUTPUT_HANDLE, FormatKeyCodes(KeyboardLabels())); return 0;
    default: break;
    }
    if (!line.error.empty())
        return Fail(line.error);
    const bool keys = line.action == CommandLine::Action::Keys, setKeys = line.action == CommandLine::Action::SetKeys;
    std::vector<std::wstring> targets;
    for (const std::string& t : line.targets)
        targets.push_back(Wide(t));
    if (targets.size() > 1) {
        std::wstring joined = targets[0];
        for (size_t i = 1; i < targets.size(); ++i)
            joined += L" " + targets[i];
        if (Exists(FullPath(joined)))
            return Fail(
                Say("a path with blanks must be in quotes: velbrook-check \"{path}\"", {{"path", Utf8(joined)}}));
        return Fail(Say("give one folder or file at most (see --help)"));
    }

    if (keys) {
        // Never waits on input that is not a console (and under Wine a file's type says nothing).
        session.noPause = true;
        if (!IsConsole(STD_INPUT_HANDLE))
            return Fail(Say("--keys needs a console window: run it from cmd, or double-click it"));
    }

    std::wstring pluginName, folder;
    const std::string unusable = Resolve(targets, folder, pluginName, setKeys);
    if (!unusable.empty())
        return Fail(unusable);
    session.folder = folder;
    session.pluginName = pluginName;
    if (setKeys)
        return RunSetKeys(folder, pluginName, Title());
    FolderFacts facts = Gather(folder, pluginName);
    // A folder with no copy of the plugin, given or double-clicked in, is most often the game's: the plugin
    // reads the settings beside itself, so the folders below that hold a copy are the ones checked.
    const std::vector<std::string> below =
        facts.foreignPlugin.empty() ? PluginFoldersBelow(facts) : std::vector<std::string>();
    if (keys) {
        if (below.size() == 1)
            facts = Gather(Wide(below[0]), std::wstring());
        return RunKeyEcho(Analyze(facts), facts, Wide(facts.folder));
    }
    std::vector<CheckedFolder> checked;
    if (below.empty())
        checked.push_back({facts, {}});
    for (const std::string& b : below) {
        checked.push_back({Gather(Wide(b), std::wstring()), {}});
        checked.back().facts.givenFolder = facts.folder;
        checked.back().facts.givenHasSettings = facts.settings == SettingsFile::Present;
        checked.back().facts.foldersBelow = below.size();
    }
    int status = 0;
    for (size_t i = 0; i < checked.size(); ++i) {
        CheckedFolder& c = checked[i];
        GatherOtherCopies(c.facts);
        c.facts.running = RunningPrograms(Wide(c.facts.folder));
        c.facts.runningLooked = true;
        c.report = Analyze(c.facts);
        status = std::max(status, c.report.exitStatus);
        if (!line.json)
            Print(STD_OUTPUT_HANDLE, (i > 0 ? "\n" : "") + FormatReport(c.report, Title()));
    }
    if (line.json)
        Print(STD_OUTPUT_HANDLE, ReportJson(checked, status, VELBROOK_VERSION));
    // --set-keys finds the one folder below by the same rule; with several it would only refuse. Data for
    // tools never waits for a key.
    session.offerSetKeys = !line.json && checked.size() == 1 && OffersSetKeys(checked[0].report);
    return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    Session session;
    const int status = Run(argc, argv, session);
    return PauseIfOwnConsole(session, status);
}
