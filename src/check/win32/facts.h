// What the platform side finds in a folder: the plugin and its copies, the settings file and what the
// plugin's own reading code takes from it, the engines above, look-alike names.
#pragma once

#include <optional>
#include <string>

#include "check/judge/report.h"

// Whether a file name starts with our product's name, in any case.
bool StartsWithOurName(const std::wstring& name);

// A copy of the plugin: an .asi file whose version resource names our product, or one named velbrook*,
// however renamed. Its version, where it is one.
std::optional<std::string> PluginCopyVersion(const std::wstring& path, const std::wstring& name);

// The same test, without reading the version of a file whose name already says it: the running programs'
// modules and a game's folders are many.
bool IsPluginCopy(const std::wstring& path, const std::wstring& name);

// `pluginName` is the plugin the user named, or empty to find it in the folder.
FolderFacts Gather(const std::wstring& folder, const std::wstring& pluginName);

// The folder after --set-keys wrote its settings, as the plugin's own reading code finds them: Gather, in a
// file of its own (read_back.cpp), so that a stand-in checker of the tests can link a read-back that differs
// and show each put-back of the old file.
FolderFacts ReadBack(const std::wstring& folder);

// For the report: the other copies of the plugin in the game, and, where none is in the folder or below it,
// a mod manager's copies beside it. Many folders are listed, so only a report asks.
void GatherOtherCopies(FolderFacts& facts);
