#include "check/win32/running.h"

#include "check/print/report_text.h"
#include "check/win32/console.h"
#include "check/win32/facts.h"
#include "check/win32/files.h"
#include "settings/settings.h"

#include <optional>

#include <psapi.h>
#include <tlhelp32.h>

namespace {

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
std::vector<LoadedCopy> LoadedCopies(DWORD pid, HANDLE process, const FILETIME& started,
                                     const std::wstring& checkedFolder, const std::optional<FileIdentity>& checked)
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
        // Asked of the process only where toolhelp may have cut it: each ask is a round trip.
        std::wstring path(module.szExePath);
        if (path.size() >= MAX_PATH - 1) {
            std::wstring whole(32768, L'\0');
            const DWORD length =
                K32GetModuleFileNameExW(process, module.hModule, whole.data(), static_cast<DWORD>(whole.size()));
            if (length > 0)
                path = whole.substr(0, length);
        }
        if (!IsPluginCopy(path, module.szModule))
            continue;
        LoadedCopy copy;
        copy.path = Utf8(path);
        const std::optional<FileIdentity> folder = checked ? IdentityOf(Parent(path)) : std::nullopt;
        copy.inCheckedFolder = folder ? SameIdentity(*folder, *checked) : SameFileName(Parent(path), checkedFolder);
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

}  // namespace

std::vector<RunningProgram> RunningPrograms(const std::wstring& checkedFolder)
{
    std::vector<RunningProgram> found;
    HANDLE processes = Snapshot(TH32CS_SNAPPROCESS, 0);
    if (processes == INVALID_HANDLE_VALUE)
        return found;
    // The checked folder's identity once, for every loaded copy to be compared with.
    const std::optional<FileIdentity> checked = IdentityOf(checkedFolder);
    wchar_t system[MAX_PATH] = {};
    const UINT systemLength = GetSystemWindowsDirectoryW(system, MAX_PATH);
    const std::wstring windows = systemLength > 0 && systemLength < MAX_PATH ? std::wstring(system) : std::wstring();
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
        // A program of the Windows folder is no game: its modules are not looked into (Wine's own services
        // are such programs, and each module list costs a round trip to each).
        program.program = ProgramPath(process, program.program);
        const bool systemProgram = !windows.empty() && WithinFolder(Wide(program.program), windows);
        FILETIME created{}, exited, kernel, user;
        if (!Is64BitProcess(process) && !systemProgram && GetProcessTimes(process, &created, &exited, &kernel, &user)) {
            program.copies = LoadedCopies(pid, process, created, checkedFolder, checked);
            if (!program.copies.empty()) {
                program.started = LocalTime(created);
                found.push_back(program);
            }
        }
        CloseHandle(process);
    }
    CloseHandle(processes);
    return found;
}

Report ReportWithRunningPrograms(FolderFacts& facts, const std::wstring& checkedFolder, const std::string& title)
{
    facts.running = RunningPrograms(checkedFolder);
    facts.runningLooked = true;
    const Report report = Analyze(facts);
    Print(STD_OUTPUT_HANDLE, FormatReport(report, title));
    return report;
}
