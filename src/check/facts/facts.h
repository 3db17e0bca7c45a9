// What the checker's platform side found in a folder and in the running programs: plain data, in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/facts/ini_text.h"
#include "check/facts/layouts.h"
#include "check/facts/pe_image.h"
#include "check/words/key_labels.h"
#include "control/control_settings.h"

// The plugin's shipped file name; a user may rename it.
constexpr char PluginFileName[] = "velbrook.asi";

enum class PluginPath {
    Whole,    // the plugin gets its path whole and reads the settings beside it
    TooLong,  // 260 characters or more: the plugin gets a cut path and uses its defaults
    NotAnsi,  // a character the ANSI code page cannot write: the plugin sees '?' and uses its defaults
};

enum class SettingsFile { Present, Missing, Folder, Unreadable };

// A copy of the plugin: an .asi file whose version resource names our product, or one named velbrook*.
struct PluginCopy {
    std::string name;     // the file name, or for one in another folder its full path
    std::string version;  // empty when it has no version resource
};

// A settings file under another name beside the plugin ("velbrook.ini.txt"): its name, the start of its
// bytes, and, where those are ANSI text, what the ANSI code page reads in them (UTF-8), as for velbrook.ini.
struct OtherSettings {
    std::string name;
    std::string bytes;
    std::string ansi = "";
    std::optional<TextEncoding> encoding = std::nullopt;  // as found where the bytes are read
};

// A copy of the plugin in another folder of the same game, and what it reads from the settings beside it.
struct GameCopy {
    std::string path;  // full path
    bool settingsPresent = false;
    uint32_t values[ControlSettingCount] = {};
};

// A ScriptDragon.dll found in the checked folder or a folder above it.
struct EngineFile {
    std::string folder;  // full path
    int levelsUp = 0;    // 0 for the checked folder
    bool readable = true;
    ImageFacts image;
};

// A copy of the plugin loaded in a running program, and the settings file beside it.
struct LoadedCopy {
    std::string path;  // as the loader has it
    bool settingsPresent = false;
    bool settingsChangedSinceStart = false;  // last written after the program started
    bool inCheckedFolder = false;  // the file system says its folder is the checked one (links and 8.3 names too)
};

// A running program with the plugin loaded, or one that could not be looked into.
struct RunningProgram {
    uint32_t pid = 0;
    std::string program;  // its full path, or only its file name where the path cannot be had
    std::string started;  // local time, "2026-12-18 17:05:12"
    std::vector<LoadedCopy> copies;
    bool accessDenied = false;
};

// What the platform side found; paths as the user knows them, in UTF-8.
struct FolderFacts {
    std::string folder;
    // Where the folder given holds no copy of the plugin and this folder, below it, does: the folder given,
    // whether a velbrook.ini is there too (one that no plugin reads), and how many folders below it hold a
    // copy, each checked in turn. Empty where this folder is the one given.
    std::string givenFolder;
    bool givenHasSettings = false;
    size_t foldersBelow = 0;
    std::string pluginName = PluginFileName;  // the plugin that is checked
    bool pluginPresent = false;
    std::string foreignPlugin;                 // an .asi the user named that is not a copy of ours
    std::string pluginVersion;                 // empty when it has none
    std::vector<PluginCopy> copies;            // every copy of the plugin in the folder, the checked one too
    std::vector<PluginCopy> copiesBelow;       // copies in the folders one level down, else two, by full path
    std::vector<std::string> otherFiles;       // other files here named velbrook*, that may be meant as ours
    std::vector<OtherSettings> otherSettings;  // those of them named *.ini*
    PluginPath pluginPath = PluginPath::Whole;
    size_t pluginPathLength = 0;  // in the ANSI code page
    SettingsFile settings = SettingsFile::Missing;
    std::string settingsError;
    unsigned long long settingsSize = 0;
    std::string settingsBytes;  // the start of the file, at most MaxTextLook bytes
    std::string settingsAnsi;   // where those bytes are ANSI text: the text the ANSI code page reads, in UTF-8
    // Their encoding, found once where they are read; where a test gives none, the judge finds it.
    std::optional<TextEncoding> settingsEncoding = std::nullopt;
    std::vector<std::string> settingsAbove;  // velbrook.ini in the folders above, by full path, nearest first
    std::vector<EngineFile> engines;         // nearest first
    // Copies of the plugin in the nearest engine's folder and the folders one and two levels below it, but
    // for this folder's: an engine that loads plugins from more than one folder runs each of them.
    std::vector<GameCopy> gameCopies;
    // Where no copy is here or below: copies in a mods folder beside this folder or beside its parent, one
    // or two folders down, as a mod manager keeps them and shows them to the game through a virtual folder.
    std::vector<GameCopy> modCopies;
    bool gameNear = false;       // a program (.exe) in this folder or the folders looked in above
    bool packageHere = false;    // velbrook-check.exe, INSTALL.txt and LICENSE.txt beside the plugin: the unpacked zip
    bool inDownloads = false;    // the folder lies in the user's Downloads folder
    bool inModFolder = false;    // the folder is a mod's in a mods folder, or one below it, as a mod manager keeps it
    bool backupPresent = false;  // velbrook.ini.bak, the file --set-keys kept
    // A copy of velbrook.ini in the user's VirtualStore, which Windows gives a game run without
    // administrator rights in place of this folder's (under Program Files, say); empty where there is none.
    // Where there is one, the settings facts (settings, settingsBytes, settingsSize, values) are the copy's,
    // as such a game reads it, and these are the folder's own file's.
    std::string virtualStore;
    SettingsFile folderSettings = SettingsFile::Missing;
    uint32_t folderValues[ControlSettingCount] = {};
    int engineLevelsLooked = 3;  // how many folders above were looked in
    // What the platform's reader returned for each setting, through the plugin's own reading code.
    uint32_t values[ControlSettingCount] = {};
    // The user's keyboard layout, as Windows gives it: each code's label (256 of them; none where it was not
    // asked), and the key that types each one-character value of the settings file, on the layout in use
    // or else on another one installed.
    std::vector<LayoutLabel> keyLabels;
    std::vector<TypedKey> typedKeys;
    bool runningLooked = false;           // whether the running programs were looked at
    std::vector<RunningProgram> running;  // those with a copy loaded, and those that could not be opened
};

constexpr size_t MaxTextLook = 8u << 20;
