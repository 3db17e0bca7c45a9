/*
 * Finds the text for the language in use and puts values in place of its {name} marks. The English
 * text is itself the lookup key and also the fallback, so a caller's wording must match the
 * catalogue's key to be translated. Lookup comes before filling, so the key still holds its marks.
 */
#include "check/say.h"

#include <string_view>

#include "check/languages.h"
#include "check/mo_file.h"

namespace {

// The translation of a key in the language in use, or nothing (then the English stands).
std::optional<std::string_view> Translation(const std::string& key)
{
    const CompiledCatalogue* catalogue = CatalogueOf(LanguageInUse());
    if (catalogue == nullptr)
        return std::nullopt;
    const std::optional<std::string_view> found = MoLookUp(catalogue->data, catalogue->size, key);
    // An empty translation counts as none, else the user would see a blank.
    return found && !found->empty() ? found : std::nullopt;
}

}  // namespace

// One pass: a value is never read again, so a path with braces in it stays as it is.
std::string Filled(const std::string& text, Args args, const Arg* extra)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text[at] == '{' ? text.find('}', at) : std::string::npos;
        const Arg* found = nullptr;
        if (end != std::string::npos) {
            const std::string_view name(text.data() + at + 1, end - at - 1);
            for (const Arg& arg : args)
                found = name == arg.name ? &arg : found;
            // `extra` wins over an argument of the same name, and among equal names in `args` the
            // last one wins.
            found = extra != nullptr && name == extra->name ? extra : found;
        }
        // Only one character is copied, so a later mark still counts: in "{a {path}" the first
        // brace stays and {path} is filled.
        if (found == nullptr) {
            out += text[at++];
            continue;
        }
        out += found->value;
        at = end + 1;
    }
    return out;
}

std::string Say(const char* english, Args args)
{
    const std::optional<std::string_view> said = Translation(english);
    return Filled(said ? std::string(*said) : english, args);
}

std::string SayIn(const char* context, const char* english, Args args)
{
    // Gettext's key for a text with a context: the context, byte 4, then the text.
    const std::optional<std::string_view> said = Translation(std::string(context) + '\4' + english);
    return Filled(said ? std::string(*said) : english, args);
}

std::string SayN(const char* singular, const char* plural, unsigned long n, Args args)
{
    const Language& language = LanguageInUse();
    const std::optional<std::string_view> forms = Translation(singular);
    // The language's own rule picks the form; the English fallback uses the singular for 1 alone,
    // so 0 takes the plural.
    const std::string text = forms ? std::string(MoPluralForm(*forms, PluralForm(language, n)))
        : n == 1                   ? singular
                                   : plural;
    const Arg count("n", std::to_string(n));
    return Filled(text, args, &count);
}
