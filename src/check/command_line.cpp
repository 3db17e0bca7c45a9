#include "check/command_line.h"

#include <optional>

#include "check/words/languages.h"
#include "check/words/say.h"

namespace {

// An option in its -- form or its / form, in any case as Windows tools take them: "--codes", "/CODES".
bool IsOption(const std::string& arg, const char* name)
{
    // Only ASCII letters are folded, and `name` is compared as it is, so callers must give it in
    // lower case.
    std::string folded = arg;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded == std::string("--") + name || folded == std::string("/") + name;
}

// The value of --lang in its forms, or nothing where `arg` is not it; `next` is the argument after it.
std::optional<std::string> LanguageOption(const std::string& arg, const std::string* next, bool& tookNext)
{
    // The folded copy is only for comparing. Folding keeps the length, so the value can be cut
    // from `arg` with its case kept: "/LANG:pt-BR" gives "pt-BR".
    std::string folded = arg;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const char* form : {"--lang=", "--lang:", "/lang:", "/lang="})
        if (folded.rfind(form, 0) == 0)
            return arg.substr(std::string(form).size());
    if (folded != "--lang" && folded != "/lang")
        return std::nullopt;
    // With no argument after it, the result is an empty string and not nullopt: still a --lang,
    // which IsLanguageTag then turns down by its length.
    tookNext = next != nullptr;
    return next != nullptr ? *next : std::string();
}

// A language tag as BCP 47 writes one, as far as --lang needs: letters, digits, '-' and '_'.
bool IsLanguageTag(const std::string& tag)
{
    if (tag.size() < 2 || tag.size() > 35)
        return false;
    for (char c : tag)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& input)
{
    CommandLine line;
    std::vector<std::string> args;
    // Kept apart from line.error until the second pass is over, so that a bad --lang does not stop
    // --help from answering.
    std::string languageError;
    for (size_t i = 0; i < input.size(); ++i) {
        bool tookNext = false;
        const std::optional<std::string> tag =
            LanguageOption(input[i], i + 1 < input.size() ? &input[i + 1] : nullptr, tookNext);
        if (!tag) {
            args.push_back(input[i]);
            continue;
        }
        // Steps over the value too, or the "de" of "--lang de" would end up among the targets.
        i += tookNext ? 1 : 0;
        if (IsLanguageTag(*tag))
            line.language = *tag;
        else
            languageError = Say("--lang needs a language code, such as --lang de or --lang pt-BR (see --help)");
    }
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
            // A lone "-" is a target, and so is an unknown word after "/", since it may be a path.
            setKeys = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            line.error = Say("unknown option {option} (see --help)", {{"option", arg}});
            return line;
        } else {
            // cmd's quoting leaves a quote where a quoted path ended in a backslash: "C:\x\" is C:\x".
            if (!arg.empty() && arg.back() == '"')
                arg.pop_back();
            line.targets.push_back(arg);
        }
    }
    // One message is kept: a bad language comes before options that conflict.
    if (!languageError.empty())
        line.error = languageError;
    else if (keys && setKeys)
        line.error = Say("give --keys or --set-keys, not both");
    else if (line.json && keys)
        line.error = Say("--json is for the check itself, not for --keys");
    else if (line.json && setKeys)
        line.error = Say("--json is for the check itself, not for --set-keys");
    // Set even where there is an error, so a caller must look at line.error before acting on it.
    line.action = setKeys ? CommandLine::Action::SetKeys
        : keys            ? CommandLine::Action::Keys
                          : CommandLine::Action::Check;
    return line;
}

std::string ChooseLanguage(const std::string& tag, uint16_t displayLangId)
{
    const Language* display = LanguageById(displayLangId);
    UseLanguage(display != nullptr ? *display : English());
    if (tag.empty())
        return std::string();
    if (const Language* chosen = LanguageByTag(tag)) {
        UseLanguage(*chosen);
        return std::string();
    }
    // Said in the display language: the user may not read the one asked for, nor English.
    return Say("--lang {code}: velbrook-check has no translation into this language; it speaks {languages}",
               {{"code", tag}, {"languages", LanguageList()}});
}
