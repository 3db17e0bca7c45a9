/*
 * Small helpers that turn settings, codes and written values into the words of a finding, and
 * build the finding itself. A setting is an index into the settings tables, so callers must pass a
 * valid one.
 */
#include "check/judge/checks/common.h"

#include "check/facts/typed_number.h"
#include "check/words/key_names.h"
#include "check/words/text.h"
#include "control/commands.h"

std::string Key(int setting)
{
    return ControlSettingKeys[setting];
}

bool IsKeySetting(int setting)
{
    return SettingTable[setting].key;
}

Message KeyText(uint8_t code)
{
    // KeyName gives null for a code without a key; CodeText tests for that before it calls this.
    return KeyNameMsg(KeyName(code), Message::Shape::Inline);
}

Message CodeText(uint8_t code)
{
    return KeyName(code) != nullptr ? Msg("{code} ({key})", {{"code", int(code)}, {"key", KeyText(code)}})
                                    : Msg("{code} (no key)", {{"code", int(code)}});
}

Message ZeroEffect(int setting)
{
    // These are fragments to be put inside a sentence, while UnsetEffect gives whole sentences.
    // The default case serves the turn step.
    switch (setting) {
    case RightSetting: return Msg("the plugin reads 0, which no key sends, so it never turns right");
    case LeftSetting: return Msg("the plugin reads 0, which no key sends, so it never turns left");
    case MovetoSetting: return Msg("the plugin reads 0, which no key sends, so it never moves to the player");
    default: return Msg("the plugin reads 0, which turns nothing");
    }
}

Message UnsetEffect(int setting)
{
    switch (setting) {
    case RightSetting: return Msg("The plugin uses 0 for right, which no key sends, so it never turns right.");
    case LeftSetting: return Msg("The plugin uses 0 for left, which no key sends, so it never turns left.");
    case MovetoSetting:
        return Msg("The plugin uses 0 for moveto, which no key sends, so it never moves to the player.");
    default:
        return Msg("Its step is 0, so the turn keys send nothing (pressing one still lets the key for moving to the "
                   "player act again).");
    }
}

bool Works(int setting, uint8_t value)
{
    // Code 7 has no key name, so it fails for a key setting; for the step, Turns alone decides.
    return IsKeySetting(setting) ? KeyName(value) != nullptr : Turns(value);
}

std::string LineList(const std::vector<int>& lines)
{
    std::vector<std::string> items;
    for (int line : lines)
        items.push_back(std::to_string(line));
    return JoinList(items);
}

std::string Shown(const std::string& written)
{
    return Ascii(written, ValueShown);
}

Finding Made(const char* id, Severity severity, const std::string& subject, Message message, Fix fix, int line)
{
    // The values are matched to Finding's fields by position, so their order must follow that
    // struct. Analyze fills in the check's id afterwards.
    return {id, severity, subject, std::move(message), std::move(fix), line};
}

void Add(std::vector<Finding>& out, const char* id, Severity severity, const std::string& subject, Message message,
         Fix fix)
{
    out.push_back(Made(id, severity, subject, std::move(message), std::move(fix)));
}
