// The checker's languages: which one Windows' display language and --lang choose, the catalogues' plural
// forms, the .mo reader on sound and damaged files, the line breaks of Chinese, and --set-keys answered in
// a language's own letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "check/command_line.h"
#include "check/facts/paths.h"
#include "check/judge/checks/checks.h"
#include "check/print/set_keys.h"
#include "check/print/wrap.h"
#include "check/words/key_names.h"
#include "check/words/languages.h"
#include "check/words/mo_file.h"
#include "check/words/say.h"
#include "check/words/text.h"
#include "check_fixture.h"
#include "console_records.h"

namespace {

// The language in use for one test, English again after it. A code the checker has no catalogue for fails
// the test, which goes on in English, rather than ending the run.
struct Speaking {
    explicit Speaking(const char* code)
    {
        const Language* language = LanguageByTag(code);
        EXPECT_NE(language, nullptr) << code << " is no language of the checker";
        UseLanguage(language != nullptr ? *language : English());
    }
    ~Speaking() { UseLanguage(English()); }
};

std::string CodeOf(const Language* language)
{
    return language != nullptr ? language->code : "none";
}

TEST(Languages, WindowsDisplayLanguageAndTheLangTagChooseOne)
{
    // Windows' language ids: the primary language in the low 10 bits, the region above.
    const std::pair<uint16_t, const char*> ids[] = {
        {0x0409, "en"},   {0x0809, "en"},   {0x0407, "de"},   {0x0c07, "de"},   {0x040c, "fr"},
        {0x0c0c, "fr"},   {0x0c0a, "es"},   {0x080a, "es"},   {0x0415, "pl"},   {0x0419, "ru"},
        {0x0416, "pt"},   {0x0816, "pt"},   {0x0804, "zh"},   {0x1004, "zh"},   {0x0404, "none"},
        {0x0c04, "none"}, {0x1404, "none"}, {0x0411, "none"}, {0x0000, "none"},
    };
    for (const auto& [id, code] : ids)
        EXPECT_EQ(CodeOf(LanguageById(id)), code) << std::hex << id;
    const std::pair<const char*, const char*> tags[] = {
        {"de", "de"},      {"de-AT", "de"},     {"DE_ch", "de"},   {"pt-PT", "pt"}, {"pt_BR", "pt"},
        {"zh", "zh"},      {"zh-CN", "zh"},     {"zh-Hans", "zh"}, {"ZH-sg", "zh"}, {"zh-TW", "none"},
        {"zh-HK", "none"}, {"zh-Hant", "none"}, {"zh_MO", "none"}, {"en", "en"},    {"en-GB", "en"},
        {"xx", "none"},    {"ja-JP", "none"},   {"", "none"},
    };
    for (const auto& [tag, code] : tags)
        EXPECT_EQ(CodeOf(LanguageByTag(tag)), code) << tag;
}

TEST(Languages, LangIsTakenInEachFormWhereverItStands)
{
    const std::pair<std::vector<std::string>, const char*> lines[] = {
        {{"--lang", "de"}, "de"},   {{"--LANG", "ru", "C:\\game"}, "ru"},
        {{"/lang:zh-CN"}, "zh-CN"}, {{"/LANG:pt-BR", "--keys"}, "pt-BR"},
        {{"--lang=en"}, "en"},      {{"--help", "--lang", "de"}, "de"},
        {{"C:\\game"}, ""},
    };
    for (const auto& [args, tag] : lines) {
        const CommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.language, tag) << args[0];
        EXPECT_EQ(line.error, "") << args[0];
    }
    EXPECT_EQ(ParseCommandLine({"--help", "/lang:de"}).action, CommandLine::Action::Help);
    EXPECT_EQ(ParseCommandLine({"C:\\game", "--lang", "fr"}).targets, std::vector<std::string>{"C:\\game"});
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--lang"}, {"--lang", "C:\\game"}, {"/lang:"}, {"--lang", "d"}})
        EXPECT_NE(ParseCommandLine(bad).error.find("--lang needs a language code"), std::string::npos) << bad.back();
}

// A code with no catalogue is refused in the display language, naming the code and the languages there
// are; a region of a language the checker speaks is that language.
TEST(Languages, ACodeWithNoCatalogueIsRefusedInTheDisplayLanguage)
{
    struct Case {
        const char* tag;
        uint16_t display;
        const char* speaks;  // the language in use after the choice
        bool refused;
    };
    const Case cases[] = {
        {"xx", 0x0407, "de", true},     {"zh-TW", 0x0407, "de", true},  {"zh-Hant", 0x0409, "en", true},
        {"ja", 0x0404, "en", true},     {"pt-PT", 0x0407, "pt", false}, {"de-CH", 0x0409, "de", false},
        {"zh-SG", 0x0407, "zh", false}, {"en", 0x0419, "en", false},    {"", 0x0419, "ru", false},
        {"", 0x0411, "en", false},
    };
    for (const Case& c : cases) {
        const std::string refused = ChooseLanguage(c.tag, c.display);
        EXPECT_EQ(LanguageInUse().code, std::string(c.speaks)) << c.tag;
        EXPECT_EQ(!refused.empty(), c.refused) << c.tag << ": " << refused;
        if (c.refused) {
            EXPECT_NE(refused.find(std::string("--lang ") + c.tag), std::string::npos) << refused;
            for (const char* code : {"en", "de", "fr", "es", "pl", "ru", "pt", "zh"})
                EXPECT_NE(refused.find(std::string(code) + "\u00a0"), std::string::npos) << code << ": " << refused;
            // In the display language, where the checker speaks it.
            if (std::string(c.speaks) != "en") {
                EXPECT_EQ(refused.find("has no translation"), std::string::npos) << refused;
            }
        }
        UseLanguage(English());
    }
}

// Every key name the checker can print is said in the language: no English name stands where the
// language's catalogue has a name of its own, and no name is left out of the catalogue.
TEST(Languages, EveryCodeIsNamedInEachLanguage)
{
    for (int i = 1; i < LanguageCount; ++i) {
        const std::map<std::string, EntryState> entries = CatalogueEntries(Languages[i].code);
        Speaking speaking(Languages[i].code);
        for (int code = 0; code <= 255; ++code) {
            const char* english = KeyName(static_cast<uint8_t>(code));
            const std::string source = english != nullptr ? english : "no key";
            const auto entry = entries.find(source);
            ASSERT_NE(entry, entries.end()) << Languages[i].code << ": " << source << " is no catalogue entry";
            const std::string shown = KeyNameShown(static_cast<uint8_t>(code));
            if (entry->second == EntryState::Translated) {
                EXPECT_NE(shown, source) << Languages[i].code << ": " << code << " is named in English";
            }
            // The short name is the part before " (": a full-width bracket would make it the whole name.
            EXPECT_EQ(shown.find("\uff08"), std::string::npos) << Languages[i].code << ": " << shown;
            EXPECT_EQ(KeyBaseNameShown(code), shown.substr(0, shown.find(" ("))) << Languages[i].code;
        }
    }
}

// Polish and Russian have three forms; which a count takes is the rule of their catalogues' headers.
TEST(Languages, PluralFormsFollowEachLanguagesRule)
{
    const struct {
        const char* code;
        std::vector<std::pair<unsigned long, int>> forms;
    } cases[] = {
        {"en", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"fr", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {"pl", {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}, {25, 2}, {112, 2}, {122, 1}}},
        {"ru", {{1, 0}, {2, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {111, 2}, {101, 0}}},
        {"zh", {{1, 0}, {2, 0}, {100, 0}}},
    };
    for (const auto& c : cases) {
        const Language* language = LanguageByTag(c.code);
        ASSERT_NE(language, nullptr) << c.code;
        for (const auto& [n, form] : c.forms)
            EXPECT_EQ(PluralForm(*language, n), form) << c.code << " " << n;
    }

    Speaking russian("ru");
    EXPECT_EQ(SayN("{n} error", "{n} errors", 1), "1 ошибка");
    EXPECT_EQ(SayN("{n} error", "{n} errors", 3), "3 ошибки");
    EXPECT_EQ(SayN("{n} error", "{n} errors", 11), "11 ошибок");
    EXPECT_EQ(SayN("{n} error", "{n} errors", 21), "21 ошибка");
}

// Each compiled catalogue says in its header the plural rule the code follows for it.
TEST(Languages, EachCatalogueHasThePluralRuleTheCodeFollows)
{
    int catalogues = 0;
    for (int i = 0; i < LanguageCount; ++i) {
        const CompiledCatalogue* mo = CatalogueOf(Languages[i]);
        if (mo == nullptr)
            continue;
        ++catalogues;
        const std::optional<std::string_view> header = MoLookUp(mo->data, mo->size, "");
        ASSERT_TRUE(header) << Languages[i].code;
        EXPECT_NE(header->find(std::string("Plural-Forms: ") + Languages[i].pluralForms), std::string::npos)
            << Languages[i].code << "\n"
            << *header;
    }
    EXPECT_GE(catalogues, 3);
}

// A context in the catalogue is a finding's id, so that a translator sees which finding a sentence is of,
// and a misspelt id at a SayIn cannot go unseen.
TEST(Languages, EveryContextOfTheCatalogueIsAFindingsId)
{
    std::istringstream pot(ReadSource("po/velbrook-check.pot"));
    int contexts = 0;
    for (std::string line; std::getline(pot, line);)
        if (line.rfind("msgctxt \"", 0) == 0) {
            const std::string id = line.substr(9, line.size() - 10);
            EXPECT_NE(FindingIdOf(id), nullptr) << id << " is no finding's id";
            ++contexts;
        }
    EXPECT_GT(contexts, 60);
}

// The 32-bit number at `at` of a catalogue in this machine's byte order, as the build's are, and setting one.
uint32_t WordAt(const std::vector<unsigned char>& mo, size_t at)
{
    return uint32_t(mo[at]) | uint32_t(mo[at + 1]) << 8 | uint32_t(mo[at + 2]) << 16 | uint32_t(mo[at + 3]) << 24;
}
void SetWord(std::vector<unsigned char>& mo, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        mo[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(Languages, TheMoReaderFindsEntriesAndTakesNoDamagedFile)
{
    const Language* german = LanguageByTag("de");
    ASSERT_NE(german, nullptr);
    const CompiledCatalogue* de = CatalogueOf(*german);
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(MoLookUp(de->data, de->size, "Folder:").value_or(""), "Ordner:");
    EXPECT_EQ(MoLookUp(de->data, de->size,
                       std::string("file.empty\4") +
                           "velbrook.ini is empty: the plugin uses 0 for every setting, so no "
                           "key does anything.")
                  .value_or("")
                  .substr(0, 20),
              "velbrook.ini ist lee");
    EXPECT_FALSE(MoLookUp(de->data, de->size, "no such text"));
    const std::optional<std::string_view> warnings = MoLookUp(de->data, de->size, "{n} warning");
    ASSERT_TRUE(warnings) << "the plural entry {n} warning is not found";
    EXPECT_EQ(MoPluralForm(*warnings, 1), "{n} Warnungen");
    EXPECT_EQ(MoPluralForm(*warnings, 5), "{n} Warnungen");

    // Cut short, or with its numbers pointing past the end: nothing is found, and nothing is read outside.
    std::vector<unsigned char> bytes(de->data, de->data + de->size);
    ASSERT_EQ(WordAt(bytes, 0), 0x950412deu) << "the build's catalogue is not in this machine's byte order";
    for (size_t cut : {size_t(0), size_t(3), size_t(20), size_t(28), bytes.size() / 2, bytes.size() - 1}) {
        const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        MoLookUp(part.data(), part.size(), "Folder:");  // under ASan, a read past the end fails here
    }
    std::vector<unsigned char> wrong = bytes;
    wrong[0] = 0;
    EXPECT_FALSE(MoLookUp(wrong.data(), wrong.size(), "Folder:"));
    for (size_t at : {size_t(8), size_t(12), size_t(16)}) {
        wrong = bytes;
        wrong[at + 3] = 0x7f;  // the count or a table's offset far past the end
        EXPECT_FALSE(MoLookUp(wrong.data(), wrong.size(), "Folder:")) << at;
    }

    // One entry's string past the end, in either table: that entry is not found, and nothing outside is read.
    const uint32_t count = WordAt(bytes, 8), originals = WordAt(bytes, 12), translations = WordAt(bytes, 16);
    uint32_t folder = 0;
    for (; folder < count; ++folder) {
        const size_t entry = originals + size_t(folder) * 8;
        if (std::string_view(reinterpret_cast<const char*>(de->data) + WordAt(bytes, entry + 4),
                             WordAt(bytes, entry)) == "Folder:")
            break;
    }
    ASSERT_LT(folder, count) << "no entry Folder: in the table of originals";
    enum { Length = 0, Offset = 4 };  // the words of an entry
    const struct {
        const char* what;
        size_t word;
        uint32_t (*value)(uint32_t size, uint32_t offset);
    } damages[] = {
        {"offset at the end", Offset, [](uint32_t size, uint32_t) { return size; }},
        {"offset past the end", Offset, [](uint32_t size, uint32_t) { return size + 100; }},
        {"offset at the largest number", Offset, [](uint32_t, uint32_t) { return 0xffffffffu; }},
        {"length running past the end", Length, [](uint32_t size, uint32_t offset) { return size - offset + 100; }},
        {"length leaving no room for its NUL", Length, [](uint32_t size, uint32_t offset) { return size - offset; }},
        {"length at the largest number", Length, [](uint32_t, uint32_t) { return 0xffffffffu; }},
    };
    for (const uint32_t table : {originals, translations})
        for (const auto& damage : damages) {
            const size_t entry = table + size_t(folder) * 8;
            wrong = bytes;
            SetWord(wrong, entry + damage.word,
                    damage.value(static_cast<uint32_t>(bytes.size()), WordAt(bytes, entry + Offset)));
            EXPECT_FALSE(MoLookUp(wrong.data(), wrong.size(), "Folder:"))
                << (table == originals ? "the original's " : "the translation's ") << damage.what;
        }

    // Written on a machine of the other byte order, every number of the header and the tables swapped: it reads
    // as the same catalogue.
    std::vector<unsigned char> swapped = bytes;
    std::vector<size_t> words;
    for (size_t at = 0; at < 28; at += 4)
        words.push_back(at);
    for (const uint32_t table : {originals, translations})
        for (size_t at = table; at < table + size_t(count) * 8; at += 4)
            words.push_back(at);
    for (size_t at : words)
        std::reverse(swapped.begin() + static_cast<long>(at), swapped.begin() + static_cast<long>(at) + 4);
    ASSERT_EQ(WordAt(swapped, 0), 0xde120495u);
    EXPECT_EQ(MoLookUp(swapped.data(), swapped.size(), "Folder:").value_or("(none)"), "Ordner:");
    EXPECT_EQ(MoPluralForm(MoLookUp(swapped.data(), swapped.size(), "{n} warning").value_or("(none)"), 0),
              "{n} Warnung");
    EXPECT_FALSE(MoLookUp(swapped.data(), swapped.size(), "no such text"));
}

// Chinese has no blanks: a line breaks between characters, never before closing punctuation, never inside
// an edit or a path, and never past the width.
TEST(Languages, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation)
{
    const std::string text = "在这个键盘上，这个字符要按住右边的键输入，代码为一百八十六。解决：写入 right=186，"
                             "然后在“设置”中检查（" +
        WholePath("C:\\Games\\Example Game\\Data\\Plugins") +
        "）。再检查一次这个文件夹里的其他所有文件，以及它们的名称和内容。";
    for (size_t width : {20u, 31u, 47u, 80u}) {
        const std::string wrapped = Wrap("错误     ", text, 9, width);
        std::istringstream in(wrapped);
        std::string joined;
        for (std::string line; std::getline(in, line);) {
            const std::string body = line.substr(line.find_first_not_of(' '));
            EXPECT_TRUE(CellWidth(line) <= width || line.find("C:\\") != std::string::npos) << width << "\n" << wrapped;
            for (const char* closing : {"，", "。", "：", "）", "”"})
                EXPECT_NE(body.rfind(closing, 0), 0u) << width << ": a line starts with " << closing << "\n" << wrapped;
            EXPECT_FALSE(body.size() >= 3 &&
                         (body.compare(body.size() - 3, 3, "“") == 0 || body.compare(body.size() - 3, 3, "（") == 0))
                << width << ": a line ends with an opening mark\n"
                << wrapped;
            joined += body;
        }
        EXPECT_NE(wrapped.find("right=186"), std::string::npos) << wrapped;
        EXPECT_NE(wrapped.find("C:\\Games\\Example Game\\Data\\Plugins"), std::string::npos) << wrapped;
        // Nothing lost or added but the breaks: the characters read on as written.
        EXPECT_NE(joined.find("在这个键盘上，这个字符要按住"), std::string::npos) << wrapped;
    }
    // A no-break space holds what follows to what precedes it, an East Asian character too.
    for (size_t width : {20u, 21u, 22u, 23u, 24u}) {
        const std::string wrapped = Wrap("", "语言：en English, de Deutsch, zh\u00a0简体中文", 0, width);
        EXPECT_EQ(wrapped.find("\u00a0\n"), std::string::npos) << width << "\n" << wrapped;
    }
}

TEST(Languages, SetKeysIsAnsweredByTheCharacterTyped)
{
    const struct {
        const char* language;
        ConsoleInput answer;
        SetKeys::Stage stage;
    } cases[] = {
        {"de", Typed('J', 0x24, 'j'), SetKeys::Stage::Write},
        {"de", Typed('Y', 0x15, 'y'), SetKeys::Stage::Write},  // Y answers in every language
        {"de", Typed('N', 0x31, 'n'), SetKeys::Stage::Cancelled},
        {"fr", Typed('O', 0x18, 'o'), SetKeys::Stage::Write},
        {"ru", Typed('L', 0x26, u'\u0434'), SetKeys::Stage::Write},      // Д, on the key of L
        {"ru", Typed('Y', 0x15, u'\u043d'), SetKeys::Stage::Cancelled},  // the key of Y types Н: no
        {"ru", Typed('N', 0x31, u'\u0442'), SetKeys::Stage::Confirm},    // Т is no answer: asked again
        {"en", Typed('Y', 0x15, u'\u043d'), SetKeys::Stage::Confirm},    // Н is no English answer
        {"zh", Typed('Y', 0x15, 'y'), SetKeys::Stage::Write},
        {"ru", Key('Y'), SetKeys::Stage::Write},  // no character: the key's code
    };
    for (const auto& c : cases) {
        Speaking speaking(c.language);
        SetKeys keys;
        const uint8_t now[ControlSettingCount] = {68, 65, 77, 2};
        std::copy(std::begin(now), std::end(now), keys.current);
        const std::string start = SetKeysStart(keys);
        std::string said;
        for (const ConsoleInput& input : {Key('J'), Key('J', false), Key('L'), Key('L', false), Key('K'),
                                          Key('K', false), Key('3'), Key('3', false), c.answer})
            said += SetKeysInput(keys, input);
        EXPECT_EQ(keys.stage, c.stage) << c.language << " " << c.answer.virtualKey << "\n" << start << said;
        if (std::string(c.language) == "de") {
            EXPECT_NE(said.find("(J/N)"), std::string::npos) << said;
        }
        if (std::string(c.language) == "ru") {
            EXPECT_NE(said.find("(Д/Н)"), std::string::npos) << said;
        }
    }
}

}  // namespace
