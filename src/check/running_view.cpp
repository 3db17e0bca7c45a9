/*
 * Turns the running programs listed in the facts into rows for the report, in the order the facts
 * give them. A program that loaded a copy from the checked folder gets a block of rows, any other
 * a single row, and one that denied access none. An empty result means that nobody looked; a
 * search that yields no row gives one sentence instead.
 */
#include "check/running_view.h"

#include <algorithm>

#include "check/paths.h"
#include "check/say.h"
#include "check/text.h"
#include "settings/file_name.h"

std::string SettingsBeside(const LoadedCopy& copy)
{
    return FolderOf(copy.path) + "\\" + SettingsFileName;
}

// Either sign is enough: the flag on the copy, or a folder that SamePath takes as equal to the
// checked one.
bool InCheckedFolder(const LoadedCopy& copy, const FolderFacts& facts)
{
    return copy.inCheckedFolder || SamePath(FolderOf(copy.path), facts.folder);
}

std::vector<RunningLine> RunningLines(const FolderFacts& facts)
{
    std::vector<RunningLine> r;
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
            // The first copy stands for the rest: with three copies n is 2, which reads "... and 2
            // more" in English.
            r.push_back({"pid " + std::to_string(p.pid), "",
                         p.copies.size() > 1 ? SayN("{path} and {n} more", "{path} and {n} more", p.copies.size() - 1,
                                                    {{"path", WholePath(p.copies[0].path)}})
                                             : WholePath(p.copies[0].path)});
            continue;
        }
        r.push_back({"pid " + std::to_string(p.pid), "", WholePath(p.program)});
        // The three words in one column, as wide as the widest in the language shown.
        const std::string started = Say("started"), loaded = Say("loaded"), reads = Say("reads");
        // Counted in cells, since translated words may be wide. The extra cell keeps a blank after
        // the widest word, and as no word exceeds the width, the unsigned subtraction in `label`
        // cannot wrap: "started" gives 8, so "reads" gets three blanks.
        const size_t width = std::max({CellWidth(started), CellWidth(loaded), CellWidth(reads)}) + 1;
        const auto label = [width](const std::string& word) {
            return word + std::string(width - CellWidth(word), ' ');
        };
        if (!p.started.empty())
            r.push_back({"", label(started), p.started});
        for (const LoadedCopy& c : p.copies) {
            const Args path = {{"path", WholePath(SettingsBeside(c))}};
            r.push_back({"", label(loaded), WholePath(c.path)});
            // A missing file is tested first, so the changed flag counts only where the file is
            // present.
            r.push_back({"", label(reads),
                         (!c.settingsPresent                ? Say("{path} (not there: every setting is 0)", path)
                              : c.settingsChangedSinceStart ? Say("{path} (changed since the start)", path)
                                                            : Say("{path} (unchanged since the start)", path))});
        }
    }
    if (r.empty())
        r.push_back({"", "", Say("no running program has velbrook.asi loaded")});
    return r;
}
