/*
 * Turns messages into text in the language in use. Say, SayIn and SayN each build a Message and
 * hand it to Worded, which calls itself for joined sentences and for arguments that are messages.
 * Worded looks the English up with its placeholders still unfilled, since that is the catalogue
 * key, and fills them only in the text it has chosen. The shape is applied last, to the filled
 * text.
 */
#include "check/words/say.h"

#include <string_view>
#include <utility>
#include <vector>

#include "check/words/languages.h"
#include "check/words/mo_file.h"

namespace {

// The translation of a key in the language in use, or nothing (then the English stands).
std::optional<std::string_view> Translation(const std::string& key)
{
    const CompiledCatalogue* catalogue = CatalogueOf(LanguageInUse());
    if (catalogue == nullptr)
        return std::nullopt;
    const std::optional<std::string_view> found = MoLookUp(catalogue->data, catalogue->size, key);
    // An entry that is there but empty counts as untranslated, so the English shows instead of
    // nothing.
    return found && !found->empty() ? found : std::nullopt;
}

// {name} in `text` replaced by the value of that name; any other brace kept. One pass: a value is never read
// again, so a path with braces in it stays as it is.
std::string Filled(const std::string& text, const std::vector<std::pair<const char*, std::string>>& values)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        // A brace without a partner, or around an unknown name, goes out as one character and the
        // scan resumes right behind it: with line = 3, "{{line}" gives "{3".
        const size_t end = text[at] == '{' ? text.find('}', at) : std::string::npos;
        const std::string* found = nullptr;
        if (end != std::string::npos) {
            const std::string_view name(text.data() + at + 1, end - at - 1);
            // There is no break, so the last value of a name wins: the count that Worded appends
            // as "n" overrides an argument of that name.
            for (const auto& [n, value] : values)
                found = name == n ? &value : found;
        }
        if (found == nullptr) {
            out += text[at++];
            continue;
        }
        out += *found;
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string Say(const char* english, Args args)
{
    return Worded(Msg(english, args));
}

std::string SayIn(const char* context, const char* english, Args args)
{
    return Worded(MsgIn(context, english, args));
}

std::string SayN(const char* singular, const char* plural, unsigned long n, Args args)
{
    return Worded(MsgN(singular, plural, n, args));
}

std::string Worded(const Message& m)
{
    if (m.english == nullptr && m.sentences.empty())
        return m.value;
    if (m.english == nullptr) {
        std::string out;
        for (const Message& s : m.sentences) {
            const std::string said = Worded(s);
            // With a joiner an empty sentence keeps its place: "a", "", "b" joined by ", " give
            // "a, , b". Without one it is skipped, so that no gap is doubled.
            if (m.joiner != nullptr)
                out += (out.empty() ? "" : m.joiner) + said;
            else if (!said.empty())
                out += (out.empty() ? "" : LanguageInUse().sentenceGap) + said;
        }
        return out;
    }
    std::vector<std::pair<const char*, std::string>> values;
    values.reserve(m.args.size() + 1);
    for (const MessageArg& a : m.args)
        values.emplace_back(a.name, a.message.empty() ? a.value : Worded(a.message[0]));
    std::string text;
    if (m.plural != nullptr) {
        const std::optional<std::string_view> forms = Translation(m.english);
        // Without a translation the English rule holds: the singular for 1, the plural for any
        // other count, 0 included.
        text = forms       ? std::string(MoPluralForm(*forms, PluralForm(LanguageInUse(), m.count)))
            : m.count == 1 ? m.english
                           : m.plural;
        values.emplace_back("n", std::to_string(m.count));
    } else {
        const std::optional<std::string_view> said =
            Translation(m.context != nullptr ? std::string(m.context) + '\4' + m.english : std::string(m.english));
        text = said ? std::string(*said) : m.english;
    }
    std::string out = Filled(text, values);
    // Without a " (" find gives npos, and substr then keeps the whole text.
    if (m.shape == Message::Shape::Short)
        return out.substr(0, out.find(" ("));
    const size_t open = out.find(" (");
    if (m.shape == Message::Shape::Inline && open != std::string::npos && out.back() == ')')
        return out.substr(0, open) + ", " + out.substr(open + 2, out.size() - open - 3);
    return out;
}
