// Paths and files as the file system has them: long paths, case-blind names, reads that lock nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// This program's own path, or empty when the platform cannot give it whole.
std::wstring OwnPath();
