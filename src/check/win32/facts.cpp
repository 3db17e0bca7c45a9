#include "check/win32/facts.h"

#include "check/facts/paths.h"
#include "check/words/text.h"

#include <algorithm>

#include "check/facts/ini_text.h"
#include "check/win32/console.h"
#include "check/win32/files.h"
#include "check/win32/keyboard.h"
#include "control/control_settings.h"
#include "engine/engine.h"
#include "settings/settings.h"

// Last: it declares names (Folder) that the checker's own headers use.
#include <shlobj.h>

namespace {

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

}  // namespace

bool StartsWithOurName(const std::wstring& name)
{
    return name.size() >= 8 && SameFileName(name.substr(0, 8), L"velbrook");
}

std::optional<std::string> PluginCopyVersion(const std::wstring& path, const std::wstring& name)
{
    if (!EndsWith(name, L".asi"))
        return std::nullopt;
    const VersionInfo info = ReadVersion(path);
    if (info.product != "velbrook" && !StartsWithOurName(name))
        return std::nullopt;
    return info.version;
}

bool IsPluginCopy(const std::wstring& path, const std::wstring& name)
{
    return EndsWith(name, L".asi") && (StartsWithOurName(name) || PluginCopyVersion(path, name));
}

namespace {

// Text that is neither UTF-8 nor UTF-16 is read in the ANSI code page, as Windows reads it: right=ö saved
// by an editor as ANSI is the letter ö, not a byte to show as '?'. The text in UTF-8, or empty for another
// encoding.
std::string AnsiText(const std::string& bytes, TextEncoding encoding)
{
    if (encoding != TextEncoding::Ansi)
        return std::string();
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), 0x7FFFFFFF));
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0 && MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length) == length)
        return Utf8(wide);
    return std::string();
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
    facts.settingsEncoding = EncodingOf(*bytes);
    facts.settingsAnsi = AnsiText(*bytes, *facts.settingsEncoding);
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
        if (up > 0)
            for (const FolderEntry& e : ListFolder(at))
                facts.gameNear |= !e.folder && EndsWith(e.name, L".exe");
        if (Parent(at) == at)
            break;
        at = Parent(at);
    }
}

// What the plugin at `plugin` reads, through its own reading code, given its path as the plugin would be
// given it: in the ANSI code page, '?' for what it cannot write.
PluginPath ReadValues(const std::wstring& plugin, uint32_t (&values)[ControlSettingCount], size_t& ansiLength)
{
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, plugin.c_str(), -1, nullptr, 0, nullptr, &lossy);
    std::string ansiPath(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, plugin.c_str(), -1, ansiPath.data(), size, nullptr, &lossy);
    ansiPath.resize(static_cast<size_t>(size) - 1);
    ansiLength = ansiPath.size();
    // The module-path call gives the buffer's size for a path it had to cut.
    const DWORD length = static_cast<DWORD>(std::min<size_t>(ansiPath.size(), MAX_PATH));
    for (int s = 0; s < ControlSettingCount; ++s)
        values[s] =
            ReadSettingIntBeside(ansiPath.c_str(), length, SettingsFileName, ControlSection, ControlSettingKeys[s], 0);
    return lossy ? PluginPath::NotAnsi : ansiPath.size() >= MAX_PATH ? PluginPath::TooLong : PluginPath::Whole;
}

// A copy of the plugin and what it reads from the settings beside it.
GameCopy CopyAt(const std::wstring& folder, const std::wstring& name)
{
    GameCopy copy;
    copy.path = Utf8(Join(folder, name));
    bool isFolder = false;
    copy.settingsPresent = Exists(Join(folder, Wide(SettingsFileName)), &isFolder) && !isFolder;
    size_t ignored = 0;
    ReadValues(Join(folder, name), copy.values, ignored);
    return copy;
}

// Copies in the mods folder beside this folder or beside its parent, one and two folders down.
void GatherModCopies(const std::wstring& folder, FolderFacts& facts)
{
    for (const std::wstring& beside : {Parent(folder), Parent(Parent(folder))}) {
        const std::wstring mods = Join(beside, L"mods");
        bool isFolder = false;
        if (SameFileName(mods, folder) || !Exists(mods, &isFolder) || !isFolder)
            continue;
        for (const FolderEntry& mod : ListFolder(mods)) {
            if (!mod.folder)
                continue;
            const std::wstring one = Join(mods, mod.name);
            for (const FolderEntry& e : ListFolder(one)) {
                const std::wstring at = e.folder ? Join(one, e.name) : one;
                for (const FolderEntry& f : e.folder ? ListFolder(at) : std::vector<FolderEntry>{e})
                    if (!f.folder && IsPluginCopy(Join(at, f.name), f.name))
                        facts.modCopies.push_back(CopyAt(at, f.name));
            }
        }
        if (!facts.modCopies.empty())
            return;
    }
}

// The other copies of the plugin in the game: the nearest engine's folder and two levels below it, but for
// the checked folder (known by the file system's identity, as a link may name it). A large game has many
// folders, so at most 4,000 are listed: the engine's folder, then level by level, each in name order. A copy
// in a folder past the 4,000th is not found, and the report does not say that the look stopped.
void GatherGameCopies(const std::wstring& folder, FolderFacts& facts)
{
    if (facts.engines.empty())
        return;
    const std::optional<FileIdentity> checked = IdentityOf(folder);
    const auto isChecked = [&](const std::wstring& at) {
        const std::optional<FileIdentity> there = checked ? IdentityOf(at) : std::nullopt;
        return there ? SameIdentity(*there, *checked) : SameFileName(at, folder);
    };
    std::vector<std::wstring> level = {Wide(facts.engines[0].folder)};
    size_t listed = 0;
    for (int depth = 0; depth <= 2 && !level.empty() && listed < 4000; ++depth) {
        std::vector<std::wstring> next;
        for (const std::wstring& at : level) {
            if (++listed > 4000)
                break;
            const std::vector<FolderEntry> entries = ListFolder(at);
            for (const FolderEntry& e : entries) {
                if (e.folder) {
                    next.push_back(Join(at, e.name));
                    continue;
                }
                if (IsPluginCopy(Join(at, e.name), e.name) && !isChecked(at))
                    facts.gameCopies.push_back(CopyAt(at, e.name));
            }
        }
        level = std::move(next);
    }
}

}  // namespace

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
    // An .asi the user named that is not a copy of ours (by its version resource or its name) is some other
    // plugin: the folder is checked as one without ours, and the report says so.
    if (facts.pluginPresent && !pluginName.empty() && !PluginCopyVersion(plugin, name)) {
        facts.foreignPlugin = Utf8(name);
        facts.pluginPresent = false;
        facts.pluginName = PluginFileName;
    }

    std::vector<std::wstring> secondLevel;  // where a game keeps its plugins two folders down (Data\asi)
    // A folder below reached twice, as through a link to it beside it, is one folder: checked once.
    std::vector<FileIdentity> holding;
    const auto firstTime = [&holding](const std::wstring& below) {
        const std::optional<FileIdentity> id = IdentityOf(below);
        for (const FileIdentity& seen : holding)
            if (id && SameIdentity(seen, *id))
                return false;
        if (id)
            holding.push_back(*id);
        return true;
    };
    for (const FolderEntry& e : entries) {
        if (e.folder && facts.copies.empty()) {
            const std::wstring below = Join(folder, e.name);
            const std::vector<FolderEntry> inside = ListFolder(below);
            const std::vector<PluginCopy> copies = Copies(below, inside, true);
            if (!copies.empty() && firstTime(below))
                facts.copiesBelow.insert(facts.copiesBelow.end(), copies.begin(), copies.end());
            for (const FolderEntry& deeper : inside)
                if (deeper.folder)
                    secondLevel.push_back(Join(below, deeper.name));
        } else if (!e.folder && EndsWith(e.name, L".exe") && !SameFileName(e.name, L"velbrook-check.exe")) {
            facts.gameNear = true;
        } else if (!e.folder && StartsWithOurName(e.name) && !EndsWith(e.name, L".asi") &&
                   !SameFileName(e.name, Wide(SettingsFileName)) && !SameFileName(e.name, L"velbrook-check.exe") &&
                   !SameFileName(e.name, Wide(SettingsFileName) + L".bak")) {  // --set-keys keeps it
            facts.otherFiles.push_back(Utf8(e.name));
            // A settings file under another name may hold the values the user meant: the fixes keep them.
            if (FoldedPath(Utf8(e.name)).find(".INI") != std::string::npos)
                if (const auto bytes = ReadStart(Join(folder, e.name), 64u << 10)) {
                    const TextEncoding encoding = EncodingOf(*bytes);
                    facts.otherSettings.push_back({Utf8(e.name), *bytes, AnsiText(*bytes, encoding), encoding});
                }
        }
    }
    if (facts.copiesBelow.empty())
        for (const std::wstring& below : secondLevel) {
            const std::vector<PluginCopy> copies = Copies(below, ListFolder(below), true);
            if (!copies.empty() && firstTime(below))
                facts.copiesBelow.insert(facts.copiesBelow.end(), copies.begin(), copies.end());
        }
    GatherSettings(folder, facts);
    GatherEngines(folder, facts);

    // The unpacked zip holds the checker and its two texts beside the plugin; a Downloads folder holds
    // installers too, so neither rule looks at the folders above.
    facts.packageHere = facts.pluginPresent;
    for (const wchar_t* shipped : {L"velbrook-check.exe", L"INSTALL.txt", L"LICENSE.txt"})
        facts.packageHere &= Exists(Join(folder, shipped));
    const std::wstring downloads = KnownFolder(FOLDERID_Downloads);
    facts.inDownloads = !downloads.empty() && WithinFolder(folder, downloads);
    // A mod in a mods folder, or a folder in one, where the game folder's check finds a mod manager's copies.
    for (const std::wstring& mod : {folder, Parent(folder)})
        facts.inModFolder |= SameFileName(Parent(mod), Join(Parent(Parent(mod)), L"mods"));
    facts.backupPresent = Exists(Join(folder, Wide(SettingsFileName) + L".bak"));

    facts.pluginPath = ReadValues(plugin, facts.values, facts.pluginPathLength);
    const std::wstring store = VirtualStoreFolder(folder);
    if (!store.empty() && Exists(Join(store, Wide(SettingsFileName)), &isFolder) && !isFolder) {
        // Judged as the game that is given the copy reads it; the folder's own file is named beside it.
        facts.virtualStore = Utf8(Join(store, Wide(SettingsFileName)));
        facts.folderSettings = facts.settings;
        std::copy(std::begin(facts.values), std::end(facts.values), std::begin(facts.folderValues));
        facts.settingsAbove.clear();
        facts.settingsError.clear();
        facts.settingsBytes.clear();
        facts.settingsAnsi.clear();
        facts.settingsEncoding.reset();
        facts.settingsSize = 0;
        GatherSettings(store, facts);
        size_t ignored = 0;
        ReadValues(Join(store, name), facts.values, ignored);
    }
    GatherKeyboard(facts);
    return facts;
}

void GatherOtherCopies(FolderFacts& facts)
{
    const std::wstring folder = Wide(facts.folder);
    GatherGameCopies(folder, facts);
    if (facts.copies.empty() && facts.copiesBelow.empty() && facts.foreignPlugin.empty())
        GatherModCopies(folder, facts);
}
