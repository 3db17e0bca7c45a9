/*
 * Builds messages of three kinds: a catalogue entry with arguments, a run of sentences or list
 * items, and a plain value. Texts, contexts and separators are kept as bare pointers, so they must
 * outlive the message, as string literals do.
 */
#include "check/words/message.h"

Message Msg(const char* english, MessageArgs args)
{
    Message m;
    m.english = english;
    m.args.assign(args.begin(), args.end());
    return m;
}

Message MsgIn(const char* context, const char* english, MessageArgs args)
{
    Message m = Msg(english, args);
    m.context = context;
    return m;
}

Message MsgN(const char* singular, const char* plural, unsigned long n, MessageArgs args)
{
    Message m = Msg(singular, args);
    m.plural = plural;
    m.count = n;
    return m;
}

Message KeyNameMsg(const char* name, Message::Shape shape)
{
    Message m = Msg(name != nullptr ? name : "no key");
    m.shape = shape;
    return m;
}

Message Sentences(std::vector<Message> sentences)
{
    Message m;
    // Empty ones are dropped here so that they leave no stray gap between sentences.
    for (Message& s : sentences)
        if (!IsEmpty(s))
            m.sentences.push_back(std::move(s));
    return m;
}

Message Sentences(std::initializer_list<Message> sentences)
{
    return Sentences(std::vector<Message>(sentences));
}

Message JoinedList(std::vector<Message> items, const char* separator)
{
    Message m;
    // Unlike Sentences, this keeps empty items.
    m.sentences = std::move(items);
    m.joiner = separator;
    return m;
}

bool IsEmpty(const Message& m)
{
    // An entry counts as text even when all its arguments are empty.
    if (m.english != nullptr)
        return false;
    for (const Message& s : m.sentences)
        if (!IsEmpty(s))
            return false;
    return m.value.empty();
}
