// The findings of the engine beside the plugin.
#include "finding_rows.h"

// Each row starts from the Good settings, so it is the change to the engine facts that brings the
// finding. EngineIs and the lambdas that edit engines[0] rely on Facts having put one engine
// there. The initialisers must keep the order of FindingCase's fields, and a field left out takes
// its default: no forbidden text, and -1 for the status.
std::vector<FindingCase> EngineRows()
{
    // The first two rows differ in which name is gone: the last of the list, BSString_Free, or
    // dyn_cast. A check that stopped one name early would still pass the dyn_cast row, but not the
    // other. The row for an engine only in the plugin folder has every export and levelsUp 0, so
    // its place alone is what gets reported.
    return {
        // The engine, read as data.
        {.name = "engine_lacking_its_last_entry",
         .check = "engine",
         .finding = "engine.incomplete",
         .ini = Good,
         .change = EngineIs(ImageKind::Dll32, AllButTheLastEntryPoint(), 2),
         .severity = Severity::Error,
         .says = "(missing: BSString_Free): when the plugin binds to it"},
        {.name = "engine_lacking_an_entry",
         .check = "engine",
         .finding = "engine.incomplete",
         .ini = Good,
         .change = EngineIs(ImageKind::Dll32, NineEntryPoints(), 2),
         .severity = Severity::Error,
         .says = "ScriptDragon.dll in C:\\Games\\Example does not have everything the plugin binds to (missing: "
                 "dyn_cast): when the plugin binds to it, it shows "
                 "\"ScriptDragon "
                 "engine dll `ScriptDragon.dll` has not all needed functions inside, exiting\" and the game closes."},
        {.name = "engine_for_another_processor",
         .check = "engine",
         .finding = "engine.not-a-32-bit-dll",
         .ini = Good,
         .change = EngineIs(ImageKind::Not32Bit, {}, 2),
         .severity = Severity::Error,
         .says = "ScriptDragon.dll in C:\\Games\\Example is a Windows DLL for another processor (a 64-bit one)"},
        {.name = "engine_cut_short",
         .check = "engine",
         .finding = "engine.damaged",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 f.engines[0].levelsUp = 2;
                 // Only the flag is set, so the kind and exports from Facts stay. EngineIs would
                 // not do here: it replaces the whole image and takes no damaged argument. The
                 // forbidden "lacks" keeps a damaged engine from also being reported as one with
                 // missing entry points.
                 f.engines[0].image.damaged = true;
             },
         .severity = Severity::Error,
         .says =
             "ScriptDragon.dll in C:\\Games\\Example is damaged: its headers or sections run past the end of the file, "
             "cut short by a download or a copy that did not finish. Windows cannot load it, so the plugin shows "
             "\"Can't "
             "load ScriptDragon.dll, download latest version from ",
         .never = "lacks"},
        {.name = "engine_not_a_dll",
         .check = "engine",
         .finding = "engine.not-a-32-bit-dll",
         .ini = Good,
         .change = EngineIs(ImageKind::NotWindows, {}, 2),
         .severity = Severity::Error,
         .says = "is not a Windows DLL"},
        {.name = "engine_this_check_cannot_read",
         .check = "engine",
         .finding = "engine.unreadable",
         .ini = Good,
         .change = [](FolderFacts& f) { f.engines[0].readable = false; },
         .severity = Severity::Note,
         .says = "ScriptDragon.dll in C:\\Games\\Example cannot be read by this check"},
        {.name = "engine_only_in_the_plugin_folder",
         .check = "engine",
         .finding = "engine.not-near",
         .ini = Good,
         .change = EngineIs(ImageKind::Dll32, {std::begin(EngineEntryPointNames), std::end(EngineEntryPointNames)}, 0),
         .severity = Severity::Note,
         .says = "ScriptDragon.dll is only in this folder, not in the folders above it."},
        {.name = "no_engine_near",
         .check = "engine",
         .finding = "engine.not-near",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 f.engines.clear();
                 // This flag is what separates the row from the_download_folder. With no engine
                 // and no game near, the finding is the engine.download warning; with a game near,
                 // it is only a note.
                 f.gameNear = true;
             },
         .severity = Severity::Note,
         .says = "ScriptDragon.dll is not in this folder or the 3 folders above it."},
        {.name = "the_download_folder",
         .check = "engine",
         .finding = "engine.download",
         .ini = Good,
         .change = [](FolderFacts& f) { f.engines.clear(); },
         .severity = Severity::Warning,
         .says = "Neither ScriptDragon.dll nor a game's program (.exe) is in this folder or the 3 folders above it: "
                 "this looks "
                 "like the unpacked zip"},
        // A mod manager's mod, even one unpacked whole from the zip, is loaded by the manager: no download.
        {.name = "a_mod_managers_mod_folder",
         .check = "engine",
         .finding = "engine.not-near",
         .ini = Good,
         .change =
             [](FolderFacts& f) {
                 f.engines.clear();
                 // Set together with inModFolder to show which one wins. Signs of the unpacked
                 // package must not bring back the download warning once the folder is a mod
                 // manager's, which the forbidden "unpacked zip" also checks.
                 f.packageHere = true;
                 f.inModFolder = true;
             },
         .severity = Severity::Note,
         .says = "ScriptDragon.dll is not in this folder or the 3 folders above it.",
         .never = "unpacked zip"},
    };
}
