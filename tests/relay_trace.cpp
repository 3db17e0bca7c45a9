/*
 * Turns the text of a relay trace into facts that a test can assert on. A case-insensitive line
 * filter finds the lines of interest, and both the message box parser and the return-value check
 * start from it. The parser moves one offset through a call's arguments, so the text, the caption
 * and the style have to be read in that order. A parsed box is then compared with a wanted text,
 * with allowance for a string that the trace cut.
 */
#include "relay_trace.h"

#include <cctype>
#include <sstream>

static std::string Lower(std::string text)
{
    // The cast comes first because std::tolower is undefined for a negative char, which a byte
    // above 0x7F can be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> TraceLines(const std::string& relay, const std::string& what)
{
    std::vector<std::string> found;
    std::istringstream lines(relay);
    std::string line;
    while (std::getline(lines, line))
        if (Lower(line).find(Lower(what)) != std::string::npos)
            found.push_back(line);
    return found;
}

// Reads a quoted string at `at`, as Wine writes it (backslash escapes); moves `at` past it and a "..." mark.
static std::string QuotedString(const std::string& args, size_t& at, bool& cut)
{
    std::string text;
    at = args.find('"', at);
    if (at == std::string::npos)
        return text;
    for (++at; at < args.size() && args[at] != '"'; ++at) {
        if (args[at] == '\\' && at + 1 < args.size()) {
            const char escaped = args[++at];
            // Any other escaped character stands for itself, so \" gives a quote that does not end
            // the string.
            text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
        } else {
            text += args[at];
        }
    }
    ++at;
    cut = args.compare(at, 3, "...") == 0;
    if (cut)
        at += 3;
    return text;
}

// A relay line reads: Call user32.MessageBoxA(00000000,0063f690 "text",66aa7060 "caption",00000010) ret=...
std::vector<MessageBoxCall> MessageBoxes(const std::string& relay)
{
    std::vector<MessageBoxCall> boxes;
    const std::string call = "call user32.messageboxa(";
    for (const std::string& line : TraceLines(relay, call)) {
        // Lower keeps the length, so an offset found in the lowered copy also fits the original
        // line.
        const std::string args = line.substr(Lower(line).find(call) + call.size());
        MessageBoxCall box;
        box.owner = args.substr(0, args.find(','));
        size_t at = 0;
        box.text = QuotedString(args, at, box.textCut);
        bool captionCut = false;
        box.caption = QuotedString(args, at, captionCut);
        const size_t style = args.find(',', at) + 1;
        box.style = args.substr(style, args.find(')', style) - style);
        boxes.push_back(box);
    }
    return boxes;
}

bool ShowsText(const MessageBoxCall& box, const std::string& text)
{
    // An empty cut text is refused because it would be a prefix of every text.
    return box.textCut ? !box.text.empty() && text.compare(0, box.text.size(), box.text) == 0 : box.text == text;
}

bool PluginReturnedTrue(const std::string& relay, const std::string& reason)
{
    for (const std::string& line : TraceLines(relay, "L\"velbrook.asi\",reason=" + reason + ",")) {
        // Lines that match the module and reason but are not returns are passed over; the first
        // return line decides.
        if (line.rfind("Ret  PE DLL") == std::string::npos)
            continue;
        const size_t at = line.rfind("retval=");
        return at != std::string::npos && line.substr(at + 7, line.find_first_of(" \r", at) - at - 7) == "1";
    }
    return false;
}
