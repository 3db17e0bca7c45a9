#include "check/command_line.h"

namespace {

// An option in its -- form or its / form, in any case as Windows tools take them: "--codes", "/CODES".
bool IsOption(const std::string& arg, const char* name)
{
    std::string folded = arg;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded == std::string("--") + name || folded == std::string("/") + name;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    bool keys = false, setKeys = false;
    for (std::string arg : args) {
        if (IsOption(arg, "help") || arg == "/?" || arg == "-h" || arg == "-H") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (IsOption(arg, "version")) {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (IsOption(arg, "codes")) {
            line.action = CommandLine::Action::Codes;
            return line;
        }
        if (IsOption(arg, "no-pause")) {
            line.noPause = true;
        } else if (IsOption(arg, "json")) {
            line.json = true;
        } else if (IsOption(arg, "keys")) {
            keys = true;
        } else if (IsOption(arg, "set-keys")) {
            setKeys = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            line.error = "unknown option " + arg + " (see --help)";
            return line;
        } else {
            // cmd's quoting leaves a quote where a quoted path ended in a backslash: "C:\x\" is C:\x".
            if (!arg.empty() && arg.back() == '"')
                arg.pop_back();
            line.targets.push_back(arg);
        }
    }
    if (keys && setKeys)
        line.error = "give --keys or --set-keys, not both";
    else if (line.json && (keys || setKeys))
        line.error = std::string("--json is for the check itself, not for ") + (keys ? "--keys" : "--set-keys");
    line.action = setKeys ? CommandLine::Action::SetKeys
        : keys            ? CommandLine::Action::Keys
                          : CommandLine::Action::Check;
    return line;
}
