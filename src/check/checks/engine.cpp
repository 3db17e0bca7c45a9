/*
 * Judges each engine file found in or above the folder, then whether the place itself looks like
 * one a game loads plugins from. The first part gives a file at most one finding, from the first
 * fault that applies, and a sound file gives none. The second part adds at most one finding for
 * the whole folder, whatever the first part said. Both only append to the list; Analyze puts the
 * check's id on the findings afterwards.
 */
#include <algorithm>

#include "check/checks/checks.h"
#include "check/checks/common.h"
#include "check/paths.h"
#include "check/text.h"
#include "engine/names.h"
#include "engine/messages.h"

void CheckEngine(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    for (const EngineFile& e : facts.engines) {
        const std::string where = std::string(EngineDllName) + " in " + WholePath(e.folder);
        // Tested first because nothing in the image facts can be relied on for a file that was not
        // read. A note leaves the exit status alone.
        if (!e.readable) {
            Add(out, "engine.unreadable", Severity::Note, "engine",
                where + " cannot be read by this check, so its entry points are not known.");
        } else if (e.image.kind != ImageKind::Dll32) {
            Add(out, "engine.not-a-32-bit-dll", Severity::Error, "engine",
                where +
                    (e.image.kind == ImageKind::Not32Bit ? " is a Windows DLL for another processor (a 64-bit one)"
                                                         : " is not a Windows DLL") +
                    ": a 32-bit game cannot load it, so neither the engine nor the plugin runs from it. If the plugin "
                    "is loaded another way, it shows \"" +
                    EngineMissingMessage + "\" and the game closes. Fix: install the 32-bit engine.");
        } else if (e.image.damaged) {
            Add(out, "engine.damaged", Severity::Error, "engine",
                where +
                    " is damaged: its headers or sections run past the end of the file, cut short by a download or "
                    "a copy that did not finish. Windows cannot load it, so the plugin shows \"" +
                    EngineMissingMessage + "\" and the game closes. Fix: install the engine again.");
        } else {
            // Reached only by a readable, undamaged 32-bit DLL, so a name not in its exports is
            // really lacking. Names must match exactly, case included, and the message lists them
            // in the order of EngineEntryPointNames.
            std::vector<std::string> missing;
            for (const char* entryName : EngineEntryPointNames)
                if (std::find(e.image.exports.begin(), e.image.exports.end(), entryName) == e.image.exports.end())
                    missing.push_back(entryName);
            if (missing.empty())
                continue;
            Add(out, "engine.incomplete", Severity::Error, "engine",
                where + " lacks " + JoinList(missing) + ": when the plugin binds to it, it shows \"" +
                    EngineIncompleteMessage + "\" and the game closes. Fix: install the latest engine.");
        }
    }
    // Where the engine is, said of a plugin in this folder only; with no game near either, it is the download.
    if (LooksLikeTheDownload(facts)) {
        // The strongest sign is named first: the package's own files beside the plugin, then the
        // Downloads folder, and last the lack of both an engine and a game's program.
        const std::string why = facts.packageHere
            ? "velbrook-check.exe, INSTALL.txt and LICENSE.txt are beside the plugin, and " +
                std::string(EngineDllName) + " is not in this folder or the " +
                std::to_string(facts.engineLevelsLooked) + " folders above it"
            : facts.inDownloads
            ? "this folder is in your Downloads folder, and " + std::string(EngineDllName) + " is not in it or the " +
                std::to_string(facts.engineLevelsLooked) + " folders above it"
            : "Neither " + std::string(EngineDllName) + " nor a game's program (.exe) is in this folder or the " +
                std::to_string(facts.engineLevelsLooked) + " folders above it";
        // The first two reasons become a clause after "As "; the third opens with a capital
        // "Neither" and stands without it.
        Add(out, "engine.download", Severity::Warning, "engine",
            (facts.packageHere || facts.inDownloads ? "As " : "") + why +
                ": this looks like the download, not a game's plugin folder, and no game loads the "
                "plugin from here. Fix: copy velbrook.asi and velbrook.ini into the folder from which the engine "
                "loads its .asi plugins, and check that folder.");
    } else if (facts.pluginPresent && (facts.engines.empty() || facts.engines.back().levelsUp == 0)) {
        // The empty test guards back(). The last engine stands for the farthest one, so this
        // relies on the list running from the nearest folder upward: levels 0 and 2 give no note,
        // level 0 alone does.
        Add(out, "engine.not-near", Severity::Note, "engine",
            std::string(EngineDllName) +
                (facts.engines.empty() ? " is not in this folder or the " + std::to_string(facts.engineLevelsLooked) +
                         " folders above it."
                                       : " is only in this folder, not in the folders above it.") +
                " An engine that loads the plugin has itself loaded, wherever it is; but if something else loads "
                "the plugin, Windows looks for the engine beside the game's .exe, in the system folders, the "
                "working folder and PATH, and without it the plugin shows \"Can't load " +
                EngineDllName + "...\" and the game closes.");
    }
}
