#include "check/running_view.h"

#include "check/format.h"
#include "settings/settings.h"

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string SettingsBeside(const LoadedCopy& copy)
{
    return FolderOf(copy.path) + "\\" + SettingsFileName;
}

std::vector<std::pair<std::string, std::string>> RunningLines(const FolderFacts& facts)
{
    std::vector<std::pair<std::string, std::string>> r;
    if (!facts.runningLooked)
        return r;
    for (const RunningProgram& p : facts.running) {
        if (p.accessDenied)
            continue;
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
