// Paths and files as the file system has them: long paths, case-blind names, reads that lock nothing.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "check/facts/paths.h"
#include "platform/win32.h"

// File names and paths compare as the file system does (SamePath), not as the profile reader compares
// key names.
bool SameFileName(const std::wstring& a, const std::wstring& b);
bool EndsWith(const std::wstring& text, const std::wstring& end);

// The folder of a path; a root keeps its backslash ("C:\").
std::wstring Parent(const std::wstring& path);
std::wstring Join(const std::wstring& folder, const std::wstring& name);
std::wstring FullPath(const std::wstring& path);

// The file system's form of a whole path: past MAX_PATH only the \\?\ form reaches a file.
std::wstring ExtendedLengthPath(const std::wstring& path);

bool Exists(const std::wstring& path, bool* isFolder = nullptr);

// "error 5: Access is denied"
std::string ErrorText(DWORD error);

// Reads the start of the file, sharing it with every other reader and writer: the check locks nothing.
std::optional<std::string> ReadStart(const std::wstring& path, size_t most, unsigned long long* size = nullptr);

struct FolderEntry {
    std::wstring name;
    bool folder;
};

// A folder's entries, sorted by name.
std::vector<FolderEntry> ListFolder(const std::wstring& folder);

// A file or folder as the file system knows it, whatever path names it: links, junctions, 8.3 short names
// and case all give the same volume serial number and file index.
struct FileIdentity {
    DWORD volume = 0, indexHigh = 0, indexLow = 0;
    DWORD links = 0;       // hard links: more than one, and other names see this file's bytes
    bool symlink = false;  // the name is a symbolic link to the file
};
std::optional<FileIdentity> IdentityOf(const std::wstring& path);
bool SameIdentity(const FileIdentity& a, const FileIdentity& b);

// A folder the system names, such as FOLDERID_Downloads; empty where it has none.
std::wstring KnownFolder(const GUID& id);

// Whether a path is the folder or lies below it, by name.
bool WithinFolder(const std::wstring& path, const std::wstring& folder);

// Whether the folder lies under one of the folders named by these environment variables.
bool UnderSystemFolder(const std::wstring& folder, std::initializer_list<const wchar_t*> variables);

// The folder of the user's VirtualStore that Windows gives a 32-bit program without administrator rights
// and without a manifest in place of `folder`, where it virtualizes `folder` (under Program Files, the
// Windows folder or ProgramData); else empty.
std::wstring VirtualStoreFolder(const std::wstring& folder);

// This program's own path, or empty when the platform cannot give it whole.
std::wstring OwnPath();
