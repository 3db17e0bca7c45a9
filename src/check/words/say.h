// The checker's words in the user's language. Each text is an English sentence written whole where it is
// said; it is the key of the catalogue (po/), and its {name} placeholders are filled after the look-up, so
// a translation may put them in any order.
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "check/words/message.h"

struct Arg {
    Arg(const char* n, std::string v) : name(n), value(std::move(v)) {}
    Arg(const char* n, const char* v) : name(n), value(v) {}
    template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
    Arg(const char* n, Number v) : name(n), value(std::to_string(v))
    {
    }
    const char* name;
    std::string value;
};
using Args = std::initializer_list<Arg>;

// The sentence in the chosen language, its placeholders filled.
std::string Say(const char* english, Args args = {});
// The same, for a text that has a context of its own: a finding's id.
std::string SayIn(const char* context, const char* english, Args args = {});
// A text with a count: the language's plural form for `n`, and {n} filled with it.
std::string SayN(const char* singular, const char* plural, unsigned long n, Args args = {});

// {name} in `text` replaced by the value of the argument of that name (or `extra`); any other brace kept.
std::string Filled(const std::string& text, Args args, const Arg* extra = nullptr);
std::string FilledFrom(const std::string& text, const Arg* args, size_t count, const Arg* extra = nullptr);

// A message in the language in use: its entry's translation, its placeholders filled, each value that is a
// message worded in turn; sentences one after another as the language sets them apart.
std::string Worded(const Message& message);
