// The languages the checker speaks, each with its compiled catalogue, and which one is in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The compiled catalogues, made from po/*.po at build time (catalogues.cpp is generated).
struct CompiledCatalogue {
    const char* code;
    const unsigned char* data;
    size_t size;
};
extern const CompiledCatalogue CompiledCatalogues[];
extern const int CompiledCatalogueCount;

struct Language {
    const char* code;         // "de", as --lang and the catalogue's file name have it
    const char* name;         // "Deutsch", as --help lists it
    uint16_t langId;          // Windows' language id of the catalogue's own form (0x0407 German, 0x0804 Chinese
                              // (PRC)): its low 10 bits are the primary language that chooses it
    const char* pluralForms;  // the catalogue's Plural-Forms header, which PluralForm() follows
    const char* sentenceGap;  // what stands between two sentences: a blank, or none in Chinese
    const char* yes;          // the letters that answer a question, upper-case: "J" and "N" in German; Y and N
    const char* no;           // answer it in every language
};

extern const Language Languages[];
extern const int LanguageCount;
const Language& English();

// The language's compiled catalogue, carried inside the checker; null for English, the source.
const CompiledCatalogue* CatalogueOf(const Language& language);

// The catalogue for a language tag ("de", "de-AT", "pt_BR", "ZH-cn"), or null where there is none; the
// Traditional Chinese tags (zh-TW, zh-HK, zh-MO, zh-Hant) have none yet.
const Language* LanguageByTag(const std::string& tag);
// The catalogue for a Windows language id (GetUserDefaultUILanguage), or null.
const Language* LanguageById(uint16_t langId);

// The languages there are, for --help and the refusal of --lang: "en\u00a0English, de\u00a0Deutsch, ...".
std::string LanguageList();

// Which plural form of `language` a count takes.
int PluralForm(const Language& language, unsigned long n);

void UseLanguage(const Language& language);
const Language& LanguageInUse();
