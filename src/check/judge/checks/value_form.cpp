#include "check/judge/checks/value_form.h"

#include <tuple>

#include "check/facts/typed_number.h"
#include "check/words/message.h"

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
