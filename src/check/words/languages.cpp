/*
 * Turns a language tag or a Windows language id into an entry of one fixed table, and picks plural
 * forms by that entry's rule. Both lookups end in ByCode, which passes over a language without a
 * compiled catalogue, except the first entry, English. The language in use is a single unguarded
 * pointer shared by the whole program: UseLanguage sets it and LanguageInUse reads it.
 */
#include "check/words/languages.h"

#include <cstring>

namespace {

// The rules in the catalogues' Plural-Forms headers, as gettext's manual gives them for each language.
constexpr const char* OneOther = "nplurals=2; plural=(n != 1);";
constexpr const char* ZeroOneOther = "nplurals=2; plural=(n > 1);";
constexpr const char* Slavic = "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
// Differs from Slavic at 21, 31 and so on: 21 takes form 0 here and form 2 there.
constexpr const char* EastSlavic =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
constexpr const char* OneForm = "nplurals=1; plural=0;";

// English until UseLanguage is called, so LanguageInUse never meets a null pointer.
const Language* inUse = &Languages[0];

// Folds ASCII letters by hand, whatever the C locale: "pt_BR" becomes "pt-br".
std::string Folded(const std::string& tag)
{
    std::string out;
    for (char c : tag)
        out += c == '_' ? '-' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

const Language* ByCode(const std::string& code)
{
    // Index 0 passes without a catalogue, because English is the source text itself.
    for (int i = 0; i < LanguageCount; ++i)
        if (code == Languages[i].code)
            return CatalogueOf(Languages[i]) != nullptr || i == 0 ? &Languages[i] : nullptr;
    return nullptr;
}

}  // namespace

// English must stay first: the code refers to it by index 0.
const Language Languages[] = {
    {"en", "English", 0x0409, OneOther, " ", "Y", "N"},      {"de", "Deutsch", 0x0407, OneOther, " ", "J", "N"},
    {"fr", "Français", 0x040c, ZeroOneOther, " ", "O", "N"}, {"es", "Español", 0x0c0a, OneOther, " ", "S", "N"},
    {"pl", "Polski", 0x0415, Slavic, " ", "T", "N"},         {"ru", "Русский", 0x0419, EastSlavic, " ", "Д", "Н"},
    {"pt", "Português", 0x0416, OneOther, " ", "S", "N"},    {"zh", "简体中文", 0x0804, OneForm, "", "Y", "N"},
};
const int LanguageCount = sizeof(Languages) / sizeof(Languages[0]);

const Language& English()
{
    return Languages[0];
}

const CompiledCatalogue* CatalogueOf(const Language& language)
{
    for (int i = 0; i < CompiledCatalogueCount; ++i)
        if (std::strcmp(CompiledCatalogues[i].code, language.code) == 0)
            return &CompiledCatalogues[i];
    return nullptr;
}

const Language* LanguageByTag(const std::string& tag)
{
    const std::string folded = Folded(tag);
    // Without a hyphen, find gives npos and the whole tag is the primary part.
    const std::string primary = folded.substr(0, folded.find('-'));
    if (primary == "zh") {
        // Only the Simplified script has a catalogue: the Traditional one's regions and script get English.
        for (const char* traditional : {"-tw", "-hk", "-mo", "-hant"})
            if (folded.find(traditional) != std::string::npos)
                return nullptr;
    }
    return ByCode(primary);
}

const Language* LanguageById(uint16_t langId)
{
    // 0x0804 splits into primary 0x04 and sub 2; 0x0404 has sub 1 and is refused below. Austrian
    // German, 0x0c07, has primary 0x07 and so finds the 0x0407 entry.
    const unsigned primary = langId & 0x3ffu, sub = langId >> 10;
    // Chinese: 2 is the People's Republic and 4 Singapore, both Simplified; Taiwan, Hong Kong and Macao are not.
    if (primary == 0x04 && sub != 0x02 && sub != 0x04)
        return nullptr;
    for (int i = 0; i < LanguageCount; ++i)
        if ((Languages[i].langId & 0x3ffu) == primary)
            return ByCode(Languages[i].code);
    return nullptr;
}

std::string LanguageList()
{
    std::string list;
    for (int i = 0; i < LanguageCount; ++i)
        if (i == 0 || CatalogueOf(Languages[i]) != nullptr)
            list += std::string(list.empty() ? "" : ", ") + Languages[i].code + "\u00a0" + Languages[i].name;
    return list;
}

int PluralForm(const Language& language, unsigned long n)
{
    const unsigned long ones = n % 10, tens = n % 100;
    // 22 is few, but 12 is not, as its tens fall between 10 and 19.
    const bool few = ones >= 2 && ones <= 4 && (tens < 10 || tens >= 20);
    // The rules are compared by address, not by text: an entry must hold one of the constants
    // above, or it falls through to the n != 1 rule at the end.
    if (language.pluralForms == Slavic)
        return n == 1 ? 0 : few ? 1 : 2;
    if (language.pluralForms == EastSlavic)
        return ones == 1 && tens != 11 ? 0 : few ? 1 : 2;
    if (language.pluralForms == ZeroOneOther)
        return n > 1 ? 1 : 0;
    if (language.pluralForms == OneForm)
        return 0;
    return n != 1 ? 1 : 0;
}

void UseLanguage(const Language& language)
{
    // Only the address is kept, so the entry must outlive its use.
    inUse = &language;
}

const Language& LanguageInUse()
{
    return *inUse;
}
