/*
 * Wraps the Win32 calls for paths, file reads, folder listings and file identity. The functions
 * that open, list or query a file or folder pass its path through ExtendedLengthPath first, so
 * callers can hand over ordinary long paths. Name tests rest on SameFileName, from EndsWith up
 * through WithinFolder and UnderSystemFolder to VirtualStoreFolder. Failure comes back as false,
 * an empty value or nullopt rather than an exception, and no state is kept between calls.
 */
#include "check/win32/files.h"

#include "check/words/languages.h"
#include "check/words/say.h"

#include <algorithm>

#include "check/facts/paths.h"
#include "check/win32/console.h"
#include "check/words/text.h"

// Last: it declares names (Folder) that the checker's own headers use.
#include <shlobj.h>

bool SameFileName(const std::wstring& a, const std::wstring& b)
{
    return SamePath(Utf8(a), Utf8(b));
}

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    // The length test must come first: for a shorter text the subtraction would wrap round and
    // substr would throw.
    return text.size() >= end.size() && SameFileName(text.substr(text.size() - end.size()), end);
}

// A path without a separator, and a drive root, come back unchanged. Loops that climb folders rely
// on this and stop when Parent(at) == at: "C:\Games" gives "C:\", which then gives itself.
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
    // With no buffer the call returns the size including the closing null; the second call returns
    // the length without it. For "C:\a" that is 5, then 4, so the resize below drops the null.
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
    // With MAX_PATH at 260, a path of 247 characters passes as it is and one of 248 gets the
    // prefix. The prefix also switches off Windows' own clean-up of "..", "." and forward slashes,
    // so a long path must already be full.
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0)
        return path;
    if (path.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}

bool Exists(const std::wstring& path, bool* isFolder)
{
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // Written only when the path exists, so callers must test the result before they look at the
    // flag.
    if (isFolder != nullptr)
        *isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

std::string ErrorText(DWORD error)
{
    // In the language the checker speaks, or English where Windows has no text in it: never a mix.
    wchar_t* text = nullptr;
    for (const WORD language : {WORD(LanguageInUse().langId), WORD(0x0409)})
        if (text == nullptr)
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = text != nullptr ? Utf8(text) : std::string();
    LocalFree(text);
    // System messages end in a full stop and a line break; "Access is denied.\r\n" becomes "Access
    // is denied", to fit inside a longer sentence.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message.empty() ? Say("error {code}", {{"code", std::to_string(error)}})
                           : Say("error {code}: {message}", {{"code", std::to_string(error)}, {"message", message}});
}

// Gives nullopt only when the file cannot be opened; a read that fails later gives the bytes got
// so far. `size` receives the whole length even when the text is cut: for a file of 100 bytes and
// `most` of 64, it is 100 beside 64 bytes.
std::optional<std::string> ReadStart(const std::wstring& path, size_t most, unsigned long long* size)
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
        // A read of 0 bytes is the end of a file that shrank after its length was taken; without
        // this test the loop would never end.
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr) || read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    CloseHandle(file);
    return bytes;
}

std::vector<FolderEntry> ListFolder(const std::wstring& folder)
{
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(ExtendedLengthPath(Join(folder, L"*")).c_str(), &data);
    // A folder that cannot be listed looks the same to the caller as an empty one.
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(search, &data));
    FindClose(search);
    // Ordinal and case-blind, so the order does not vary with the user's language. Gather takes
    // the first copy listed when none has the shipped name, so the order decides which one is
    // checked.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& x, const FolderEntry& y) {
        return CompareStringOrdinal(x.name.c_str(), -1, y.name.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return entries;
}

std::wstring OwnPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        // A path that was cut returns the full buffer size, so only a smaller length proves it
        // whole. The buffer doubles from 260 until it reaches 33280, where the test below gives
        // up.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768)  // the longest path there is: it was cut
            return std::wstring();
        path.resize(path.size() * 2);
    }
}

std::optional<FileIdentity> IdentityOf(const std::wstring& path)
{
    // Backup semantics open folders too; no access right is asked, so a file held open still answers.
    HANDLE file =
        CreateFileW(ExtendedLengthPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    FileIdentity id;
    id.volume = info.dwVolumeSerialNumber;
    id.indexHigh = info.nFileIndexHigh;
    id.indexLow = info.nFileIndexLow;
    id.links = info.nNumberOfLinks;
    // Asked by name because the handle above was opened through any link and describes its target.
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
    id.symlink = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return id;
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b)
{
    // `links` and `symlink` stay out: the same file reached through a link and directly differs in
    // `symlink`.
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

std::wstring KnownFolder(const GUID& id)
{
    wchar_t* path = nullptr;
    std::wstring folder;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK && path != nullptr)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

bool WithinFolder(const std::wstring& path, const std::wstring& folder)
{
    std::wstring root = folder;
    // Trailing backslashes go, but "C:\" keeps its own.
    while (root.size() > 3 && root.back() == L'\\')
        root.pop_back();
    // The character after the prefix must be a separator, or "C:\Games2" would count as within
    // "C:\Games". A root such as "C:\" already ends in one, hence the last test.
    return !root.empty() && path.size() >= root.size() && SameFileName(path.substr(0, root.size()), root) &&
        (path.size() == root.size() || path[root.size()] == L'\\' || root.back() == L'\\');
}

bool UnderSystemFolder(const std::wstring& folder, std::initializer_list<const wchar_t*> variables)
{
    for (const wchar_t* name : variables) {
        wchar_t value[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
        // 0 means the variable is unset or empty, and MAX_PATH or more that the value did not fit;
        // neither leaves a folder to compare.
        if (length > 0 && length < MAX_PATH && WithinFolder(folder, value))
            return true;
    }
    return false;
}

std::wstring VirtualStoreFolder(const std::wstring& folder)
{
    if (folder.size() < 3 || folder[1] != L':' ||
        !UnderSystemFolder(folder,
                           {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"SystemRoot", L"ProgramData"}))
        return std::wstring();
    const std::wstring local = KnownFolder(FOLDERID_LocalAppData);
    // substr(2) drops the drive and keeps the backslash: "C:\Program Files\Game" ends up as
    // VirtualStore\Program Files\Game. The folder need not exist, so Gather looks for the settings
    // file in it before using it.
    return local.empty() ? std::wstring() : Join(local, L"VirtualStore") + folder.substr(2);
}
