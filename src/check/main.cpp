// velbrook-check: tells what velbrook.asi will do with the settings in a folder, without running the game.
// It reads through the plugin's own settings code and never loads the plugin, which would bind the engine.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "check/pause.h"
#include "check/report.h"
#include "control/control_settings.h"
#include "engine/engine.h"
#include "platform/win32.h"
#include "settings/settings.h"
#include "velbrook_config.h"

namespace {

const char Title[] = "velbrook-check " VELBROOK_VERSION " - what velbrook.asi will do with the settings in a folder";
const char Usage[] =
    "usage: velbrook-check [FOLDER | PATH\\velbrook.asi | PATH\\velbrook.ini] [--no-pause]\n"
    "       velbrook-check --codes | --help | --version\n"
    "\n"
    "Tells what velbrook.asi will do with the velbrook.ini beside it, and why. With no folder it\n"
    "checks the folder it is in, so it can be copied into the plugin folder and double-clicked.\n"
    "It only reads: it never changes, creates or locks a file, and never starts the game.\n"
    "\n"
    "  --codes     list the key codes and their keys\n"
    "  --no-pause  never wait for Enter at the end\n"
    "\n"
    "Exit status: 0 all is well (notes at most), 1 warnings, 2 errors, 3 the check could not run.\n";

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

// The version resource, read as data: loading the plugin would run its entry point.
std::string FileVersion(const std::wstring& path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(ExtendedLengthPath(path).c_str(), &ignored);
    if (size == 0)
        return std::string();
    std::string data(size, '\0');
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(ExtendedLengthPath(path).c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || info == nullptr)
        return std::string();
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS));
}

// Reads the start of the file, sharing it with every other reader and writer: the check locks nothing.
void ReadSettingsFile(const std::wstring& path, FolderFacts& facts)
{
    HANDLE file = CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        facts.settings = SettingsFile::Unreadable;
        facts.settingsError = ErrorText(GetLastError());
        return;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    facts.settingsSize = static_cast<unsigned long long>(size.QuadPart);
    facts.settingsBytes.resize(static_cast<size_t>(std::min<unsigned long long>(facts.settingsSize, MaxTextLook)));
    size_t done = 0;
    while (done < facts.settingsBytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file, facts.settingsBytes.data() + done, static_cast<DWORD>(facts.settingsBytes.size() - done),
                      &read, nullptr) ||
            read == 0)
            break;
        done += read;
    }
    facts.settingsBytes.resize(done);
    CloseHandle(file);
}

// Files such as velbrook.ini.txt, or velbrook (1).ini, that a user may have meant as the missing settings file.
std::vector<std::string> LookAlikes(const std::wstring& folder)
{
    std::vector<std::string> found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(ExtendedLengthPath(Join(folder, L"velbrook*")).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::wstring name = data.cFileName;
        std::wstring lower = name;
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(std::towlower(c));
        if (!EndsWith(name, L".asi") && (lower.find(L"ini") != std::wstring::npos || EndsWith(name, L".txt")))
            found.push_back(Utf8(name));
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

FolderFacts Gather(const std::wstring& folder, const std::wstring& pluginName)
{
    FolderFacts facts;
    facts.folder = Utf8(folder);
    facts.pluginName = Utf8(pluginName);
    const std::wstring plugin = Join(folder, pluginName);
    bool isFolder = false;
    facts.pluginPresent = Exists(plugin, &isFolder) && !isFolder;
    if (facts.pluginPresent)
        facts.pluginVersion = FileVersion(plugin);

    const std::wstring settings = Join(folder, Wide(SettingsFileName));
    if (!Exists(settings, &isFolder))
        facts.settings = SettingsFile::Missing;
    else if (isFolder)
        facts.settings = SettingsFile::Folder;
    else {
        facts.settings = SettingsFile::Present;
        ReadSettingsFile(settings, facts);
    }
    if (facts.settings == SettingsFile::Missing)
        facts.lookAlikes = LookAlikes(folder);

    const std::wstring engine = Wide(EngineDllName);
    facts.engineHere = Exists(Join(folder, engine));
    facts.engineAbove = Parent(folder) != folder && Exists(Join(Parent(folder), engine));

    // The plugin's path as the plugin would be given it: in the ANSI code page, '?' for what it cannot write.
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, plugin.c_str(), -1, nullptr, 0, nullptr, &lossy);
    std::string ansiPath(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, plugin.c_str(), -1, ansiPath.data(), size, nullptr, &lossy);
    ansiPath.resize(static_cast<size_t>(size) - 1);
    facts.pluginPathLength = ansiPath.size();
    facts.pluginPath = lossy          ? PluginPath::NotAnsi
        : ansiPath.size() >= MAX_PATH ? PluginPath::TooLong
                                      : PluginPath::Whole;
    // The module-path call gives the buffer's size for a path it had to cut.
    const DWORD length = static_cast<DWORD>(std::min<size_t>(ansiPath.size(), MAX_PATH));
    for (int s = 0; s < ControlSettingCount; ++s)
        facts.values[s] = ReadSettingIntBeside(ansiPath.c_str(), length, SettingsFileName, ControlSection,
                                               ControlSettingKeys[s], 0);
    return facts;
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

int Run(int argc, wchar_t** argv, bool& noPause)
{
    std::wstring target;
    int targets = 0;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--help" || arg == L"/?" || arg == L"-h") {
            Print(STD_OUTPUT_HANDLE, Usage);
            return 0;
        }
        if (arg == L"--version") {
            Print(STD_OUTPUT_HANDLE, "velbrook-check " VELBROOK_VERSION "\n");
            return 0;
        }
        if (arg == L"--codes") {
            Print(STD_OUTPUT_HANDLE, FormatKeyCodes());
            return 0;
        }
        if (arg == L"--no-pause")
            noPause = true;
        else if (arg.size() > 1 && arg[0] == L'-')
            return Fail("unknown option " + Utf8(arg) + " (see --help)");
        else {
            target = arg;
            ++targets;
        }
    }
    if (targets > 1)
        return Fail("give one folder or file at most (see --help)");

    std::wstring pluginName = Wide(PluginFileName);
    std::wstring folder;
    if (targets == 0) {
        const std::wstring self = OwnPath();
        if (self.empty())
            return Fail("cannot find the folder this program is in; give the folder to check");
        folder = Parent(self);
    } else {
        // A relative name would be looked up in the Windows folder by the profile reader: make it whole first.
        const std::wstring full = FullPath(target);
        bool isFolder = false;
        if (full.empty() || !Exists(full, &isFolder))
            return Fail("no such file or folder: " + Utf8(target));
        folder = full;
        if (!isFolder) {
            const std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
            if (EndsWith(name, L".asi"))
                pluginName = name;
            else if (!SameFileName(name, Wide(SettingsFileName)))
                return Fail("not a folder, a plugin (.asi) or " + std::string(SettingsFileName) + ": " + Utf8(target));
            folder = Parent(full);
        }
        while (folder.size() > 3 && folder.back() == L'\\')
            folder.pop_back();
    }

    const Report report = Analyze(Gather(folder, pluginName));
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
