// The checker's words in the user's language. Each text is an English sentence written whole where it is
// said; it is the key of the catalogue (po/), and its {name} placeholders are filled after the look-up, so
// a translation may put them in any order.
#pragma once

#include <string>

#include "check/words/message.h"

// A placeholder's values, as Say takes them: {{"setting", "right"}, {"line", 3}}.
using Args = MessageArgs;

// The sentence in the chosen language, its placeholders filled: Worded(Msg(english, args)).
std::string Say(const char* english, Args args = {});
// The same, for a text that has a context of its own: a finding's id.
std::string SayIn(const char* context, const char* english, Args args = {});
// A text with a count: the language's plural form for `n`, and {n} filled with it.
std::string SayN(const char* singular, const char* plural, unsigned long n, Args args = {});

// A message in the language in use: its entry's translation, its placeholders filled, each value that is a
// message worded in turn; sentences one after another as the language sets them apart.
std::string Worded(const Message& message);
