#include <algorithm>

#include "check/checks/checks.h"
#include "check/checks/common.h"
#include "check/format.h"
#include "check/running_view.h"
#include "check/text.h"
#include "settings/settings.h"

void CheckRunning(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    std::vector<std::string> denied, changed;
    bool thisFolder = false, anyCopy = false;
    std::string elsewhere;
    for (const RunningProgram& p : facts.running) {
        if (p.accessDenied) {
            denied.push_back(p.program);
            continue;
        }
        const std::string who = WholePath(p.program) + " (pid " + std::to_string(p.pid) + ")";
        for (const LoadedCopy& c : p.copies) {
            anyCopy = true;
            const std::string settings = SettingsBeside(c);
            if (SamePath(FolderOf(c.path), facts.folder))
                thisFolder = true;
            else if (elsewhere.empty())
                elsewhere = who + " uses " + WholePath(c.path) + ", which reads the " + SettingsFileName +
                    " beside it. Fix: check " + WholePath(FolderOf(c.path)) + ", and edit the " + SettingsFileName +
                    " there.";
            if (c.settingsPresent && c.settingsChangedSinceStart &&
                std::find(changed.begin(), changed.end(), FoldedPath(settings)) == changed.end()) {
                changed.push_back(FoldedPath(settings));
                Add(out, Severity::Warning, "running",
                    WholePath(settings) +
                        " changed after the game started: the game may be using the values it read before; "
                        "restart the game to use the new ones.");
            }
        }
        if (p.copies.size() > 1) {
            std::vector<std::string> names;
            for (const LoadedCopy& c : p.copies)
                names.push_back(WholePath(c.path));
            Add(out, Severity::Warning, "running",
                who + " has " + std::to_string(p.copies.size()) + " copies of the plugin loaded: " + JoinList(names) +
                    ". Every copy runs, so each key acts once per copy. Fix: keep one copy in the plugin folder.");
        }
    }
    if (anyCopy && !thisFolder)
        Add(out, Severity::Warning, "running",
            "No running program has this folder's copy of the plugin loaded: " + elsewhere);
    if (!denied.empty()) {
        std::vector<std::string> names;
        for (size_t i = 0; i < denied.size() && i < 3; ++i)
            names.push_back(WholePath(denied[i]));
        std::string list = JoinList(names);
        if (denied.size() > 3)
            list += " and " + std::to_string(denied.size() - 3) + " more";
        Add(out, Severity::Note, "running",
            "This check may not look into " +
                std::string(denied.size() == 1 ? "a running program" : "running programs") +
                " (access denied): " + list + ". If " + (denied.size() == 1 ? "it is" : "one of them is") +
                " the game (a game run as administrator, say), run velbrook-check with the same rights to see "
                "which copy of the plugin it loaded.")
            .aboutEffect = false;
    }
}
