/*
 * Compares the folder being checked with the copies of the plugin that running programs have
 * loaded. One pass over the programs reports changed settings and double loading at once, and
 * collects what can be judged only at the end: whether some program has this folder's copy, which
 * other copies relate to this folder, and which programs could not be opened. The findings about
 * another copy and about denied access therefore come after the loop.
 */
#include <algorithm>

#include "check/checks/checks.h"
#include "check/checks/common.h"
#include "check/paths.h"
#include "check/running_view.h"
#include "check/text.h"
#include "settings/file_name.h"

namespace {

// Whether a path is the folder or lies below it.
bool Within(const std::string& path, const std::string& folder)
{
    // The character after the common start must be a backslash, or "C:\Games2" would count as
    // lying in "C:\Games". An empty folder contains nothing.
    const std::string p = FoldedPath(path), f = FoldedPath(folder);
    return !f.empty() && (p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '\\'));
}

// The process id tells apart two running instances of the same program.
std::string Who(const RunningProgram& p)
{
    return WholePath(p.program) + " (pid " + std::to_string(p.pid) + ")";
}

}  // namespace

void CheckRunning(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    std::vector<std::string> denied, changed, related;
    bool thisFolder = false, elsewhere = false;
    for (const RunningProgram& p : facts.running) {
        // Nothing is known about the copies in such a program, so it counts neither for this
        // folder nor for another.
        if (p.accessDenied) {
            denied.push_back(p.program);
            continue;
        }
        bool loadsThisCopy = false;
        for (const LoadedCopy& c : p.copies) {
            const std::string settings = SettingsBeside(c);
            if (!InCheckedFolder(c, facts)) {
                // Another game's copy: the Running section names it; here only the one related to this
                // folder points the way.
                elsewhere = true;
                // Two layouts count as related: the folder checked lies within the program's
                // folder, or the loaded copy lies within the parent of the folder checked. For
                // D:\Game\old, a copy in D:\Game\plugins fits the second.
                if (Within(facts.folder, FolderOf(p.program)) || Within(FolderOf(c.path), FolderOf(facts.folder)))
                    related.push_back(WholePath(FolderOf(c.path)) + ", whose copy " + Who(p) + " has loaded");
                continue;
            }
            // thisFolder holds for the whole run and silences the final warning; loadsThisCopy is
            // for this program alone.
            thisFolder = loadsThisCopy = true;
            // Two programs can share one settings file, so its folded path is remembered and it is
            // reported once.
            if (c.settingsPresent && c.settingsChangedSinceStart &&
                std::find(changed.begin(), changed.end(), FoldedPath(settings)) == changed.end()) {
                changed.push_back(FoldedPath(settings));
                Add(out, "running.settings-changed", Severity::Warning, "running",
                    WholePath(settings) +
                        " changed after the game started: the game may be using the values it read before; "
                        "restart the game to use the new ones.");
            }
        }
        // Must follow the loop over the copies, which sets loadsThisCopy.
        if (p.copies.size() > 1 && loadsThisCopy) {
            std::vector<std::string> names;
            for (const LoadedCopy& c : p.copies)
                names.push_back(WholePath(c.path));
            Add(out, "running.copies-in-one-game", Severity::Warning, "running",
                Who(p) + " has " + std::to_string(p.copies.size()) + " copies of the plugin loaded: " +
                    JoinList(names) +
                    ". Every copy runs, so each key acts once per copy. Fix: keep one copy in the plugin folder.");
        }
    }
    // No running game has this folder's copy: the Running section lists theirs; the fix names the folder of
    // the one that relates to this one, where there is one.
    if (elsewhere && !thisFolder && related.empty())
        Add(out, "running.not-this-copy", Severity::Warning, "running",
            "No running program has this folder's copy of the plugin loaded; the Running section names the copies "
            "they have. Fix: check the folder of the game you play, and edit the " +
                std::string(SettingsFileName) + " there.");
    else if (elsewhere && !thisFolder)
        Add(out, "running.not-this-copy", Severity::Warning, "running",
            "No running program has this folder's copy of the plugin loaded. Fix: check " + related[0] +
                ", and edit the " + SettingsFileName + " there.");
    // Names at most three programs and counts the rest: five denied give three names and "and 2
    // more".
    if (!denied.empty()) {
        std::vector<std::string> names;
        for (size_t i = 0; i < denied.size() && i < 3; ++i)
            names.push_back(WholePath(denied[i]));
        std::string list = JoinList(names);
        if (denied.size() > 3)
            list += " and " + std::to_string(denied.size() - 3) + " more";
        Add(out, "running.access-denied", Severity::Note, "running",
            "This check may not look into " +
                std::string(denied.size() == 1 ? "a running program" : "running programs") +
                " (access denied): " + list + ". If " + (denied.size() == 1 ? "it is" : "one of them is") +
                " the game (a game run as administrator, say), run velbrook-check with the same rights to see "
                "which copy of the plugin it loaded.");
    }
}
