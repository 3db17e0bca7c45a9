#include "check/win32/set_keys.h"

#include <algorithm>

#include "check/facts/paths.h"
#include "check/print/set_keys.h"
#include "check/print/settings_edit.h"
#include "check/print/wrap.h"
#include "check/win32/console.h"
#include "check/win32/facts.h"
#include "check/win32/files.h"
#include "check/win32/keyboard.h"
#include "check/win32/running.h"
#include "check/words/say.h"
#include "settings/settings.h"

namespace {

constexpr unsigned long long MaxEdit = 64ull << 20;  // far beyond any settings file: the edit holds it whole

// Under a Program Files folder a user may not write without administrator rights.
bool UnderProgramFiles(const std::wstring& folder)
{
    return UnderSystemFolder(folder, {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432"});
}

std::string CannotWrite(const std::wstring& folder, DWORD error)
{
    if (error == ERROR_ACCESS_DENIED && UnderProgramFiles(folder))
        return Say("cannot write in {folder}, which is under Program Files: run velbrook-check as administrator, or "
                   "move the game out of Program Files; nothing was written",
                   {{"folder", Utf8(folder)}});
    return Say("cannot write in {folder} ({error}): check that you may change files there; nothing was written",
               {{"folder", Utf8(folder)}, {"error", ErrorText(error)}});
}

std::string HeldOpen(const std::wstring& path, DWORD error)
{
    return Say("{path} is open in another program ({error}): close that program (an editor, say), then try "
               "again; nothing was written",
               {{"path", Utf8(path)}, {"error", ErrorText(error)}});
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
}

// An ordinary file: the new text goes to a file of its own in the same folder, is flushed, and takes the
// old one's place in one step, the old one kept beside it as velbrook.ini.bak where `keepBackup`. Empty
// when it worked, else the reason.
std::string Replace(const std::wstring& settings, const std::string& bytes, bool keepBackup)
{
    const std::wstring folder = Parent(settings), temp = settings + L".new", backup = settings + L".bak";
    HANDLE file = CreateFileW(ExtendedLengthPath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CannotWrite(folder, GetLastError());
    // Flushed, and moved with write-through: only a power cut would show either missing, so no test does.
    const bool whole = WriteAll(file, bytes) && FlushFileBuffers(file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!whole) {
        DeleteFileW(ExtendedLengthPath(temp).c_str());
        return CannotWrite(folder, error);
    }
    // The old file becomes the backup by a rename, not a copy: an older backup is replaced only by a whole
    // file, whatever the disk does meanwhile.
    if (keepBackup &&
        !MoveFileExW(ExtendedLengthPath(settings).c_str(), ExtendedLengthPath(backup).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string reason = ErrorText(GetLastError());
        DeleteFileW(ExtendedLengthPath(temp).c_str());
        return Say("cannot keep the old file as {backup} ({error}); nothing was written",
                   {{"backup", Utf8(backup)}, {"error", reason}});
    }
    if (!MoveFileExW(ExtendedLengthPath(temp).c_str(), ExtendedLengthPath(settings).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string reason = ErrorText(GetLastError());
        DeleteFileW(ExtendedLengthPath(temp).c_str());
        const bool back = !keepBackup ||
            MoveFileExW(ExtendedLengthPath(backup).c_str(), ExtendedLengthPath(settings).c_str(),
                        MOVEFILE_WRITE_THROUGH);
        const Args args = {{"path", Utf8(settings)}, {"error", reason}, {"backup", Utf8(backup)}};
        return back ? Say("cannot replace {path} ({error}); nothing was written", args)
                    : Say("cannot replace {path} ({error}); the old file is {backup}", args);
    }
    return "";
}

// A copy of the old file as the backup, for a link that is written in place: made whole under the temporary
// name first, so that an older backup is replaced only by a whole copy.
bool CopyToBackup(const std::wstring& settings, const std::wstring& backup)
{
    const std::wstring temp = settings + L".new";
    if (CopyFileW(ExtendedLengthPath(settings).c_str(), ExtendedLengthPath(temp).c_str(), FALSE) &&
        MoveFileExW(ExtendedLengthPath(temp).c_str(), ExtendedLengthPath(backup).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    DeleteFileW(ExtendedLengthPath(temp).c_str());
    SetLastError(error);
    return false;
}

// A link (symbolic, or one of several hard links): its bytes are written in place, so that every name of
// the file sees them; the old bytes go back on any failure. The backup is made first by the caller.
std::string Overwrite(const std::wstring& settings, const std::string& bytes, const std::string& before)
{
    HANDLE file = CreateFileW(ExtendedLengthPath(settings).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CannotWrite(Parent(settings), GetLastError());
    const bool whole = WriteAll(file, bytes) && SetEndOfFile(file) && FlushFileBuffers(file);
    const DWORD error = GetLastError();
    const bool restored = whole ||
        (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && WriteAll(file, before) && SetEndOfFile(file) &&
         FlushFileBuffers(file));
    CloseHandle(file);
    if (whole)
        return "";
    const Args args = {{"path", Utf8(settings)}, {"error", ErrorText(error)}, {"backup", Utf8(settings + L".bak")}};
    return restored ? Say("cannot write {path} ({error}); the old text is back", args)
                    : Say("cannot write {path} ({error}); the old file is {backup}", args);
}

// Whether the settings file is a link, whose other names must see what is written.
bool IsLinked(const std::wstring& settings)
{
    const std::optional<FileIdentity> id = IdentityOf(settings);
    return id && (id->symlink || id->links > 1);
}

// What stands in the way of the write and of keeping the backup, found before any question: empty when
// nothing does.
std::string WriteProblem(const std::wstring& settings, bool exists)
{
    const std::wstring folder = Parent(settings), temp = settings + L".new", backup = settings + L".bak";
    for (const std::wstring& path : {temp, backup}) {
        bool isFolder = false;
        if ((path == backup && !exists) || !Exists(path, &isFolder))
            continue;
        if (isFolder)
            return Say("{path} is a folder, where --set-keys keeps a file of that name: remove or rename that folder, "
                       "then try again; nothing was written",
                       {{"path", Utf8(path)}});
        const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return Say("{path} is read-only, and --set-keys must replace it: delete it, then try again; nothing was "
                       "written",
                       {{"path", Utf8(path)}});
    }
    // The folder may be written in: the temporary file made and removed.
    HANDLE file = CreateFileW(ExtendedLengthPath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CannotWrite(folder, GetLastError());
    CloseHandle(file);
    DeleteFileW(ExtendedLengthPath(temp).c_str());
    if (!exists)
        return "";
    // The file itself may be changed, and an older backup replaced: a program that holds either without
    // sharing it, or rights that do not allow it, would stop the write after the questions.
    for (const std::wstring& path : {settings, backup}) {
        if (path == backup && !Exists(path))
            continue;
        file = CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_WRITE | DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
                return HeldOpen(path, error);
            return CannotWrite(folder, error);
        }
        CloseHandle(file);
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
        return Say("{path} is a folder, not a file: remove or rename it first", {{"path", Utf8(settings)}});
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(settings).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return Say("{path} is read-only: clear Read-only in its Properties, then try again; nothing was written",
                   {{"path", Utf8(settings)}});
    unsigned long long size = 0;
    const std::optional<std::string> read = ReadStart(settings, MaxEdit, &size);
    if (!read) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return HeldOpen(settings, error);
        return Say("cannot read {path} ({error}); nothing was written",
                   {{"path", Utf8(settings)}, {"error", ErrorText(error)}});
    }
    if (size > MaxEdit)
        return Say("{path} is {size} bytes long, too long to edit here",
                   {{"path", Utf8(settings)}, {"size", std::to_string(size)}});
    const uint8_t any[ControlSettingCount] = {};
    if (!EditedSettings(*read, any))
        return Say("{path} is not text that this check can edit (UTF-16 BE, or NUL bytes): replace it with the "
                   "velbrook.ini from the downloaded zip",
                   {{"path", Utf8(settings)}});
    bytes = *read;
    return "";
}

// Whether a running program has the copy of the plugin in this folder loaded.
bool RunningHere(const std::vector<RunningProgram>& running)
{
    for (const RunningProgram& p : running)
        for (const LoadedCopy& c : p.copies)
            if (c.inCheckedFolder)
                return true;
    return false;
}

// Where the file that --set-keys sets lies, and what the plugin reads from it now.
struct Target {
    std::wstring settings;
    const uint32_t* values;
    bool virtualStore;
};

Target TargetOf(const FolderFacts& facts)
{
    if (!facts.virtualStore.empty())
        return {Wide(facts.virtualStore), facts.values, true};
    return {Join(Wide(facts.folder), Wide(SettingsFileName)), facts.values, false};
}

}  // namespace

int RunSetKeys(const std::wstring& given, const std::wstring& pluginName, const std::string& title)
{
    if (!IsConsole(STD_INPUT_HANDLE))
        return Fail(Say("--set-keys needs a console window: run it from cmd, or double-click it"));
    // The file set is the one a plugin reads: beside the plugin, in the folder below where the user gave
    // the game's folder.
    FolderFacts facts = Gather(given, pluginName);
    std::string why;
    const std::string pluginFolder = SetKeysFolder(facts, why);
    if (pluginFolder.empty())
        return Fail(why);
    const std::wstring folder = Wide(pluginFolder);
    if (!SameFileName(folder, given))
        facts = Gather(folder, std::wstring());
    if (facts.pluginPath != PluginPath::Whole)
        return Fail(Say("the plugin cannot read its settings in {folder} (its path is too long, or has characters "
                        "outside the system's code page): run velbrook-check on that folder to see why",
                        {{"folder", Utf8(folder)}}));
    const Target target = TargetOf(facts);
    bool exists = false;
    std::string before;
    std::string unusable = ReadForEdit(target.settings, exists, before);
    if (unusable.empty())
        unusable = WriteProblem(target.settings, exists);
    if (!unusable.empty())
        return Fail(unusable);

    SetKeys keys;
    for (int s = 0; s < ControlSettingCount; ++s)
        keys.current[s] = NarrowSetting(target.values[s]);
    keys.path = Utf8(target.settings);
    // A pressed key's own record names it; the layout is asked only for a current key it labels.
    for (int s = 0; s < SensitivitySetting; ++s)
        if (IsLayoutKey(keys.current[s]) || IsDigitKey(keys.current[s]))
            keys.labels = KeyboardLabels();
    keys.pluginName = target.virtualStore ? "" : facts.pluginName;
    if (target.virtualStore)
        keys.note = Say("Windows gives a game run without administrator rights this copy, in the VirtualStore, in "
                        "place of {path}: the keys are set in this copy, the one such a game reads.",
                        {{"path", WholePath(Utf8(Join(folder, Wide(SettingsFileName))))}});
    Print(STD_OUTPUT_HANDLE, SetKeysStart(keys));
    BeginConsoleInput();
    ConsoleInput input;
    while (keys.stage != SetKeys::Stage::Write && keys.stage != SetKeys::Stage::Cancelled && NextConsoleInput(input))
        Print(STD_OUTPUT_HANDLE, SetKeysInput(keys, input));
    EndConsoleInput();
    if (keys.stage == SetKeys::Stage::Cancelled)
        return 0;
    if (keys.stage != SetKeys::Stage::Write)
        return Fail(Say("the console's input ended before the keys were set; nothing was written"));
    const unsigned unchanged = UnchangedSettings(keys);
    if (unchanged == AllSettings) {
        Print(STD_OUTPUT_HANDLE, Say("The keys are as they were; nothing was written.") + "\n");
        return 0;
    }

    const std::string after = *EditedSettings(before, keys.chosen, unchanged);
    const bool linked = exists && IsLinked(target.settings);
    const std::wstring backup = target.settings + L".bak";
    std::string failed;
    if (linked) {
        if (!CopyToBackup(target.settings, backup))
            return Fail(Say("cannot keep the old file as {backup} ({error}); nothing was written",
                            {{"backup", Utf8(backup)}, {"error", ErrorText(GetLastError())}}));
        failed = Overwrite(target.settings, after, before);
    } else {
        failed = Replace(target.settings, after, exists);
    }
    if (!failed.empty())
        return Fail(failed);

    // Read back through the plugin's own reading code: what the plugin will use is the judge.
    FolderFacts read = ReadBack(folder);
    uint32_t readBack[ControlSettingCount];
    std::copy_n(TargetOf(read).values, ControlSettingCount, readBack);
    const std::string mismatch = CheckReadBack(
        keys, readBack,
        [&] {
            return !exists ? DeleteFileW(ExtendedLengthPath(target.settings).c_str()) != 0
                : linked   ? Overwrite(target.settings, before, before).empty()
                           : Replace(target.settings, before, false).empty();
        },
        Utf8(backup));
    if (!mismatch.empty())
        return Fail(mismatch);
    const Args written = {{"path", WholePath(keys.path)}, {"backup", WholePath(Utf8(backup))}};
    Print(STD_OUTPUT_HANDLE,
          Wrap("",
               exists ? Say("Written to {path}. The old file is kept as {backup}.", written)
                      : Say("Written to {path}.", written),
               0) +
              "\n");

    GatherOtherCopies(read);
    const Report report = ReportWithRunningPrograms(read, folder, title);
    if (RunningHere(read.running))
        Print(STD_OUTPUT_HANDLE,
              "\n" +
                  Wrap("",
                       Say("A running game has this copy of the plugin loaded: the new keys "
                           "take effect when the game is restarted."),
                       0));
    return report.exitStatus;
}
