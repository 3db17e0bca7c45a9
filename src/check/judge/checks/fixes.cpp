/*
 * Chooses the values that a fix proposes, so that it does not create a new clash between keys.
 * What the user wrote is kept where it can work; Suggested supplies a value from the examples. The
 * edit texts leave {edit} open, and it is filled from the finding's fix.
 */
#include "check/judge/checks/fixes.h"

#include <cstdlib>

#include "check/judge/checks/common.h"
#include "check/judge/checks/value_form.h"
#include "check/judge/key_predicates.h"
#include "check/words/key_names.h"

std::string Suggested(const SettingsView& v, int setting)
{
    const char* example = v.numpadElsewhere ? SettingTable[setting].example : SettingTable[setting].everyday;
    if (!IsKeySetting(setting))
        return example;
    // The setting's own example first, then keys that games seldom use: J, L, K, Page Down, Page Up, Home.
    std::vector<std::string> free = {example};
    // The codes are held as text, the form a fix writes. If another setting already uses 74 (J),
    // the next one tried is 76 (L).
    for (int code : {Vk::J, Vk::L, Vk::K, Vk::PageDown, Vk::PageUp, Vk::Home})
        free.push_back(std::to_string(code));
    for (const std::string& value : free) {
        bool taken = false;
        // Only settings that are given count, so the 0 of an unset one blocks nothing. The bound
        // relies on the key settings being numbered before SensitivitySetting.
        for (int other = 0; other < SensitivitySetting; ++other)
            taken |= other != setting && IsGiven(v, other) && std::to_string(v.uses[other]) == value;
        if (!taken)
            return value;
    }
    return example;
}

int TakenByOther(const SettingsView& v, int setting, int code)
{
    // Uses DownTogether, not plain equality. A setting that is no key never enters the loop and
    // gives -1.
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
    // The range is tested before the cast to 8 bits, which would turn 330 into 74 and pass it off
    // as J.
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
