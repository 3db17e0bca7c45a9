#include "check/running_view.h"

#include "check/paths.h"
#include "check/text.h"
#include "settings/file_name.h"

std::string SettingsBeside(const LoadedCopy& copy)
{
    return FolderOf(copy.path) + "\\" + SettingsFileName;
}

bool InCheckedFolder(const LoadedCopy& copy, const FolderFacts& facts)
{
    return copy.inCheckedFolder || SamePath(FolderOf(copy.path), facts.folder);
}

std::vector<std::pair<std::string, std::string>> RunningLines(const FolderFacts& facts)
{
    std::vector<std::pair<std::string, std::string>> r;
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
            r.push_back({"pid " + std::to_string(p.pid),
                         p.copies.size() > 1 ? WholePath(p.copies[0].path) + " and " +
                                 std::to_string(p.copies.size() - 1) + " more"
                                             : WholePath(p.copies[0].path)});
            continue;
        }
        r.push_back({"pid " + std::to_string(p.pid), WholePath(p.program)});
        if (!p.started.empty())
            r.push_back({"", "started " + p.started});
        for (const LoadedCopy& c : p.copies) {
            r.push_back({"", "loaded  " + WholePath(c.path)});
            r.push_back({"",
                         "reads   " + WholePath(SettingsBeside(c)) +
                             (!c.settingsPresent                ? " (not there: every setting is 0)"
                                  : c.settingsChangedSinceStart ? " (changed since the start)"
                                                                : " (unchanged since the start)")});
        }
    }
    if (r.empty())
        r.push_back({"", "no running program has velbrook.asi loaded"});
    return r;
}
