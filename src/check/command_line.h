// The checker's command line, read without the platform: what it asks for, or why it cannot be done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Check, Keys, SetKeys, Help, Version, Codes };
    Action action = Action::Check;
    bool noPause = false;
    bool json = false;                 // the check as one JSON document
    std::string language;              // the language tag --lang gave ("de", "pt-BR"), or empty for Windows' own
    std::vector<std::string> targets;  // the folder or file to check, as given (UTF-8); more than one is for
                                       // the caller to explain (a path with blanks, unquoted)
    std::string error;                 // what makes it unusable, for one line on standard error
};

// The arguments after the program's name. Options in their -- or / form; help, version and codes answer
// at once, whatever follows, but in the language --lang chose wherever it stands: "--lang de",
// "--lang=de", "/lang:de", "/LANG de".
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Puts in use the language `tag` names (from --lang), or where it is empty the one of Windows' display
// language (`displayLangId`), else English. A tag with no catalogue leaves the display language in use and
// gives the one line that refuses it; otherwise the result is empty.
std::string ChooseLanguage(const std::string& tag, uint16_t displayLangId);
