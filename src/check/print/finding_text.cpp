/*
 * Words a finding's message, then puts the first write of its fix in place of {edit} and its
 * removed lines in place of {lines}; without such a part the mark is left alone.
 */
#include "check/print/finding_text.h"

#include "check/words/say.h"
#include "check/words/text.h"

namespace {

void Replace(std::string& text, const std::string& mark, const std::string& by)
{
    // The search goes on after the inserted text, so a value that itself contains the mark is not
    // replaced again without end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

}  // namespace

std::string FindingText(const Finding& f)
{
    // The words of a fix come from its edit, so the two cannot part.
    std::string words = Worded(f.message);
    if (!f.fix.write.empty())
        Replace(words, "{edit}", f.fix.write[0].first + "=" + f.fix.write[0].second);
    if (!f.fix.removeLines.empty()) {
        std::vector<std::string> lines;
        for (int line : f.fix.removeLines)
            lines.push_back(std::to_string(line));
        Replace(words, "{lines}",
                SayN("line {list}", "lines {list}", f.fix.removeLines.size(), {{"list", JoinList(lines)}}));
    }
    return words;
}
