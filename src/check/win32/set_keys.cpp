#include "check/win32/set_keys.h"

#include "check/format.h"
#include "check/set_keys.h"
#include "check/settings_edit.h"
#include "check/win32/console.h"
#include "check/win32/facts.h"
#include "check/win32/files.h"
#include "check/win32/running.h"
#include "settings/settings.h"

namespace {

constexpr unsigned long long MaxEdit = 64ull << 20;  // far beyond any settings file: the edit holds it whole

// Under a Program Files folder a user may not write without administrator rights.
bool UnderProgramFiles(const std::wstring& folder)
{
    for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432"}) {
        wchar_t value[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            continue;
        const std::wstring root = value;
        if (folder.size() >= root.size() && SameFileName(folder.substr(0, root.size()), root) &&
            (folder.size() == root.size() || folder[root.size()] == L'\\'))
            return true;
    }
    return false;
}

std::string CannotWrite(const std::wstring& folder, DWORD error)
{
    if (error == ERROR_ACCESS_DENIED && UnderProgramFiles(folder))
        return "cannot write in " + Utf8(folder) +
               ", which is under Program Files: run velbrook-check as administrator, or move the game out of "
               "Program Files; nothing was written";
    return "cannot write in " + Utf8(folder) + " (" + ErrorText(error) +
           "): check that you may change files there; nothing was written";
}

// The new text goes to a file of its own in the same folder, is flushed, and takes the old one's place in
// one step; the old one is kept beside it as velbrook.ini.bak. Empty when it worked, else the reason.
std::string WriteSettings(const std::wstring& folder, const std::wstring& settings, const std::string& bytes,
                          bool replace)
{
    const std::wstring temp = settings + L".new", backup = settings + L".bak";
    HANDLE file = CreateFileW(ExtendedLengthPath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CannotWrite(folder, GetLastError());
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size() && FlushFileBuffers(file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!whole) {
        DeleteFileW(ExtendedLengthPath(temp).c_str());
        return CannotWrite(folder, error);
    }
    if (replace && !CopyFileW(ExtendedLengthPath(settings).c_str(), ExtendedLengthPath(backup).c_str(), FALSE)) {
        const std::string reason = ErrorText(GetLastError());
        DeleteFileW(ExtendedLengthPath(temp).c_str());
        return "cannot keep the old file as " + Utf8(backup) + " (" + reason + "); nothing was written";
    }
    if (!MoveFileExW(ExtendedLengthPath(temp).c_str(), ExtendedLengthPath(settings).c_str(),
                     (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH)) {
        const std::string reason = ErrorText(GetLastError());
        DeleteFileW(ExtendedLengthPath(temp).c_str());
        return "cannot replace " + Utf8(settings) + " (" + reason + "); nothing was written";
    }
    return "";
}

// The file as it is now, for the edit; a reason where it cannot be edited.
std::string ReadForEdit(const std::wstring& settings, bool& exists, std::string& bytes)
{
    bool isFolder = false;
    exists = Exists(settings, &isFolder);
    if (!exists)
        return "";
    if (isFolder)
        return Utf8(settings) + " is a folder, not a file: remove or rename it first";
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(settings).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return Utf8(settings) + " is read-only: clear Read-only in its Properties, then try again; nothing was written";
    unsigned long long size = 0;
    const std::optional<std::string> read = ReadStart(settings, MaxEdit, &size);
    if (!read) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return Utf8(settings) + " is held open by another program (" + ErrorText(error) +
                   "): close that program (an editor, say), then try again; nothing was written";
        return "cannot read " + Utf8(settings) + " (" + ErrorText(error) + "); nothing was written";
    }
    if (size > MaxEdit)
        return Utf8(settings) + " is " + std::to_string(size) + " bytes long, too long to edit here";
    const uint8_t any[ControlSettingCount] = {};
    if (!EditedSettings(*read, any))
        return Utf8(settings) + " is not text that this check can edit (UTF-16 BE, or NUL bytes): replace it with "
                                "the velbrook.ini from the download";
    bytes = *read;
    return "";
}

// Whether a running program has the copy of the plugin in this folder loaded.
bool RunningHere(const std::vector<RunningProgram>& running, const std::wstring& folder)
{
    for (const RunningProgram& p : running)
        for (const LoadedCopy& c : p.copies)
            if (SameFileName(Parent(Wide(c.path)), folder))
                return true;
    return false;
}

}  // namespace

int RunSetKeys(const std::wstring& folder, const std::wstring& pluginName, const char* title)
{
    if (!IsConsole(STD_INPUT_HANDLE))
        return Fail("--set-keys needs a console window: run it from cmd, or double-click it");
    const std::wstring settings = Join(folder, Wide(SettingsFileName));
    FolderFacts facts = Gather(folder, pluginName);
    if (facts.pluginPath != PluginPath::Whole)
        return Fail("the plugin cannot read its settings in " + Utf8(folder) +
                    " (its path is too long, or has characters outside the system's code page): "
                    "run velbrook-check on that folder to see why");
    bool exists = false;
    std::string before;
    const std::string unusable = ReadForEdit(settings, exists, before);
    if (!unusable.empty())
        return Fail(unusable);

    SetKeys keys;
    for (int s = 0; s < ControlSettingCount; ++s)
        keys.current[s] = NarrowSetting(facts.values[s]);
    keys.path = Utf8(settings);
    Print(STD_OUTPUT_HANDLE, SetKeysStart(keys));
    BeginConsoleInput();
    ConsoleInput input;
    while (keys.stage != SetKeys::Stage::Write && keys.stage != SetKeys::Stage::Cancelled &&
           NextConsoleInput(input))
        Print(STD_OUTPUT_HANDLE, SetKeysInput(keys, input));
    EndConsoleInput();
    if (keys.stage == SetKeys::Stage::Cancelled)
        return 0;
    if (keys.stage != SetKeys::Stage::Write)
        return Fail("the console's input ended before the keys were set; nothing was written");

    const std::string failed = WriteSettings(folder, settings, *EditedSettings(before, keys.chosen), exists);
    if (!failed.empty())
        return Fail(failed);

    // Read back through the plugin's own reading code: what the plugin will use is the judge.
    FolderFacts after = Gather(folder, pluginName);
    for (int s = 0; s < ControlSettingCount; ++s) {
        if (after.values[s] == keys.chosen[s])
            continue;
        const std::wstring backup = settings + L".bak";
        const bool restored = exists ? MoveFileExW(ExtendedLengthPath(backup).c_str(),
                                                   ExtendedLengthPath(settings).c_str(),
                                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
                                     : DeleteFileW(ExtendedLengthPath(settings).c_str()) != 0;
        return Fail(std::string("the file written did not read back as chosen (") + ControlSettingKeys[s] +
                    " reads " + std::to_string(after.values[s]) + ", not " + std::to_string(keys.chosen[s]) +
                    "): " + (restored ? "the old file is back in place" : "the old file is " + Utf8(backup)));
    }
    Print(STD_OUTPUT_HANDLE, Wrap("", std::string("Written.") + (exists ? " The old file is kept as " +
                                                                           WholePath(Utf8(settings) + ".bak") + "."
                                                                     : ""),
                                  0) + "\n");

    after.running = RunningPrograms();
    after.runningLooked = true;
    const Report report = Analyze(after);
    Print(STD_OUTPUT_HANDLE, FormatReport(report, title));
    if (RunningHere(after.running, folder))
        Print(STD_OUTPUT_HANDLE, "\n" + Wrap("", "A running game has this copy of the plugin loaded: the new keys "
                                                 "take effect when the game is restarted.",
                                             0));
    return report.exitStatus;
}
