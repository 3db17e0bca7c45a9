#include <algorithm>

#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/judge/checks/common.h"
#include "check/judge/running_view.h"
#include "check/words/text.h"
#include "settings/file_name.h"

namespace {

// Whether a path is the folder or lies below it.
bool Within(const std::string& path, const std::string& folder)
{
    const std::string p = FoldedPath(path), f = FoldedPath(folder);
    return !f.empty() && (p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '\\'));
}

Message Who(const RunningProgram& p)
{
    return Msg("{program} (pid {pid})", {{"program", WholePath(p.program)}, {"pid", static_cast<long long>(p.pid)}});
}

}  // namespace

void CheckRunning(const SettingsView& v, Findings& out)
{
    const FolderFacts& facts = v.facts;
    std::vector<std::string> denied, changed;
    std::vector<Message> related;
    bool thisFolder = false, elsewhere = false;
    for (const RunningProgram& p : facts.running) {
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
                if (Within(facts.folder, FolderOf(p.program)) || Within(FolderOf(c.path), FolderOf(facts.folder)))
                    related.push_back(Msg("{folder}, whose copy {program} has loaded",
                                          {{"folder", WholePath(FolderOf(c.path))}, {"program", Who(p)}}));
                continue;
            }
            thisFolder = loadsThisCopy = true;
            if (c.settingsPresent && c.settingsChangedSinceStart &&
                std::find(changed.begin(), changed.end(), FoldedPath(settings)) == changed.end()) {
                changed.push_back(FoldedPath(settings));
                Add(out, "running.settings-changed", Severity::Warning, "running",
                    MsgIn("running.settings-changed",
                          "{path} changed after the game started: the game may be using the values it read before; "
                          "restart the game to use the new ones.",
                          {{"path", WholePath(settings)}}));
            }
        }
        if (p.copies.size() > 1 && loadsThisCopy) {
            std::vector<std::string> names;
            for (const LoadedCopy& c : p.copies)
                names.push_back(WholePath(c.path));
            Add(out, "running.copies-in-one-game", Severity::Warning, "running",
                Sentences({MsgIn("running.copies-in-one-game",
                                 "{program} has {count} copies of the plugin loaded: {paths}. Every copy runs, so each "
                                 "key acts once per copy.",
                                 {{"program", Who(p)}, {"count", p.copies.size()}, {"paths", JoinList(names)}}),
                           Msg("Fix: keep one copy in the plugin folder.")}));
        }
    }
    // No running game has this folder's copy: the Running section lists theirs; the fix names the folder of
    // the one that relates to this one, where there is one.
    if (elsewhere && !thisFolder && related.empty())
        Add(out, "running.not-this-copy", Severity::Warning, "running",
            Sentences({MsgIn("running.not-this-copy",
                             "No running program has this folder's copy of the plugin loaded; the Running section "
                             "names the copies they have."),
                       Msg("Fix: check the folder of the game you play, and edit the velbrook.ini there.")}));
    else if (elsewhere && !thisFolder)
        Add(out, "running.not-this-copy", Severity::Warning, "running",
            Sentences(
                {MsgIn("running.not-this-copy", "No running program has this folder's copy of the plugin loaded."),
                 Msg("Fix: check {folder}, and edit the velbrook.ini there.", {{"folder", related[0]}})}));
    if (!denied.empty()) {
        std::vector<std::string> names;
        for (size_t i = 0; i < denied.size() && i < 3; ++i)
            names.push_back(WholePath(denied[i]));
        Message list = JoinList(names);
        if (denied.size() > 3)
            list = MsgN("{programs} and {n} more", "{programs} and {n} more", denied.size() - 3, {{"programs", list}});
        Add(out, "running.access-denied", Severity::Note, "running",
            denied.size() == 1
                ? MsgIn("running.access-denied",
                        "This check may not look into a running program (access denied): {programs}. If it is the "
                        "game (a game run as administrator, say), run velbrook-check with the same rights to see "
                        "which copy of the plugin it loaded.",
                        {{"programs", list}})
                : MsgIn("running.access-denied",
                        "This check may not look into running programs (access denied): {programs}. If one of them is "
                        "the game (a game run as administrator, say), run velbrook-check with the same rights to see "
                        "which copy of the plugin it loaded.",
                        {{"programs", list}}));
    }
}
