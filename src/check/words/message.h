// A text as data: which catalogue entry it is and the values of its placeholders. The judge says what it
// found in messages; only a printer words them, in the language it prints in (Worded, check/words/say.h).
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct Message;

// A placeholder's value: as it stands (a path, a code, file syntax), or a message of its own (a clause, a
// key's name).
struct MessageArg {
    // Defined below Message: a vector of a type not yet whole may be declared, not built.
    MessageArg(const char* n, std::string v);
    MessageArg(const char* n, const char* v);
    template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
    MessageArg(const char* n, Number v);
    MessageArg(const char* n, Message m);
    MessageArg(const MessageArg&);
    MessageArg& operator=(const MessageArg&);
    ~MessageArg();
    const char* name;
    std::string value;
    bool number = false;           // the value is a count, a line or a code
    std::vector<Message> message;  // one, where the value is a message
};

struct Message {
    // How a key's name stands where it is said: whole ("Numpad 6 (NumLock on)"), with its note after a comma
    // so that it can stand in brackets itself ("Numpad 6, NumLock on"), or without its note ("Numpad 6").
    enum class Shape { Whole, Inline, Short };

    Message() = default;
    Message(std::string plain) : value(std::move(plain)) {}
    Message(const char* plain) : value(plain) {}

    const char* context = nullptr;  // a finding's id, for its own sentences
    const char* english = nullptr;  // the entry; none for a plain value or a run of sentences
    const char* plural = nullptr;   // the entry's plural, chosen by `count`, which fills {n}
    unsigned long count = 0;
    std::vector<MessageArg> args;
    std::string value;               // a plain value, where there is no entry
    std::vector<Message> sentences;  // whole sentences, one after another as the language sets them apart
    const char* joiner = nullptr;    // the sentences are a list's items instead, with this between them
    Shape shape = Shape::Whole;
};

inline MessageArg::MessageArg(const char* n, std::string v) : name(n), value(std::move(v)) {}
inline MessageArg::MessageArg(const char* n, const char* v) : name(n), value(v) {}
template <typename Number, typename>
MessageArg::MessageArg(const char* n, Number v) : name(n), value(std::to_string(v)), number(true)
{
}
inline MessageArg::MessageArg(const char* n, Message m) : name(n), message{std::move(m)} {}
inline MessageArg::MessageArg(const MessageArg&) = default;
inline MessageArg& MessageArg::operator=(const MessageArg&) = default;
inline MessageArg::~MessageArg() = default;

using MessageArgs = std::initializer_list<MessageArg>;

// A text marked for the catalogue where a table holds it; it is worded where it is said.
constexpr const char* N_(const char* english)
{
    return english;
}

// The entry `english`, with its placeholders' values.
Message Msg(const char* english, MessageArgs args = {});
// The same, for a text that has a context of its own: a finding's id.
Message MsgIn(const char* context, const char* english, MessageArgs args = {});
// A text with a count: the language's plural form for `n`, and {n} filled with it.
Message MsgN(const char* singular, const char* plural, unsigned long n, MessageArgs args = {});
// A key's name, an entry of the catalogue; or "no key" for a code no key sends.
Message KeyNameMsg(const char* name, Message::Shape shape = Message::Shape::Whole);

// Whole sentences, one after another; the empty ones are left out.
Message Sentences(std::initializer_list<Message> sentences);
Message Sentences(std::vector<Message> sentences);

// Items joined by `separator`, as JoinList joins text (paths, names and codes: the same in every language).
Message JoinedList(std::vector<Message> items, const char* separator = ", ");

// Whether the message says nothing: a plain empty value, or sentences that are all empty.
bool IsEmpty(const Message& m);
