/*
 * Judges each ScriptDragon.dll that was found, then where the engine lies in relation to the
 * plugin. The loop gives an engine file at most one finding, from the first test it fails, so each
 * later test can count on the earlier ones having passed. After the loop comes at most one finding
 * on placement: either the folder looks like the unpacked download, or the plugin is here with no
 * engine in the folders above.
 */
#include <algorithm>

#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/words/text.h"
#include "engine/messages.h"
#include "engine/names.h"

void CheckEngine(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    for (const EngineFile& e : facts.engines) {
        const MessageArgs args = {{"folder", WholePath(e.folder)}};
        // Tested first, because the kind, the damage and the exports all come from reading the
        // file. It is a note and not an error, since failing to read the file here says nothing
        // about whether the game can load it.
        if (!e.readable) {
            Add(out, "engine.unreadable", Severity::Note, "engine",
                MsgIn("engine.unreadable",
                      "ScriptDragon.dll in {folder} cannot be read by this check, so its entry points are not known.",
                      args));
        } else if (e.image.kind != ImageKind::Dll32) {
            // These arguments add the message box text that the plugin shows when the engine is
            // missing, because a file that Windows cannot load has the same effect as no file.
            const MessageArgs more = {{"folder", WholePath(e.folder)}, {"message", EngineMissingMessage}};
            // Both wordings share one id: a DLL for another processor and a file that is no DLL at
            // all have the same result and the same fix. Only the explanation differs.
            Add(out, "engine.not-a-32-bit-dll", Severity::Error, "engine",
                Sentences({e.image.kind == ImageKind::Not32Bit
                               ? MsgIn("engine.not-a-32-bit-dll",
                                       "ScriptDragon.dll in {folder} is a Windows DLL for another processor (a 64-bit "
                                       "one): a 32-bit game cannot load it, so neither the engine nor the plugin runs "
                                       "from it. If the plugin is loaded another way, it shows \"{message}\" and the "
                                       "game closes.",
                                       more)
                               : MsgIn("engine.not-a-32-bit-dll",
                                       "ScriptDragon.dll in {folder} is not a Windows DLL: a 32-bit game cannot load "
                                       "it, so neither the engine nor the plugin runs from it. If the plugin is loaded "
                                       "another way, it shows \"{message}\" and the game closes.",
                                       more),
                           Msg("Fix: install the 32-bit engine.")}));
        } else if (e.image.damaged) {
            // Damage is tested before the exports, so a file cut short is reported as damaged and
            // not as lacking entry points, which would point to an outdated engine and a different
            // fix.
            Add(out, "engine.damaged", Severity::Error, "engine",
                Sentences({MsgIn("engine.damaged",
                                 "ScriptDragon.dll in {folder} is damaged: its headers or sections run past the end of "
                                 "the file, cut short by a download or a copy that did not finish. Windows cannot load "
                                 "it, so the plugin shows \"{message}\" and the game closes.",
                                 {{"folder", WholePath(e.folder)}, {"message", EngineMissingMessage}}),
                           Msg("Fix: install the engine again.")}));
        } else {
            // The search goes on after the first missing name, so one finding lists them all: an
            // engine that lacks two entry points gives one error with both names, not two errors.
            std::vector<std::string> missing;
            for (const char* entryName : EngineEntryPointNames)
                if (std::find(e.image.exports.begin(), e.image.exports.end(), entryName) == e.image.exports.end())
                    missing.push_back(entryName);
            // A complete engine gives no finding, and the loop goes on to the next file, since
            // another folder may hold a bad copy.
            if (missing.empty())
                continue;
            Add(out, "engine.incomplete", Severity::Error, "engine",
                Sentences({MsgIn("engine.incomplete",
                                 "ScriptDragon.dll in {folder} does not have everything the plugin binds to (missing: "
                                 "{entry_points}): when the plugin binds to it, it shows \"{message}\" and the game "
                                 "closes.",
                                 {{"folder", WholePath(e.folder)},
                                  {"entry_points", JoinList(missing)},
                                  {"message", EngineIncompleteMessage}}),
                           Msg("Fix: install the latest engine.")}));
        }
    }
    // Where the engine is, said of a plugin in this folder only; with no game near either, it is the download.
    if (LooksLikeTheDownload(facts)) {
        // The strongest evidence is tried first: the package's own files beside the plugin, then a
        // Downloads folder, and last the mere absence of an engine and a game. The number of
        // levels looked at chooses the wording: 1 gives "the folder above it", 3 gives "the 3
        // folders above it".
        const Message why = facts.packageHere
            ? MsgN("As velbrook-check.exe, INSTALL.txt and LICENSE.txt are beside the plugin, and ScriptDragon.dll is "
                   "not in this folder or the folder above it, this looks like the unpacked zip, not a game's plugin "
                   "folder, and no game loads the plugin from here.",
                   "As velbrook-check.exe, INSTALL.txt and LICENSE.txt are beside the plugin, and ScriptDragon.dll is "
                   "not in this folder or the {n} folders above it, this looks like the unpacked zip, not a game\'s "
                   "plugin folder, and no game loads the plugin from here.",
                   static_cast<unsigned long>(facts.engineLevelsLooked))
            : facts.inDownloads
            ? MsgN(
                  "As this folder is in your Downloads folder, and ScriptDragon.dll is not in it or the folder above "
                  "it, this looks like the unpacked zip, not a game's plugin folder, and no game loads the plugin from "
                  "here.",
                  "As this folder is in your Downloads folder, and ScriptDragon.dll is not in it or the {n} folders "
                  "above it, this looks like the unpacked zip, not a game's plugin folder, and no game loads the "
                  "plugin from here.",
                  static_cast<unsigned long>(facts.engineLevelsLooked))
            : MsgN(
                  "Neither ScriptDragon.dll nor a game's program (.exe) is in this folder or the folder above it: this "
                  "looks like the unpacked zip, not a game's plugin folder, and no game loads the plugin from here.",
                  "Neither ScriptDragon.dll nor a game's program (.exe) is in this folder or the {n} folders above "
                  "it: this looks like the unpacked zip, not a game's plugin folder, and no game loads the plugin from "
                  "here.",
                  static_cast<unsigned long>(facts.engineLevelsLooked));
        // As a warning this raises the exit status to at least 1. Conclude tests the same
        // LooksLikeTheDownload for its verdict, so the finding and the verdict rest on one rule
        // and should change together.
        Add(out, "engine.download", Severity::Warning, "engine",
            Sentences({why,
                       Msg("Fix: copy velbrook.asi and velbrook.ini into the folder from which the engine loads "
                           "its .asi plugins, and check that folder.")}));
    } else if (facts.pluginPresent && (facts.engines.empty() || facts.engines.back().levelsUp == 0)) {
        // Reached when no engine was found, or when the last one listed is in this folder. The
        // last entry stands for the farthest, so the list has to run from this folder upwards:
        // engines at levels 0 and 1 give no note, one at level 0 alone does. It is only a note
        // because the engine may be loaded from somewhere this look does not reach.
        Add(out, "engine.not-near", Severity::Note, "engine",
            Sentences({facts.engines.empty()
                           ? MsgN("ScriptDragon.dll is not in this folder or the folder above it.",
                                  "ScriptDragon.dll is not in this folder or the {n} folders above it.",
                                  static_cast<unsigned long>(facts.engineLevelsLooked))
                           : MsgIn("engine.not-near",
                                   "ScriptDragon.dll is only in this folder, not in the folders "
                                   "above it."),
                       MsgIn("engine.not-near",
                             "An engine that loads the plugin has itself loaded, wherever it is; but if something else "
                             "loads the plugin, Windows looks for the engine beside the game's .exe, in the system "
                             "folders, the working folder and PATH, and without it the plugin shows \"Can't load "
                             "ScriptDragon.dll...\" and the game closes.")}));
    }
}
