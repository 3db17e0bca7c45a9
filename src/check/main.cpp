// velbrook-check: tells what velbrook.asi will do with the settings in a folder, without running the game.
// It reads through the plugin's own settings code and never loads the plugin, which would bind the engine.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>

#include "check/format.h"
#include "check/key_test.h"
#include "check/pause.h"
#include "check/report.h"
#include "control/control_settings.h"
#include "engine/engine.h"
#include "platform/win32.h"
#include "settings/settings.h"
#include "velbrook_config.h"

#include <psapi.h>
#include <tlhelp32.h>

namespace {

const char Title[] = "velbrook-check " VELBROOK_VERSION " - what velbrook.asi will do with the settings in a folder";
const char Usage[] =
    "usage: velbrook-check [FOLDER | PATH\\velbrook.asi | PATH\\velbrook.ini]\n"
    "                      [--no-pause]\n"
    "       velbrook-check --keys [FOLDER | PATH\\velbrook.asi | PATH\\velbrook.ini]\n"
    "       velbrook-check --codes | --help | --version\n"
    "\n"
    "Tells what velbrook.asi will do with the velbrook.ini beside it, and why.\n"
    "With no folder it checks the folder it is in, so it can be copied into the\n"
    "plugin folder and double-clicked. Put a path with blanks in quotes. It only\n"
    "reads: it never changes, creates or locks a file, and never starts the game.\n"
    "\n"
    "  --keys      show the code of each key you press, and the setting it drives\n"
    "              (Esc ends it)\n"
    "  --codes     list the key codes and their keys\n"
    "  --no-pause  never wait for Enter at the end\n"
    "  (each option may also be written with a /, as in /codes)\n"
    "\n"
    "Exit status: 0 all is well (notes at most), 1 warnings, 2 errors,\n"
    "3 the check could not run.\n";

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size) - 1);
    return out;
}

std::wstring Wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), size);
    out.resize(static_cast<size_t>(size) - 1);
    return out;
}

bool IsConsole(DWORD which)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// To a console as UTF-16, so that any folder name shows; elsewhere as UTF-8 bytes.
void Print(DWORD which, const std::string& text)
{
    HANDLE handle = GetStdHandle(which);
    DWORD written = 0;
    if (IsConsole(which)) {
        const std::wstring wide = Wide(text);
        WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

// A console window that this program alone uses was opened for it: it closes when the program ends.
bool OwnsItsConsole()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

void PauseIfOwnConsole(bool noPause)
{
    if (!ShouldPause(OwnsItsConsole(), IsConsole(STD_INPUT_HANDLE), noPause))
        return;
    Print(STD_OUTPUT_HANDLE, "\nPress Enter to close (--no-pause never waits).");
    wchar_t buffer[64];
    DWORD read = 0;
    while (ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), buffer, 64, &read, nullptr) && read > 0)
        if (std::wmemchr(buffer, L'\n', read) != nullptr || std::wmemchr(buffer, L'\r', read) != nullptr)
            break;
}

// File names compare ordinally without regard to case, as the file system does (not as the profile
// reader compares key names).
bool SameFileName(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && SameFileName(text.substr(text.size() - end.size()), end);
}

std::wstring Parent(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return path;
    // Keep the root's backslash: "C:\" rather than "C:".
    return path.substr(0, slash == 2 && path[1] == L':' ? slash + 1 : slash);
}

std::wstring Join(const std::wstring& folder, const std::wstring& name)
{
    return folder.empty() || folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

std::wstring FullPath(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::wstring();
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length);
    return full;
}

// The file system's form of a whole path: past MAX_PATH only the \\?\ form reaches a file. 12 short of
// it, since a folder's path must leave room for an 8.3 file name within MAX_PATH.
std::wstring ExtendedLengthPath(const std::wstring& path)
{
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0)
        return path;
    if (path.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}

bool Exists(const std::wstring& path, bool* isFolder = nullptr)
{
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (isFolder != nullptr)
        *isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

std::string ErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = text != nullptr ? Utf8(text) : std::string();
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return "error " + std::to_string(error) + (message.empty() ? "" : ": " + message);
}

// What a file's version resource says, read as data: loading the plugin would run its entry point.
struct VersionInfo {
    std::string version, product;
};

VersionInfo ReadVersion(const std::wstring& path)
{
    VersionInfo found;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(ExtendedLengthPath(path).c_str(), &ignored);
    if (size == 0)
        return found;
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(ExtendedLengthPath(path).c_str(), 0, size, data.data()))
        return found;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) && info != nullptr)
        found.version = std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
            std::to_string(LOWORD(info->dwFileVersionMS)) + "." + std::to_string(HIWORD(info->dwFileVersionLS));
    wchar_t* product = nullptr;
    if (VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\ProductName", reinterpret_cast<void**>(&product),
                       &length) &&
        product != nullptr && length > 0)
        found.product = Utf8(std::wstring(product, wcsnlen(product, length)));
    return found;
}

// Reads the start of the file, sharing it with every other reader and writer: the check locks nothing.
std::optional<std::string> ReadStart(const std::wstring& path, size_t most, unsigned long long* size = nullptr)
{
    HANDLE file = CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    LARGE_INTEGER length{};
    GetFileSizeEx(file, &length);
    if (size != nullptr)
        *size = static_cast<unsigned long long>(length.QuadPart);
    std::string bytes(
        static_cast<size_t>(std::min<unsigned long long>(static_cast<unsigned long long>(length.QuadPart), most)),
        '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr) || read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    CloseHandle(file);
    return bytes;
}

struct FolderEntry {
    std::wstring name;
    bool folder;
};

std::vector<FolderEntry> ListFolder(const std::wstring& folder)
{
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(ExtendedLengthPath(Join(folder, L"*")).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(search, &data));
    FindClose(search);
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& x, const FolderEntry& y) {
        return CompareStringOrdinal(x.name.c_str(), -1, y.name.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return entries;
}

bool StartsWithOurName(const std::wstring& name)
{
    return name.size() >= 8 && SameFileName(name.substr(0, 8), L"velbrook");
}

// A copy of the plugin: an .asi file whose version resource names our product, or one named velbrook*,
// however renamed. Its version, where it is one.
std::optional<std::string> PluginCopyVersion(const std::wstring& path, const std::wstring& name)
{
    if (!EndsWith(name, L".asi"))
        return std::nullopt;
    const VersionInfo info = ReadVersion(path);
    if (info.product != "velbrook" && !StartsWithOurName(name))
        return std::nullopt;
    return info.version;
}

// The copies of the plugin among a folder's entries.
std::vector<PluginCopy> Copies(const std::wstring& folder, const std::vector<FolderEntry>& entries, bool fullPaths)
{
    std::vector<PluginCopy> copies;
    for (const FolderEntry& e : entries)
        if (!e.folder)
            if (const auto version = PluginCopyVersion(Join(folder, e.name), e.name))
                copies.push_back({Utf8(fullPaths ? Join(folder, e.name) : e.name), *version});
    return copies;
}

void GatherSettings(const std::wstring& folder, FolderFacts& facts)
{
    const std::wstring settings = Join(folder, Wide(SettingsFileName));
    bool isFolder = false;
    if (!Exists(settings, &isFolder)) {
        facts.settings = SettingsFile::Missing;
        // The nearest folders above, where a user may have put it: beside the game's .exe, most often.
        for (std::wstring above = folder; facts.settingsAbove.size() < 2 && Parent(above) != above;) {
            above = Parent(above);
            const std::wstring there = Join(above, Wide(SettingsFileName));
            if (Exists(there, &isFolder) && !isFolder)
                facts.settingsAbove.push_back(Utf8(there));
            if (above.size() <= 3)
                break;
        }
        return;
    }
    if (isFolder) {
        facts.settings = SettingsFile::Folder;
        return;
    }
    const std::optional<std::string> bytes = ReadStart(settings, MaxTextLook, &facts.settingsSize);
    if (!bytes) {
        facts.settings = SettingsFile::Unreadable;
        facts.settingsError = ErrorText(GetLastError());
        return;
    }
    facts.settings = SettingsFile::Present;
    facts.settingsBytes = *bytes;
}

// ScriptDragon.dll in the folder and the folders above it, read as data: loading it would run it.
void GatherEngines(const std::wstring& folder, FolderFacts& facts)
{
    std::wstring at = folder;
    for (int up = 0; up <= facts.engineLevelsLooked; ++up) {
        const std::wstring engine = Join(at, Wide(EngineDllName));
        bool isFolder = false;
        if (Exists(engine, &isFolder) && !isFolder) {
            EngineFile file;
            file.folder = Utf8(at);
            file.levelsUp = up;
            const std::optional<std::string> bytes = ReadStart(engine, 64u << 20);
            file.readable = bytes.has_value();
            if (bytes)
                file.image = ReadImage(*bytes);
            facts.engines.push_back(file);
        }
        if (Parent(at) == at)
            break;
        at = Parent(at);
    }
}

// `pluginName` is the plugin the user named, or empty to find it in the folder.
FolderFacts Gather(const std::wstring& folder, const std::wstring& pluginName)
{
    FolderFacts facts;
    facts.folder = Utf8(folder);
    const std::vector<FolderEntry> entries = ListFolder(folder);
    facts.copies = Copies(folder, entries, false);
    std::wstring name = pluginName;
    if (name.empty()) {
        name = Wide(PluginFileName);
        bool shipped = false;
        for (const PluginCopy& c : facts.copies)
            shipped |= SameFileName(Wide(c.name), name);
        if (!shipped && !facts.copies.empty())
            name = Wide(facts.copies[0].name);  // renamed: checked under its own name
    }
    facts.pluginName = Utf8(name);
    const std::wstring plugin = Join(folder, name);
    bool isFolder = false;
    facts.pluginPresent = Exists(plugin, &isFolder) && !isFolder;
    for (const PluginCopy& c : facts.copies)
        if (SameFileName(Wide(c.name), name))
            facts.pluginVersion = c.version;
    if (facts.pluginPresent && facts.pluginVersion.empty())
        facts.pluginVersion = ReadVersion(plugin).version;  // named by the user, and not a copy of ours

    for (const FolderEntry& e : entries) {
        if (e.folder && facts.copies.empty()) {
            const std::wstring below = Join(folder, e.name);
            for (const PluginCopy& c : Copies(below, ListFolder(below), true))
                facts.copiesBelow.push_back(c);
        } else if (!e.folder && StartsWithOurName(e.name) && !EndsWith(e.name, L".asi") &&
                   !SameFileName(e.name, Wide(SettingsFileName)) && !SameFileName(e.name, L"velbrook-check.exe")) {
            facts.otherFiles.push_back(Utf8(e.name));
        }
    }
    GatherSettings(folder, facts);
    GatherEngines(folder, facts);

    // The plugin's path as the plugin would be given it: in the ANSI code page, '?' for what it cannot write.
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, plugin.c_str(), -1, nullptr, 0, nullptr, &lossy);
    std::string ansiPath(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, plugin.c_str(), -1, ansiPath.data(), size, nullptr, &lossy);
    ansiPath.resize(static_cast<size_t>(size) - 1);
    facts.pluginPathLength = ansiPath.size();
    facts.pluginPath = lossy                          ? PluginPath::NotAnsi
                       : ansiPath.size() >= MAX_PATH ? PluginPath::TooLong
                                                     : PluginPath::Whole;
    // The module-path call gives the buffer's size for a path it had to cut.
    const DWORD length = static_cast<DWORD>(std::min<size_t>(ansiPath.size(), MAX_PATH));
    for (int s = 0; s < ControlSettingCount; ++s)
        facts.values[s] =
            ReadSettingIntBeside(ansiPath.c_str(), length, SettingsFileName, ControlSection, ControlSettingKeys[s], 0);
    return facts;
}

// A snapshot, taken again once where the platform says it was taken while a process was starting.
HANDLE Snapshot(DWORD what, DWORD pid)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(what, pid);
    if (snapshot == INVALID_HANDLE_VALUE &&
        (GetLastError() == ERROR_BAD_LENGTH || GetLastError() == ERROR_PARTIAL_COPY))
        snapshot = CreateToolhelp32Snapshot(what, pid);
    return snapshot;
}

std::string LocalTime(const FILETIME& utc)
{
    FILETIME local;
    SYSTEMTIME t;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t))
        return std::string();
    const auto two = [](WORD n) {
        return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
    };
    return std::to_string(t.wYear) + "-" + two(t.wMonth) + "-" + two(t.wDay) + " " + two(t.wHour) + ":" +
        two(t.wMinute) + ":" + two(t.wSecond);
}

// Whether a process is a 64-bit one that a 32-bit plugin cannot be loaded into: only a checker that
// runs under WOW64 can see such processes.
bool Is64BitProcess(HANDLE process)
{
    BOOL selfWow64 = FALSE, wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &selfWow64) && selfWow64 && IsWow64Process(process, &wow64) && !wow64;
}

// The loaded copies of the plugin in one process: .asi modules whose file names our product, or named
// velbrook*. Toolhelp cuts module paths at 259 characters: the whole path comes from the process itself.
std::vector<LoadedCopy> LoadedCopies(DWORD pid, HANDLE process, const FILETIME& started)
{
    std::vector<LoadedCopy> copies;
    HANDLE modules = Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, pid);
    if (modules == INVALID_HANDLE_VALUE)
        return copies;
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(modules, &module); more; more = Module32NextW(modules, &module)) {
        if (!EndsWith(module.szModule, L".asi"))
            continue;
        std::wstring path(32768, L'\0');
        const DWORD length =
            K32GetModuleFileNameExW(process, module.hModule, path.data(), static_cast<DWORD>(path.size()));
        path = length > 0 ? path.substr(0, length) : std::wstring(module.szExePath);
        if (!PluginCopyVersion(path, module.szModule))
            continue;
        LoadedCopy copy;
        copy.path = Utf8(path);
        WIN32_FILE_ATTRIBUTE_DATA settings{};
        copy.settingsPresent =
            GetFileAttributesExW(ExtendedLengthPath(Join(Parent(path), Wide(SettingsFileName))).c_str(),
                                 GetFileExInfoStandard, &settings) != 0 &&
            (settings.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        copy.settingsChangedSinceStart =
            copy.settingsPresent && CompareFileTime(&settings.ftLastWriteTime, &started) > 0;
        copies.push_back(copy);
    }
    CloseHandle(modules);
    return copies;
}

// A process's program, by full path; `name` where the path cannot be had.
std::string ProgramPath(HANDLE process, const std::string& name)
{
    wchar_t path[MAX_PATH * 4];
    DWORD size = MAX_PATH * 4;
    return QueryFullProcessImageNameW(process, 0, path, &size) ? Utf8(std::wstring(path, size)) : name;
}

// Every running program with a copy of the plugin loaded, read-only; and those in this session that may
// not be looked into. A process that ended meanwhile, or one of the system's, is passed over.
std::vector<RunningProgram> RunningPrograms()
{
    std::vector<RunningProgram> found;
    HANDLE processes = Snapshot(TH32CS_SNAPPROCESS, 0);
    if (processes == INVALID_HANDLE_VALUE)
        return found;
    DWORD ownSession = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &ownSession);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(processes, &entry); more; more = Process32NextW(processes, &entry)) {
        const DWORD pid = entry.th32ProcessID;
        if (pid == 0 || pid == GetCurrentProcessId())  // toolhelp reads 0 as "the caller"
            continue;
        RunningProgram program;
        program.pid = pid;
        program.program = Utf8(entry.szExeFile);
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, pid);
        if (process == nullptr) {
            // Denied: a game run with other rights, say; of those, the system's own services run in another
            // session, and a program that hides even its session may be the game.
            const bool denied = GetLastError() == ERROR_ACCESS_DENIED;
            DWORD session = 0;
            const bool otherSession = ProcessIdToSessionId(pid, &session) && session != ownSession;
            if (denied && !otherSession) {
                // Its path needs only the lesser right.
                if (HANDLE limited = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
                    program.program = ProgramPath(limited, program.program);
                    CloseHandle(limited);
                }
                program.accessDenied = true;
                found.push_back(program);
            }
            continue;
        }
        FILETIME created{}, exited, kernel, user;
        if (!Is64BitProcess(process) && GetProcessTimes(process, &created, &exited, &kernel, &user)) {
            program.copies = LoadedCopies(pid, process, created);
            if (!program.copies.empty()) {
                program.program = ProgramPath(process, program.program);
                program.started = LocalTime(created);
                found.push_back(program);
            }
        }
        CloseHandle(process);
    }
    CloseHandle(processes);
    return found;
}

// This program's own path, or empty when the platform cannot give it whole.
std::wstring OwnPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768)  // the longest path there is: it was cut
            return std::wstring();
        path.resize(path.size() * 2);
    }
}

int Fail(const std::string& reason)
{
    Print(STD_ERROR_HANDLE, "velbrook-check: " + reason + "\n");
    return 3;
}

// An option in its -- form or its / form: "--codes" and "/codes".
bool IsOption(const std::wstring& arg, const wchar_t* name)
{
    return arg == std::wstring(L"--") + name || arg == std::wstring(L"/") + name;
}

// The console's input mode while the key test reads it, put back on every way out.
HANDLE keyTestInput;
DWORD keyTestMode;

BOOL WINAPI RestoreConsoleMode(DWORD)
{
    SetConsoleMode(keyTestInput, keyTestMode);
    return FALSE;  // Ctrl+Break and closing the window still end the program
}

ConsoleInput FromRecord(const INPUT_RECORD& record)
{
    ConsoleInput input;
    if (record.EventType == KEY_EVENT) {
        input.kind = ConsoleInput::Kind::Key;
        input.keyDown = record.Event.KeyEvent.bKeyDown != FALSE;
        input.virtualKey = record.Event.KeyEvent.wVirtualKeyCode;
        input.scanCode = record.Event.KeyEvent.wVirtualScanCode;
        input.controlState = record.Event.KeyEvent.dwControlKeyState;
    } else if (record.EventType == MOUSE_EVENT) {
        input.kind = ConsoleInput::Kind::Mouse;
        input.buttons = record.Event.MouseEvent.dwButtonState;
        input.mouseFlags = record.Event.MouseEvent.dwEventFlags;
    }
    return input;
}

// Only the console's own input: no hooks, no key-state calls. Mouse input on and everything else off
// (QuickEdit, line input, echo, Ctrl+C), so that each key and click arrives as it is.
int RunKeyTest(const Report& report)
{
    KeyTest test;
    test.settings = report.rows;
    keyTestInput = GetStdHandle(STD_INPUT_HANDLE);
    SetConsoleCtrlHandler(RestoreConsoleMode, TRUE);
    SetConsoleMode(keyTestInput, ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
    Print(STD_OUTPUT_HANDLE, KeyTestHeader());
    INPUT_RECORD records[16];
    DWORD count = 0;
    while (!test.ended && ReadConsoleInputW(keyTestInput, records, 16, &count)) {
        for (DWORD i = 0; i < count; ++i) {
            const std::string lines = KeyTestLines(test, FromRecord(records[i]));
            if (!lines.empty())
                Print(STD_OUTPUT_HANDLE, lines);
        }
    }
    SetConsoleMode(keyTestInput, keyTestMode);
    return test.ended ? 0 : Fail("the console's input ended before Esc");
}

int Run(int argc, wchar_t** argv, bool& noPause)
{
    std::vector<std::wstring> targets;
    bool keys = false;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (IsOption(arg, L"help") || arg == L"/?" || arg == L"-h") {
            Print(STD_OUTPUT_HANDLE, Usage);
            return 0;
        }
        if (IsOption(arg, L"version")) {
            Print(STD_OUTPUT_HANDLE, "velbrook-check " VELBROOK_VERSION "\n");
            return 0;
        }
        if (IsOption(arg, L"codes")) {
            Print(STD_OUTPUT_HANDLE, FormatKeyCodes());
            return 0;
        }
        if (IsOption(arg, L"no-pause")) {
            noPause = true;
        } else if (IsOption(arg, L"keys")) {
            keys = true;
        } else if (arg.size() > 1 && arg[0] == L'-') {
            return Fail("unknown option " + Utf8(arg) + " (see --help)");
        } else {
            // cmd's quoting leaves a quote where a quoted path ended in a backslash: "C:\x\" is C:\x".
            if (!arg.empty() && arg.back() == L'"')
                arg.pop_back();
            targets.push_back(arg);
        }
    }
    if (targets.size() > 1) {
        std::wstring joined = targets[0];
        for (size_t i = 1; i < targets.size(); ++i)
            joined += L" " + targets[i];
        if (Exists(FullPath(joined)))
            return Fail("a path with blanks must be in quotes: velbrook-check \"" + Utf8(joined) + "\"");
        return Fail("give one folder or file at most (see --help)");
    }

    if (keys) {
        // Never waits on input that is not a console (and under Wine a file's type says nothing).
        noPause = true;
        if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &keyTestMode))
            return Fail("--keys needs a console window: run it from cmd, or double-click it");
    }

    std::wstring pluginName, folder;
    if (targets.empty()) {
        const std::wstring self = OwnPath();
        if (self.empty())
            return Fail("cannot find the folder this program is in; give the folder to check");
        folder = Parent(self);
    } else {
        // A relative name would be looked up in the Windows folder by the profile reader: make it whole first.
        const std::wstring full = FullPath(targets[0]);
        bool isFolder = false;
        if (full.empty() || !Exists(full, &isFolder))
            return Fail("no such file or folder: " + Utf8(targets[0]));
        folder = full;
        if (!isFolder) {
            const std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
            // A plugin is checked under its own name; a look-alike of ours is named in its folder's report.
            if (EndsWith(name, L".asi"))
                pluginName = name;
            else if (!SameFileName(name, Wide(SettingsFileName)) && !StartsWithOurName(name))
                return Fail("not a folder, a plugin (.asi) or " + std::string(SettingsFileName) + ": " +
                            Utf8(targets[0]));
            folder = Parent(full);
        }
        while (folder.size() > 3 && folder.back() == L'\\')
            folder.pop_back();
    }

    FolderFacts facts = Gather(folder, pluginName);
    if (keys)
        return RunKeyTest(Analyze(facts));
    facts.running = RunningPrograms();
    facts.runningLooked = true;
    const Report report = Analyze(facts);
    Print(STD_OUTPUT_HANDLE, FormatReport(report, Title));
    return report.exitStatus;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    bool noPause = false;
    const int status = Run(argc, argv, noPause);
    PauseIfOwnConsole(noPause);
    return status;
}
