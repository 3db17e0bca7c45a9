/*
 * Turns the gathered facts about running programs into rows of a label and a text. A program that
 * has loaded a copy from the checked folder gets its own path, its start time and two rows for
 * each loaded copy; one with copies only from elsewhere gets a single row. The facts are only
 * read.
 */
#include "check/judge/running_view.h"

#include <algorithm>

#include "check/facts/paths.h"
#include "check/words/message.h"
#include "check/words/text.h"
#include "settings/file_name.h"

std::string SettingsBeside(const LoadedCopy& copy)
{
    return FolderOf(copy.path) + "\\" + SettingsFileName;
}

bool InCheckedFolder(const LoadedCopy& copy, const FolderFacts& facts)
{
    return copy.inCheckedFolder || SamePath(FolderOf(copy.path), facts.folder);
}

std::vector<RunningLine> RunningLines(const FolderFacts& facts)
{
    std::vector<RunningLine> r;
    // No rows at all means that nobody looked; a look that found nothing gives the one row at the
    // end.
    if (!facts.runningLooked)
        return r;
    const auto hasThisCopy = [&facts](const RunningProgram& p) {
        for (const LoadedCopy& c : p.copies)
            if (InCheckedFolder(c, facts))
                return true;
        return false;
    };
    for (const RunningProgram& p : facts.running) {
        if (p.accessDenied)
            continue;
        // Another folder's copy is one line a program, its copy's path (which names the game's folder): ten
        // games running must not bury this folder's report.
        if (!hasThisCopy(p)) {
            // Needs at least one copy: the gathering code adds a program without copies only when
            // access was denied. Three copies read as the first path "and 2 more".
            r.push_back({"pid " + std::to_string(p.pid), "",
                         p.copies.size() > 1 ? MsgN("{path} and {n} more", "{path} and {n} more", p.copies.size() - 1,
                                                    {{"path", WholePath(p.copies[0].path)}})
                                             : Message(WholePath(p.copies[0].path))});
            continue;
        }
        r.push_back({"pid " + std::to_string(p.pid), "", WholePath(p.program)});
        if (!p.started.empty())
            r.push_back({"", Msg("started"), p.started});
        // One matching copy is enough to list them all, those from other folders too.
        for (const LoadedCopy& c : p.copies) {
            const MessageArgs path = {{"path", WholePath(SettingsBeside(c))}};
            r.push_back({"", Msg("loaded"), WholePath(c.path)});
            // Presence is tested first, since a missing file also has its changed flag false and
            // would read as unchanged.
            r.push_back({"", Msg("reads"),
                         !c.settingsPresent                ? Msg("{path} (not there: every setting is 0)", path)
                             : c.settingsChangedSinceStart ? Msg("{path} (changed since the start)", path)
                                                           : Msg("{path} (unchanged since the start)", path)});
        }
    }
    if (r.empty())
        r.push_back({"", "", Msg("no running program has velbrook.asi loaded")});
    return r;
}
