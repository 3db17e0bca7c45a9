#include "check/judge/checks/common.h"

#include <cstdlib>
#include <tuple>

#include "check/judge/key_predicates.h"
#include "check/judge/key_reading.h"
#include "check/words/key_names.h"
#include "check/words/key_labels.h"
#include "check/words/text.h"
#include "check/facts/typed_number.h"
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
    return KeyNameMsg(KeyName(code), Message::Shape::Inline);
}

Message CodeText(uint8_t code)
{
    return KeyName(code) != nullptr ? Msg("{code} ({key})", {{"code", int(code)}, {"key", KeyText(code)}})
                                    : Msg("{code} (no key)", {{"code", int(code)}});
}

Message ZeroEffect(int setting)
{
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
    return IsKeySetting(setting) ? KeyName(value) != nullptr : Turns(value);
}

ValueForm ReadForm(const std::string& text)
{
    ValueForm form;
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return form;
    if (text[at] == '-' || text[at] == '+')
        form.negative = text[at++] == '-';
    form.hexPrefix = text.compare(at, 2, "0x") == 0;  // the reader takes a small x only: "0X4A" reads as 0
    if (form.hexPrefix)
        at += 2;
    const char* digits = form.hexPrefix ? "0123456789abcdefABCDEF" : "0123456789";
    const size_t end = std::min(text.find_first_not_of(digits, at), text.size());
    form.digits = text.substr(at, end - at);
    form.number = !form.digits.empty();
    const size_t restStart = text.find_first_not_of(" \t", end);
    form.rest = restStart == std::string::npos ? "" : text.substr(restStart);
    const std::string significant =
        form.digits.substr(std::min(form.digits.find_first_not_of('0'), form.digits.size()));
    form.large = significant.size() > (form.hexPrefix ? 2 : 3) ||
        std::strtoll(form.digits.c_str(), nullptr, form.hexPrefix ? 16 : 10) > 255;
    if (significant.size() <= 15)
        form.estimate = std::strtoll(form.digits.c_str(), nullptr, form.hexPrefix ? 16 : 10) * (form.negative ? -1 : 1);
    return form;
}

std::string Suggested(const SettingsView& v, int setting)
{
    const char* example = v.numpadElsewhere ? SettingTable[setting].example : SettingTable[setting].everyday;
    if (!IsKeySetting(setting))
        return example;
    // The setting's own example first, then keys that games seldom use: J, L, K, Page Down, Page Up, Home.
    std::vector<std::string> free = {example};
    for (int code : {Vk::J, Vk::L, Vk::K, Vk::PageDown, Vk::PageUp, Vk::Home})
        free.push_back(std::to_string(code));
    for (const std::string& value : free) {
        bool taken = false;
        for (int other = 0; other < SensitivitySetting; ++other)
            taken |= other != setting && IsGiven(v, other) && std::to_string(v.uses[other]) == value;
        if (!taken)
            return value;
    }
    return example;
}

int TakenByOther(const SettingsView& v, int setting, int code)
{
    for (int other = 0; IsKeySetting(setting) && other < SensitivitySetting; ++other)
        if (other != setting && IsGiven(v, other) && DownTogether(v.uses[other], code))
            return other;
    return -1;
}

std::optional<std::string> KeptValue(const SettingsView& v, int setting, const std::string& written)
{
    const ValueForm form = ReadForm(written);
    if (!form.number || form.negative || form.large || !Works(setting, static_cast<uint8_t>(form.estimate)) ||
        TakenByOther(v, setting, static_cast<int>(form.estimate)) >= 0)
        return std::nullopt;
    return std::to_string(form.estimate);
}

std::optional<std::string> MeantValue(const SettingsView& v, int setting, const std::string& written)
{
    if (const std::optional<std::string> kept = KeptValue(v, setting, written))
        return kept;
    const TypedNumber typed = ReadTypedNumber(written);
    if (typed.value <= 0 || typed.value > 255 || !Works(setting, static_cast<uint8_t>(typed.value)) ||
        TakenByOther(v, setting, static_cast<int>(typed.value)) >= 0)
        return std::nullopt;
    return std::to_string(typed.value);
}

Message SuggestedEdit(const SettingsView& v, int setting)
{
    const std::string value = Suggested(v, setting);
    if (!IsKeySetting(setting))
        return Msg("{edit} (a turn step of 200; 1 to 4 turn by 100 to 400)");
    const uint8_t code = static_cast<uint8_t>(std::atoi(value.c_str()));
    if (value == SettingTable[setting].example)
        return Msg("{edit} ({key}, the example's key) or another key's code (velbrook-check --codes lists them)",
                   {{"key", KeyText(code)}});
    return Msg("{edit} ({key}) or another key's code (velbrook-check --codes lists them)", {{"key", KeyText(code)}});
}

Message WriteSuggestion(const SettingsView& v, int setting)
{
    return Msg("Fix: write {suggestion}.", {{"suggestion", SuggestedEdit(v, setting)}});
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
    return {id, severity, subject, std::move(message), std::move(fix), line};
}

void Add(std::vector<Finding>& out, const char* id, Severity severity, const std::string& subject, Message message,
         Fix fix)
{
    out.push_back(Made(id, severity, subject, std::move(message), std::move(fix)));
}

MeantNumber ReadMeantNumber(const std::string& value)
{
    const TypedNumber typed = ReadTypedNumber(value);
    if (typed.value >= 0)
        return {typed.value,
                typed.fullWidth
                    ? N_("{lead} is written in full-width digits, which Windows does not read: {reads_zero}.")
                    : typed.otherDigits
                    ? N_("{lead} is written in digits that Windows does not read (only 0 to 9 count): {reads_zero}.")
                    : N_("{lead} has a character around its digits that Windows does not accept (a no-break space or a "
                         "typographic quote, as copied text has): {reads_zero}.")};
    if (value.size() > 2 && value.size() <= 4 && value.compare(0, 2, "0X") == 0 &&
        value.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
        return {std::stoll(value.substr(2), nullptr, 16),
                N_("{lead} has a capital X, and Windows reads a hexadecimal number only after a small x (0x): "
                   "{reads_zero}.")};
    for (const auto& [prefix, allowed, base] : {std::tuple{"0o", "01234567", 8}, std::tuple{"0b", "01", 2}})
        if (value.size() > 2 && value.size() <= 10 && value.compare(0, 2, prefix) == 0 &&
            value.find_first_not_of(allowed, 2) == std::string::npos)
            return {std::stoll(value.substr(2), nullptr, base),
                    N_("{lead} is written in octal or binary, which Windows does not read: {reads_zero}.")};
    return {};
}
