// SPDX-License-Identifier: GPL-2.0-or-later
// The full-form table of the real lemma list, as the program reads it from its data folder.
#include "data/lemmas/builtin_a3hex.h"
#include "foundation/text/case_tables.h"
#include "morphology/analysis.h"
#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "morphology/inflection.h"
#include "morphology/verb_slots.h"
#include "foundation/text/char_tables.h"
#include "tests/morphology/full_form_fixture.h"
#include "tests/support/full_form_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int count_lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class RealLemmaList : public test::FullFormTest {};

// The records the real lemma list makes, sorted and not grouped yet; their strings stay in
// bgmul_strings until the table is made again.
full_form_records real_sorted_records() {
    full_form_records table;
    std::int64_t group_bytes = 0;
    make_bgmul_from_a3_or_a2(table, group_bytes,
                             std::filesystem::path(SLOVO_DATA_FOLDER) / BGTYPES_FOLDER);
    return table;
}

// The start folder the build wrote, whose full-form table file start-up reads instead of making
// the table from the lemma list again: the tests that only look at the table load it from there.
const std::filesystem::path BUILT_START_FOLDER = std::filesystem::path(SLOVO_START_FOLDER) / "alt";

TEST(RealLemmaListFiles, DataFolderHoldsTheFilesTheBuildMakesFromLemmasTxt) {
    // When this fails, lemmas.txt changed: cmake --build <build folder> --target lemma_sources
    for (std::string_view name : {LEMMA_PLAIN_FILE, LEMMA_PACKED_FILE}) {
        SCOPED_TRACE(name);
        const std::string committed =
            read_file(std::filesystem::path(SLOVO_DATA_FOLDER) / BGTYPES_FOLDER / name);
        const std::string made = read_file(std::filesystem::path(SLOVO_GENERATED_LEMMAS) / name);
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(committed == made)
            << "run: cmake --build <build folder> --target lemma_sources";
    }
}

TEST_F(RealLemmaList, EveryRecordComesBackFromItsLemmaTypeAndSlot) {
    load_bgmul(BUILT_START_FOLDER);
    EXPECT_TRUE(test::boxes().empty());
    EXPECT_EQ(gl_a2_ct, count_lines(read_file(SLOVO_LEMMA_LIST)));
    ASSERT_GT(bgmul_ct, 0);

    std::string form;
    std::size_t longest_group = 0;
    for (int i = 0; i < bgmul_ct; ++i) {
        const bgmul_rec& r = bgmul_bottom[static_cast<std::size_t>(i)];
        if (i > 0) {
            ASSERT_LT(compare_nocase(bgmul_form(bgmul_bottom[static_cast<std::size_t>(i - 1)]),
                                     bgmul_form(r)),
                      0)
                << test::u8_of_cp(bgmul_form(r));
        }
        GetBgForm(bgmul_lemma(r), r.type, r.slot, form);
        ASSERT_EQ(form, bgmul_form(r))
            << test::u8_of_cp(bgmul_lemma(r)) << " " << r.type << " " << r.slot;
        if (r.count < 2) continue;
        ASSERT_NE(bgmul_group(r), nullptr);
        longest_group = std::max(longest_group, std::string_view(bgmul_group(r)).size());
        int analyses = 0;
        walk_analyses(r, [&](const bg_analysis& a) {
            ++analyses;
            GetBgForm(a.lemma, a.type, a.slot, form);
            // Proper and common nouns of one spelling share the record, written as the last one.
            EXPECT_EQ(compare_nocase(form, bgmul_form(r)), 0)
                << test::u8_of_cp(bgmul_form(r)) << " from " << test::u8_of_cp(a.lemma) << " "
                << a.type_name;
            return false;
        });
        ASSERT_EQ(analyses, r.count) << test::u8_of_cp(bgmul_form(r));
    }
    EXPECT_LE(longest_group, MAX_GROUP_TEXT);
    EXPECT_TRUE(test::boxes().empty());
}

// The slot queries pass over a form whose last letter no ending of the asked slots gives: every
// verb form of the table must still be found in its own slot, in capitals too.
TEST_F(RealLemmaList, EveryVerbFormIsFoundInItsOwnSlot) {
    load_bgmul(BUILT_START_FOLDER);
    ASSERT_GT(bgmul_ct, 0);
    ASSERT_TRUE(std::any_of(ascii_verb.begin(), ascii_verb.end(), [](auto v) { return v != 0; }));
    std::size_t verb_forms = 0;
    for (int i = 0; i < bgmul_ct; ++i) {
        const bgmul_rec& r = bgmul_bottom[static_cast<std::size_t>(i)];
        std::string upper = bgmul_form(r);
        for (char& c : upper) c = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
        walk_analyses(r, [&](const bg_analysis& a) {
            if (!in_class(ascii_verb, a.type)) return false;
            ++verb_forms;
            EXPECT_EQ(TypeVerbSUF_ID(bgmul_form(r), a.slot), 1)
                << test::u8_of_cp(bgmul_form(r)) << " " << a.slot;
            EXPECT_EQ(TypeVerbSUF_ID(upper, a.slot), 1) << test::u8_of_cp(upper) << " " << a.slot;
            return false;
        });
    }
    EXPECT_GT(verb_forms, 100000u);
    // And a form no verb ending gives is no verb form of the slot.
    EXPECT_EQ(TypeVerbSUF_ID("\xEA\xFA\xF9\xE0", 21), 0);  // къща
}

// The rows lemmas.txt gives, by lemma (Windows-1251 keys and type names).
std::map<std::string, std::set<std::string>> rows_by_lemma() {
    std::map<std::string, std::set<std::string>> out;
    std::istringstream lines(read_file(SLOVO_LEMMA_LIST));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.rfind(' ');
        if (blank == std::string::npos) continue;
        out[line.substr(0, blank)].insert(line.substr(blank + 1));
    }
    return out;
}

TEST_F(RealLemmaList, EveryTypeNameIsARowOfTheTable) {
    // An unknown name would quietly make its lemma "unclassified".
    std::set<std::string> unknown;
    for (const auto& [lemma, rows] : rows_by_lemma())
        for (const std::string& row : rows)
            if (find_bgtype(row) < 0) unknown.insert(row);
    EXPECT_TRUE(unknown.empty()) << *unknown.begin();
}

TEST_F(RealLemmaList, VerbsGoToTheFamilyMemberOfTheirAspectAndTransitivity) {
    const auto rows = rows_by_lemma();
    const struct {
        const char* lemma;
        const char* row;
        const char* why;
    } cases[] = {
        {"чета", "145az", "simple imperfective"},
        {"прочета", "145da", "prefix before a listed verb"},
        {"освободя", "174da", "its secondary imperfective is listed"},
        {"освобождавам", "186az", "-ам of type 186"},
        {"безпокоя", "175az", "\"без-\" is no verbal prefix"},
        {"сътруднича", "176az_", "-нича from a noun in -ник"},
        {"огранича", "176da", "from \"граница\", not -нича"},
        {"помня", "173az", "only looks prefixed"},
        {"кажа", "156da", "simple perfective"},
        {"купя", "173da", "simple perfective"},
        {"викна", "152da", "single action in -на"},
        {"съхна", "152az_", "a state in -на"},
        {"стоя", "180az_", "intransitive root"},
        {"спя", "182az_", "intransitive root"},
        {"умра", "150da_", "prefixed intransitive root"},
        {"побелея", "160da_", "change of state in -ея"},
        {"пея", "164az", "-ея verb that takes an object"},
        {"нарисувам", "186da", "prefix before a listed -ам verb"},
        {"изпращам", "186az", "secondary imperfective of \"изпратя\""},
        {"разказвам", "186az", "its unprefixed verb is the imperfective of \"кажа\""},
        {"недоволствам", "186az_", "\"не-\" builds no perfective; -ствам takes no object"},
        {"завися", "173az_", "only looks prefixed"},
        {"продължа", "176da", "aorist in -их, listed under 178 by bgoffice"},
        {"завия", "163da", "\"вия\" to wind takes an object"},
        {"политвам", "186az_", "secondary imperfective of an intransitive verb"},
        {"самоубия", "163da_", "\"само-\" verbs have oneself for their object"},
        {"надявам", "186az_", "used only with \"се\""},
        // Aspect and transitivity as a grammar gives them.
        {"платя", "174da", "simple perfective, takes an object"},
        {"внеса", "1451da", "\"в-\" before the root of \"донеса\""},
        {"река", "148da", "simple perfective, takes an object"},
        {"скоча", "176da_", "simple perfective, takes no object"},
        {"свиря", "173az", "not \"с\" + \"виря\"; takes an object"},
        {"споря", "173az_", "not \"с\" + \"поря\"; takes no object"},
        {"надскачам", "186az", "secondary imperfective of \"надскоча\", takes an object"},
        {"използвам", "186az", "both aspects, takes an object"},
        {"превръщам", "186az", "secondary imperfective of \"превърна\""},
        {"навлизам", "186az_", "secondary imperfective of \"навляза\""},
        {"сваля", "174da", "\"валя\" to fell, not to rain"},
        {"нападна", "152da", "takes an object, unlike \"падна\""},
        {"посетя", "173da", "takes an object, unlike \"сетя се\""},
        {"обайвам", "186az", "takes an object"},
        {"тикам", "186az", "no secondary imperfective of \"тека\""},
        {"смуча", "155az", "not \"с\" + \"муча\""},
        {"сумирам", "186az", "not \"с\" + \"умирам\""},
        {"бедствувам", "186az_", "by-form of \"бедствам\""},
        {"ръждясам", "186az_", "a change of state in -ясам"},
        {"чиновничествам", "186az_", "-ичествам from a noun in -ичество"},
        {"поомекна", "152da_", "from a state in -на"},
        {"полулегна", "152da_", "\"полу-\" before an intransitive verb"},
        {"полуотварям", "187az", "\"полу-\" keeps the aspect"},
        {"затърчавам", "186az_", "secondary imperfective of \"затърча\", not \"затъркам\""},
        {"наслаждавам", "186az_", "used only with \"се\""},
        {"явявам", "186az_", "used only with \"се\""},
        {"обявявам", "186az", "takes an object, unlike \"явявам се\""},
        {"коленича", "176az_", "a posture"},
        {"раня", "174da", "simple perfective; \"ранявам\" is its imperfective"},
        {"харижа", "156da", "simple perfective; \"харизвам\" is its imperfective"},
        {"спра", "150da", "\"спирам\" is its imperfective"},
        {"скъся", "174da", "\"с-\" before a stem whose -явам is listed (\"скъсявам\")"},
        {"утеша", "176da", "\"у-\" before a stem whose -авам is listed (\"утешавам\")"},
        {"строя", "175az", "not \"с\" + \"троя\""},
        {"повярвам", "186da", "prefix before \"вярвам\"; no partner of \"поверя\""},
        {"напечатам", "186da", "prefix before \"печатам\", no imperfective of \"печатя\""},
        {"скъсам", "186da", "no imperfective of \"скъся\""},
        {"поутолявам", "186az", "prefix before the imperfective of \"утоля\""},
        {"жъна", "152az", "\"н\" of the root, no single action"},
        {"шепна", "152az", "\"н\" of the root, no single action"},
        {"завехна", "152da_", "from a state in -на"},
        {"завяхвам", "186az_", "secondary imperfective of \"завехна\""},
        {"повлияя", "161da", "\"повлиян от\""},
        {"стрелям", "187az", "\"стрелян в гърдите\""},
        {"прослужа", "176da", "\"прослужените години\""},
        {"оставам", "186az_", "secondary imperfective of \"остана\", which takes no object"},
        {"заставам", "186az_", "imperfective of \"застана\", not of \"заставя\" (to force)"},
        {"запляскам", "186da_",
         "no imperfective of \"заплескам\"; the start of clapping, \"с ръце\""},
        {"окотя", "173da", "the young are its object: \"окоти три котенца\""},
        {"отеля", "173da", "\"кравата отели теле\", \"отелена крава\""},
        {"окотвам", "186az", "secondary imperfective of \"окотя\""},
        {"затрудя", "173da", "takes an object, unlike \"трудя се\""},
        {"спомням", "187az_", "\"спомням си\""},
        {"припомням", "187az", "takes an object, unlike \"спомням си\""},
        {"надя", "173az_", "\"надя се\""},
        {"снадя", "173da", "takes an object, unlike \"надя се\""},
        {"презастраховам", "186az", "both aspects"},
        {"изоставам", "186az_",
         "\"изоставам от групата\": imperfective of \"изостана\", not of the imperfective "
         "\"изоставям\""},
        {"раззина", "152da", "takes an object: \"раззина уста\""},
        {"подшушвам", "186az", "takes an object, unlike \"шушна\": \"подшушвам новината\""},
        {"попрекалявам", "186az_", "\"прекалявам с храната\" takes no object"},
        {"светвам", "186az_", "a change of state: \"лампата светва\""},
        {"отида", "146", "a row of its own"},
        {"бързо", "188", "adverb"},
        {"в", "192", "preposition"},
        {"аз", "903", "personal pronoun, nominative"},
        {"мен", "90", "personal pronoun, oblique forms"},
        {"Петров", "203", "surname"},
        {"Петрова", "204", "surname, feminine"},
        {"Иван", "206", "first name"},
        {"Никола", "206", "man's name in -а"},
        {"онакъв", "unclassified", "no row of its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lemma) + " (" + c.why + ")");
        const auto it = rows.find(test::cp(c.lemma));
        ASSERT_NE(it, rows.end());
        EXPECT_TRUE(it->second.count(c.row)) << "expected " << c.row;
        // A verb is in one member of its family only ("145az" and "145da" share the family
        // "145"; a lemma may also be a noun, or a verb of another family).
        const std::string row = c.row;
        const std::string family = row.substr(0, row.find_first_not_of("0123456789"));
        auto member_of_family = [&](const std::string& name) {
            return family.size() < name.size() && name.starts_with(family) &&
                   (name.compare(family.size(), 2, "az") == 0 ||
                    name.compare(family.size(), 2, "da") == 0);
        };
        if (!member_of_family(row)) continue;
        for (const std::string& other : it->second)
            if (other != row && member_of_family(other)) ADD_FAILURE() << "also in " << other;
    }
}

// Whether the table holds form as a form of lemma (both UTF-8).
bool generates(std::string_view lemma, std::string_view form) {
    const bgmul_rec* r = find_bgmul(test::cp(form));
    if (r == nullptr) return false;
    const std::string want = test::cp(lemma);
    return walk_analyses(*r, [&](const bg_analysis& a) { return a.lemma == want; });
}

TEST_F(RealLemmaList, VerbFormsFollowAspectTransitivityAndConjugation) {
    load_bgmul(BUILT_START_FOLDER);
    ASSERT_GT(bgmul_ct, 0);
    const struct {
        const char* lemma;
        const char* form;
        bool generated;
        const char* why;
    } cases[] = {
        // "вия" to wind takes an object.
        {"навия", "навит", true, "passive participle"},
        {"увия", "увит", true, "passive participle"},
        {"обвия", "обвит", true, "passive participle"},
        {"свия", "свита", true, "passive participle"},
        // Row 151: the passive participle in slots 38-46, the present one in 47-55.
        {"основа", "основан", true, "passive participle of a perfective"},
        {"погреба", "погребан", true, "passive participle of a perfective"},
        {"призова", "призован", true, "passive participle of a perfective"},
        {"окова", "окован", true, "passive participle of a perfective"},
        {"основа", "основящ", false, "a perfective has no present participle"},
        {"зова", "зовящ", true, "present participle of an imperfective"},
        {"зова", "зовящи", true, "present participle, plural"},
        {"зова", "зовещи", false, "the plural is -ящи"},
        // Aorist in -их (176), not -ах (178).
        {"продължа", "продължих", true, "aorist"},
        {"продължа", "продължил", true, "aorist participle"},
        {"продължа", "продължен", true, "passive participle"},
        {"продължа", "продължах", false, "aorist in -их"},
        {"продължа", "продължал", false, "aorist participle in -ил"},
        {"умножа", "умножен", true, "passive participle"},
        {"озвуча", "озвучен", true, "takes an object, unlike \"звуча\""},
        {"кача", "качих", true, "aorist"},
        {"кача", "качен", true, "passive participle"},
        {"кача", "качейки", false, "a perfective has no gerund"},
        // Imperfective verbs that look prefixed.
        {"завися", "зависейки", true, "gerund of an imperfective"},
        {"завися", "зависещ", true, "present participle of an imperfective"},
        {"състоя", "състоящ", true, "present participle of an imperfective"},
        {"принадлежа", "принадлежащ", true, "present participle of an imperfective"},
        {"подлежа", "подлежащ", true, "present participle of an imperfective"},
        {"предстоя", "предстоящ", true, "present participle of an imperfective"},
        // Imperfect and imperfect participle of the verbs stressed on the ending.
        {"лежа", "лежах", true, "aorist and imperfect"},
        {"лежа", "лежеше", true, "imperfect"},
        {"лежа", "лежал", true, "aorist and imperfect participle"},
        {"лежа", "лежели", false, "the plural is \"лежали\""},
        {"лежа", "лежех", false, "imperfect in -ах"},
        {"мълча", "мълчахме", true, "imperfect"},
        {"мълча", "мълчехме", false, "imperfect in -ах"},
        {"държа", "държах", true, "aorist and imperfect"},
        {"държа", "държел", false, "imperfect participle in -ал"},
        {"вървя", "вървях", true, "aorist"},
        {"вървя", "вървял", true, "aorist participle"},
        {"вървя", "вървих", false, "not listed under 173"},
        {"вървя", "вървил", false, "not listed under 173"},
        // Prefixed verbs in -ам: perfective unless they are secondary imperfectives.
        {"нарисувам", "нарисувал", true, "aorist participle"},
        {"нарисувам", "нарисуван", true, "passive participle"},
        {"нарисувам", "нарисуващ", false, "a perfective has no present participle"},
        {"побързам", "побързащ", false, "a perfective has no present participle"},
        {"пострадам", "пострадайки", false, "a perfective has no gerund"},
        {"изчакам", "изчакайки", false, "a perfective has no gerund"},
        {"огледам", "огледащ", false, "a perfective has no present participle"},
        {"изчаквам", "изчакващ", true, "secondary imperfective"},
        {"изпращам", "изпращайки", true, "secondary imperfective"},
        {"разказвам", "разказващ", true, "\"казвам\" is the imperfective of \"кажа\""},
        {"чакам", "чакащ", true, "unprefixed"},
        // Verbs that take no object have no passive participle.
        {"политвам", "политван", false, "intransitive as \"политна\""},
        {"млъквам", "млъкван", false, "intransitive as \"млъкна\""},
        {"дефилирам", "дефилиран", false, "intransitive -ирам verb"},
        {"пламтя", "пламтян", false, "verb of light"},
        {"надявам", "надяван", false, "used only with \"се\""},
        {"кандидатствам", "кандидатстван", false, "-ствам from a noun in -ство"},
        {"сътруднича", "сътрудничен", false, "-нича from a noun in -ник"},
        {"изсъхна", "изсъхната", false, "from a state in -на"},
        {"политвам", "политващ", true, "present participle"},
        {"пристегна", "пристегнат", true, "takes an object (to tighten)"},
        {"почиствам", "почистван", true, "\"-ствам\" of the root \"чист\""},
        // Standard forms of verbs with a wrong aspect or transitivity once.
        {"използвам", "използвайки", true, "gerund of a verb of both aspects"},
        {"превръщам", "превръщайки", true, "gerund of a secondary imperfective"},
        {"разочаровам", "разочароващо", true, "present participle of a verb of both aspects"},
        {"сваля", "свален", true, "passive participle"},
        {"сваля", "свалена", true, "passive participle"},
        {"проваля", "провален", true, "passive participle"},
        {"проваля", "провалени", true, "passive participle"},
        {"поваля", "повален", true, "passive participle"},
        {"нападна", "нападнати", true, "passive participle"},
        {"учудя", "учуден", true, "passive participle"},
        {"посетя", "посетен", true, "passive participle"},
        {"намеся", "намесен", true, "passive participle"},
        {"вманиача", "вманиачен", true, "passive participle"},
        {"свиря", "свирещ", true, "present participle of an imperfective"},
        {"платя", "платящ", false, "a perfective has no present participle"},
        {"река", "речейки", false, "a perfective has no gerund"},
        {"скоча", "скочейки", false, "a perfective has no gerund"},
        {"раня", "ранящ", false, "a perfective has no present participle"},
        {"повярвам", "повярвайки", false, "a perfective has no gerund"},
        {"харижа", "харижейки", false, "a perfective has no gerund"},
        {"жъна", "жънейки", true, "gerund of an imperfective in -на"},
        {"жъна", "жънещите", true, "present participle of an imperfective in -на"},
        {"съхна", "съхнещ", true, "present participle of a state in -на"},
        {"викна", "викнейки", false, "a perfective in -на has no gerund"},
        {"повлияя", "повлиян", true, "passive participle"},
        {"повлияя", "повлияна", true, "passive participle"},
        {"стрелям", "стреляно", true, "passive participle"},
        {"прослужа", "прослужените", true, "passive participle"},
        {"отеля", "отелена", true, "passive participle"},
        {"запляскам", "запляскан", false, "a verb that takes no object has no passive participle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lemma) + " " + c.form + " (" + c.why + ")");
        EXPECT_EQ(generates(c.lemma, c.form), c.generated);
    }
}

// Whether the full-form table makes `form` from `lemma` (any analysis when lemma is null), in
// `row` and `slot` when row is given.
bool makes(const char* form, const char* lemma, const char* row = nullptr, int slot = 0) {
    const bgmul_rec* rec = find_bgmul(test::cp(form));
    if (rec == nullptr) return false;
    if (lemma == nullptr) return true;
    bool found = false;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        found = a.lemma == test::cp(lemma) &&
                (row == nullptr || (a.type_name == std::string_view(row) && a.slot == slot));
        return found;
    });
    return found;
}

TEST_F(RealLemmaList, PersonsAbbreviationsAndEverydayWordsHaveTheirForms) {
    load_bgmul(BUILT_START_FOLDER);
    ASSERT_GT(bgmul_ct, 0);
    const struct {
        const char* form;
        const char* lemma;
        const char* row;
        int slot;
    } made[] = {
        // Vocatives: masculine slot 6, feminine slot 4.
        {"шефе", "шеф", "1a", 6},
        {"сине", "син", "1a", 6},
        {"кмете", "кмет", "1a", 6},
        {"принце", "принц", "1a", 6},
        {"господи", "господ", "7e", 6},
        {"активисте", "активист", "7a", 6},  // -ист with a feminine in -истка
        {"перачо", "перач", "7b", 6},        // -ач with -ачка
        {"осле", "осел", "8b", 6},
        {"старче", "старец", "8c", 6},
        {"отче", "отец", "8c", 6},
        {"министре", "министър", "9b", 6},
        {"помощнико", "помощник", "14a", 6},  // -ник with -ница
        {"човече", "човек", "14b", 6},
        {"съпруже", "съпруг", "15a", 6},
        {"монаше", "монах", "16a", 6},
        {"колего", "колега", "38e", 6},
        {"комшийо", "комшия", "39a", 6},  // every masculine in -ия
        {"господине", "господин", "23", 6},
        {"приятелю", "приятел", "31a", 6},
        {"мамо", "мама", "41a", 4},
        {"учителко", "учителка", "41a", 4},  // the feminine of a person with a vocative
        {"глупачке", "глупачка", "41b", 4},  // -ка after ч
        {"кралице", "кралица", "41b", 4},
        {"змийо", "змия", "47a", 4},
        {"лельо", "леля", "47b", 4},
        {"героиньо", "героиня", "47b", 4},
        {"синко", "синко", "306", 0},
        // The short dative pronoun, in Windows-1251.
        {"й", "нея", "93", 3},
        {"й", "неин", "110", 9},
        // Abbreviations as the checker sees them: the hyphen and inner full stops belong to the
        // word, a final full stop only when it is listed with it.
        {"г-н", "г-н", "abbr", 0},
        {"д-р", "д-р", "abbr", 0},
        {"САЩ", "САЩ", "abbr", 0},
        {"ЕС", "ЕС", "abbr", 0},
        {"проф.", "проф.", "abbr", 0},
        {"т.е.", "т.е.", "abbr", 0},
        {"км", "км", "abbr", 0},
        {"ДНК-то", "ДНК", "65a", 1},
        // Everyday words.
        {"току-що", "току-що", "188", 0},
        {"ела", "ела", "190", 0},
        {"елате", "елате", "190", 0},
        {"окей", "окей", "190", 0},
        {"уикенда", "уикенд", "7", 1},
        {"гейове", "гей", "28a", 3},
        {"приватизацията", "приватизация", "47", 1},
        {"мадам", "мадам", "306", 0},
        {"евро", "евро", "68", 0},
        {"еврото", "евро", "68", 1},
        // Words of public life that bgoffice lacks, or has only as a name.
        {"интернетът", "интернет", "40a", 2},
        {"интернета", "интернет", "40a", 1},
        {"министър-председателят", "министър-председател", "31a", 2},
        {"министър-председатели", "министър-председател", "31a", 3},
        {"министър-председателю", "министър-председател", "31a", 6},
        {"вицепремиер", "вицепремиер", "7a", 0},
        {"вицепремиерите", "вицепремиер", "7a", 4},
        {"приватизационен", "приватизационен", "79", 0},
        {"приватизационната", "приватизационен", "79", 4},
        {"асамблея", "асамблея", "47", 0},
        {"асамблеята", "асамблея", "47", 1},
        {"равнопоставеност", "равнопоставеност", "49", 0},
        {"равнопоставеността", "равнопоставеност", "49", 1},
        {"дузпата", "дузпа", "41", 1},
        {"дузпи", "дузпа", "41", 2},
        {"холдингът", "холдинг", "7", 2},
        {"холдинги", "холдинг", "7", 3},
        // Rows mended or changed.
        {"свястното", "свестен", "84a", 6},
        {"заподозреният", "заподозрян", "81", 2},
        {"бивше", "бивш", "77", 5},
    };
    for (const auto& c : made)
        EXPECT_TRUE(makes(c.form, c.lemma, c.row, c.slot))
            << c.form << " from " << c.lemma << " " << c.row << " slot " << c.slot;

    const struct {
        const char* form;
        const char* lemma;  // nullptr: no lemma makes the form
    } not_made[] = {
        {"господе", nullptr},    // 7a's vocative of "господ"
        {"старецо", nullptr},    // 8a's vocative of "старец"
        {"свястнота", nullptr},  // bgoffice's misspelling in 84a
        {"и", "нея"},            // "и" is the conjunction, not the pronoun
        {"и", "неин"},
        {"спирачо", nullptr},  // a brake: no person, though "спирачка" exists
        {"болнице", nullptr},  // a hospital
        {"синко", "синка"},    // a dye, whatever "син" takes
        {"проф", nullptr},     // the abbreviation only with its full stop
        {"бившо", nullptr},
        {"еврота", nullptr},  // "евро" is its own plural
        {"евротата", nullptr},
        {"евра", nullptr},
        {"холдингове", nullptr},  // "холдинг" takes -и
        {"холдинзи", nullptr},
    };
    for (const auto& c : not_made)
        EXPECT_FALSE(makes(c.form, c.lemma))
            << c.form << " from " << (c.lemma ? c.lemma : "any lemma");
}

TEST_F(RealLemmaList, BuiltInCopyGivesTheTableOfTheFiles) {
    load_bgmul(SLOVO_DATA_FOLDER);
    const int from_files = bgmul_ct;
    const std::string first = bgmul_form(bgmul_bottom.front());
    const std::string last = bgmul_form(bgmul_bottom.back());

    reset_morphology_state();
    test::complete_paradigm_table();
    a3hex = builtin_a3hex();
    load_bgmul(data_folder_);
    EXPECT_EQ(bgmul_ct, from_files);
    EXPECT_EQ(bgmul_form(bgmul_bottom.front()), first);
    EXPECT_EQ(bgmul_form(bgmul_bottom.back()), last);
    EXPECT_EQ(gl_a2_ct, count_lines(read_file(SLOVO_LEMMA_LIST)));
    EXPECT_TRUE(test::boxes().empty());
}

// The table file the build writes into the start folder stands for the table its lemma list
// makes: start-up reads it, and every record, string and lemma place is the one made.
// Every form of the table, in other case and changed at its end, is found where the binary search
// finds it, and so are the words that are not forms.
TEST_F(RealLemmaList, LookupsGiveTheRecordsOfTheBinarySearch) {
    load_bgmul(BUILT_START_FOLDER);
    ASSERT_GT(bgmul_ct, 0);
    std::size_t found = 0;
    for (int i = 0; i < bgmul_ct; ++i) {
        const std::string form = bgmul_form(bgmul_bottom[static_cast<std::size_t>(i)]);
        std::string upper = form;
        for (char& c : upper) c = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
        for (const std::string& w : {form, upper, form + "\xE0", form.substr(0, form.size() - 1),
                                     form + std::string(1, '\0')}) {
            const bgmul_rec* r = find_bgmul(w);
            ASSERT_EQ(r, search_bgmul(w)) << test::u8_of_cp(w);
            found += r != nullptr;
        }
    }
    EXPECT_GE(found, 2u * static_cast<std::size_t>(bgmul_ct));
    EXPECT_EQ(find_bgmul(""), search_bgmul(""));
}

TEST_F(RealLemmaList, TheStartFolderTableFileGivesTheTableTheLemmaListMakes) {
    const std::filesystem::path& alt = BUILT_START_FOLDER;
    testing::internal::CaptureStderr();
    load_bgmul(alt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(bgmul_file, nullptr) << "start-up did not read " << FULL_FORM_TABLE_FILE;
    // Every string of the table read, its group texts made from the file's store.
    const std::vector<test::full_form_record_text> read = test::full_form_table_text();
    std::vector<std::uint32_t> read_lemmas;
    for (const bgmul_rec& r : bgmul_bottom) read_lemmas.push_back(r.lemma_at);
    const int read_lines = gl_a2_ct;

    reset_morphology_state();
    complete_paradigm_table();
    load_bgmul_from_lemma_list(alt);
    EXPECT_EQ(bgmul_file, nullptr);
    EXPECT_EQ(gl_a2_ct, read_lines);
    ASSERT_EQ(read.size(), bgmul_bottom.size());
    // Both string stores begin with the lemma text.
    const std::vector<test::full_form_record_text> made = test::full_form_table_text();
    for (std::size_t i = 0; i < read.size(); ++i) {
        ASSERT_TRUE(read[i] == made[i] && read_lemmas[i] == bgmul_bottom[i].lemma_at)
            << i << " " << test::u8_of_cp(bgmul_form(bgmul_bottom[i]));
    }
}

// Every group text, made when first asked for from the analyses the table keeps of its form, is
// the text the whole run of the generated records of that form gives, as the build once wrote it
// into the table file.
TEST_F(RealLemmaList, EveryGroupTextIsTheTextOfTheWholeRunOfItsForm) {
    const std::vector<std::string> expected = test::group_texts_of_runs(real_sorted_records());
    ASSERT_FALSE(expected.empty());
    reset_morphology_state();
    complete_paradigm_table();
    load_bgmul(BUILT_START_FOLDER);
    ASSERT_NE(bgmul_file, nullptr);
    const std::vector<std::string> made = test::group_texts_of_table();
    ASSERT_EQ(made.size(), expected.size());
    std::size_t texts = 0;
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_EQ(made[i], expected[i]) << i << " " << test::u8_of_cp(bgmul_form(bgmul_bottom[i]));
        texts += made[i] != "(none)";
    }
    EXPECT_GT(texts, 100000u);
}

// The table start-up makes is the generated records (line by line, each line's slots in order)
// sorted stably by cmp_alpha_bg, every one of them: as many as the lemma list's first trailer
// number announces.
TEST_F(RealLemmaList, TheTableIsTheGeneratedRecordsStablySorted) {
    const full_form_records table = real_sorted_records();
    ASSERT_FALSE(table.empty());
    std::istringstream words(
        read_file(std::filesystem::path(SLOVO_DATA_FOLDER) / BGTYPES_FOLDER / LEMMA_PLAIN_FILE));
    std::vector<std::string> tail;
    for (std::string w; words >> w;) tail.push_back(w);
    ASSERT_GE(tail.size(), 4u);
    EXPECT_EQ(std::to_string(table.size()), tail[tail.size() - 4]);

    // The lemmas lie in the lemma text in line order.
    full_form_records expected = table;
    std::sort(expected.begin(), expected.end(), [](const bgmul_rec& a, const bgmul_rec& b) {
        if (a.lemma_at != b.lemma_at) return a.lemma_at < b.lemma_at;
        return a.slot < b.slot;
    });
    std::stable_sort(expected.begin(), expected.end(),
                     [](const bgmul_rec& a, const bgmul_rec& b) { return cmp_alpha_bg(a, b) < 0; });
    for (std::size_t i = 0; i < table.size(); ++i) {
        ASSERT_EQ(table[i].form_at, expected[i].form_at) << i << " " << bgmul_form(table[i]);
        ASSERT_EQ(table[i].lemma_at, expected[i].lemma_at) << i;
        ASSERT_EQ(table[i].type, expected[i].type) << i;
        ASSERT_EQ(table[i].slot, expected[i].slot) << i;
    }
}

// Every analysis of the real table as an ungrouped record with a form of its own, every fifth
// twice (as when two lemmas of one row share a spelling), every third in capitals, in a shuffled
// order: the sort must give exactly the order of a stable sort by cmp_alpha_bg.
TEST_F(RealLemmaList, SortingTheFormsGivesTheOrderOfAStableSort) {
    load_bgmul(BUILT_START_FOLDER);
    ASSERT_GT(bgmul_ct, 0);
    // The records' forms in a store of their own, which then stands for the table's.
    std::vector<char> store;
    full_form_records records;
    for (const bgmul_rec& r : bgmul_bottom) {
        walk_analyses(r, [&](const bg_analysis& a) {
            for (int copy = 0; copy < (records.size() % 5 == 0 ? 2 : 1); ++copy) {
                // The sort must not see case.
                std::string form = bgmul_form(r);
                if ((records.size() + 1) % 3 == 0)
                    for (char& c : form)
                        c = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
                records.push_back({static_cast<std::uint32_t>(store.size()), 0, 1, a.type, a.slot});
                store.insert(store.end(), form.begin(), form.end());
                store.push_back('\0');
            }
            return false;
        });
    }
    bgmul_bottom.clear();
    bgmul_ct = 0;
    ++bgmul_generation;
    bgmul_strings = store.data();
    std::shuffle(records.begin(), records.end(), std::mt19937(23));
    full_form_records expected = records;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const bgmul_rec& a, const bgmul_rec& b) { return cmp_alpha_bg(a, b) < 0; });
    std::size_t ties = 0;
    for (std::size_t i = 1; i < expected.size(); ++i)
        if (cmp_alpha_bg(expected[i - 1], expected[i]) == 0) ++ties;
    EXPECT_GT(ties, 0u);
    sort_full_forms(records);
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].form_at, expected[i].form_at) << i << " " << bgmul_form(records[i]);
        ASSERT_EQ(records[i].type, expected[i].type) << i;
        ASSERT_EQ(records[i].slot, expected[i].slot) << i;
    }
}

}  // namespace
