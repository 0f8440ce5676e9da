// SPDX-License-Identifier: GPL-2.0-or-later
// Every worked example of the bgoffice type files, replayed on our paradigm table.
#include "morphology/paradigms.h"

#include "morphology/state.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct example {
    int line;
    std::string type;  // bgoffice type
    std::u16string lemma;
    std::vector<std::vector<std::u16string>> slots;  // per bgoffice slot: its forms, none for "-"
};

std::vector<example> read_examples() {
    std::ifstream in(MORPHOLOGY_TEST_DIR "/bgoffice_examples.txt");
    std::vector<example> out;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        example e;
        e.line = n;
        std::string lemma, colon, slot;
        fields >> e.type >> lemma >> colon;
        e.lemma = test::u16(lemma);
        while (fields >> slot) {
            std::vector<std::u16string> forms;
            if (slot != "-") {
                std::istringstream parts(slot);
                for (std::string f; std::getline(parts, f, ',');) forms.push_back(test::u16(f));
            }
            e.slots.push_back(forms);
        }
        out.push_back(e);
    }
    return out;
}

// The form a slot builds, as the full-form table builds it; nullopt-like empty optional through
// the flag: false when the slot has no form at all ("-").
bool build(const bgtype_rec& row, int slot, const std::u16string& lemma, std::u16string& form) {
    const std::u16string ending = row.suffs[slot].ending;
    if (ending == NO_FORM_ENDING) return false;
    form = lemma.substr(0, lemma.size() - static_cast<std::size_t>(row.cut)) + ending;
    if (row.letterpos != 0) {
        const auto q = form.find(u'?', lemma.size() - static_cast<std::size_t>(row.cut));
        if (q != std::u16string::npos)
            form[q] = lemma[lemma.size() - static_cast<std::size_t>(row.letterpos)];
    }
    return true;
}

// Which of our rows carries a bgoffice type's first forms. bgoffice leaves its type 68 empty and
// puts its one word "цвете" on 72; our row 68 holds the indeclinable nouns that take the article.
std::string main_row(const std::string& type) {
    static const std::map<std::string, std::string> renamed = {
        {"145", "145az"},   {"145a", "1451az"}, {"145b", "1452az"},
        {"150a", "150az_"}, {"152a", "1521az"}, {"160a", "1601az"},
        {"161a", "1622az"}, {"55", "54"},       {"68", "72"}};
    if (const auto it = renamed.find(type); it != renamed.end()) return it->second;
    static const std::set<std::string> standalone = {"142",  "143", "144", "146",
                                                     "146a", "147", "165", "166"};
    const int n = std::stoi(type);
    if (n >= 142 && n <= 187 && !standalone.count(type)) return type + "az";
    return type;
}

// Where the second form of a doublet lives: another row at the same slot, or another slot.
struct second_place {
    std::string row;
    int slot;
};
bool second_variant_place(const std::string& type, int slot, second_place& where) {
    static const std::map<std::string, std::string> rows = {
        {"5", "5a"},   {"6", "5b"},   {"59", "59a"},    {"55", "54a"},
        {"61", "54a"}, {"56", "54b"}, {"184", "1841az"}};
    if (const auto it = rows.find(type); it != rows.end()) {
        where = {it->second, slot};
        return true;
    }
    static const std::map<int, int> second_143 = {{6, 57},  {7, 58},  {8, 58},  {9, 59},  {10, 60},
                                                  {11, 61}, {12, 62}, {13, 63}, {14, 63}, {15, 64},
                                                  {16, 65}, {17, 66}, {56, 67}};
    if (type == "143" && second_143.count(slot)) {
        where = {"143", second_143.at(slot)};
        return true;
    }
    if (type == "142" && slot == 56) {
        where = {"142", 57};
        return true;
    }
    return false;
}

// Doublet forms no row holds, each because the same form already comes from another slot of the
// row or because the paradigm has no slot for a second form (listed in data/lemmas/REPORT.md).
const std::set<std::string> UNPLACED_DOUBLETS = {
    "6 листи",     "6 листите", "29 зетьо",    "33 дни",    "58 колене",
    "58 коленете", "70 небета", "70 небетата", "140 първи", "144 щеше"};

// Where our rows mend bgoffice's. Type 151 lists its present participle (bgoffice slots 38-46)
// before its passive one (47-55), the other way round from every other type: our slot s holds
// bgoffice's slot bgoffice_slot(s).
int bgoffice_slot(const std::string& type, int s) {
    if (type != "151") return s;
    if (s >= 38 && s <= 46) return s + 9;
    if (s >= 47 && s <= 55) return s - 9;
    return s;
}
// Forms the grammar spells otherwise, bgoffice's first: bgoffice's misspelt neuter definite of
// 84a ("свястнота"), the present participle plural of 151 in -ящи, and the imperfect and imperfect
// participle of the verbs stressed on the ending with "-а-"
// ("мълчах", "мълчеше", "мълчал"; "държах", "държал").
const std::map<std::string, std::string> MENDED_FORMS = {
    {"свястнота", "свястното"}, {"зовещи", "зовящи"},       {"зовещите", "зовящите"},
    {"мълчех", "мълчах"},       {"мълчехме", "мълчахме"},   {"мълчехте", "мълчахте"},
    {"мълчеха", "мълчаха"},     {"мълчел", "мълчал"},       {"мълчелия", "мълчалия"},
    {"мълчелият", "мълчалият"}, {"мълчела", "мълчала"},     {"мълчелата", "мълчалата"},
    {"мълчело", "мълчало"},     {"мълчелото", "мълчалото"}, {"мълчели", "мълчали"},
    {"мълчелите", "мълчалите"}, {"държех", "държах"},       {"държехме", "държахме"},
    {"държехте", "държахте"},   {"държеха", "държаха"},     {"държел", "държал"},
    {"държелия", "държалия"},   {"държелият", "държалият"}, {"държела", "държала"},
    {"държелата", "държалата"}, {"държело", "държало"},     {"държелото", "държалото"},
    {"държели", "държали"},     {"държелите", "държалите"}};

// Slots bgoffice leaves empty that our imperfective rows fill: the present participle and the
// gerund (47-56) of the verbs in -на of types 152, 152a and 153 ("съхнещ", "жънейки").
bool filled_by_us(const std::string& type, int slot) {
    return (type == "152" || type == "152a" || type == "153") && slot >= 47 && slot <= 56;
}
const std::array<const char*, 10> PRESENT_STEM_ENDINGS = {"ещ",  "ещия",  "ещият", "еща",   "ещата",
                                                          "ещо", "ещото", "ещи",   "ещите", "ейки"};

std::string ours(const std::u16string& bgoffice_form) {
    const std::string f = test::u8(bgoffice_form);
    const auto it = MENDED_FORMS.find(f);
    return it == MENDED_FORMS.end() ? f : it->second;
}

class BgofficeExamples : public ::testing::Test {
protected:
    void SetUp() override {
        reset_morphology_state();
        complete_paradigm_table();
    }
    void TearDown() override { reset_morphology_state(); }
};

TEST_F(BgofficeExamples, EveryWorkedExampleBuildsItsListedForms) {
    const auto examples = read_examples();
    ASSERT_GT(examples.size(), 200u);
    std::set<std::string> unplaced_seen;
    int checked = 0;
    for (const example& e : examples) {
        SCOPED_TRACE("bgoffice_examples.txt:" + std::to_string(e.line) + " " + e.type + " " +
                     test::u8(e.lemma));
        const int n = std::stoi(e.type);
        if (n >= 188)
            continue;  // one-form words and names: the lemma list splits them, no paradigm to test
        const int r = find_bgtype(main_row(e.type));
        ASSERT_GE(r, 0) << main_row(e.type);
        const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(r)];
        const bool numeral = n >= 131 && n <= 139;
        if (numeral) {
            // Our numeral rows keep each distinct bgoffice form once, in bgoffice's order.
            std::vector<std::u16string> want;
            for (const auto& forms : e.slots)
                for (const auto& f : forms)
                    if (std::find(want.begin(), want.end(), f) == want.end()) want.push_back(f);
            std::vector<std::u16string> got;
            for (int s = 0; s < row.suff_ct; ++s) {
                std::u16string form;
                if (build(row, s, e.lemma, form)) got.push_back(form);
            }
            EXPECT_EQ(got, want);
            ++checked;
            continue;
        }
        ASSERT_LE(static_cast<int>(e.slots.size()), row.suff_ct);
        for (int s = 0; s < static_cast<int>(e.slots.size()); ++s) {
            const auto& forms = e.slots[static_cast<std::size_t>(bgoffice_slot(e.type, s))];
            std::u16string form;
            const bool has_form = build(row, s, e.lemma, form);
            if (forms.empty() && filled_by_us(e.type, s)) {
                // The present participle and gerund of the imperfectives in -на, which bgoffice
                // leaves out: made from the present stem of the second person ("жънеш").
                const std::string second = test::u8(e.slots[1].at(0));
                ASSERT_TRUE(has_form) << "slot " << s;
                EXPECT_EQ(test::u8(form),
                          second.substr(0, second.size() - std::string("еш").size()) +
                              PRESENT_STEM_ENDINGS[static_cast<std::size_t>(s - 47)])
                    << "slot " << s;
                continue;
            }
            if (forms.empty()) {
                EXPECT_TRUE(!has_form || row.suffs[s].flag == 2)
                    << "slot " << s << " builds " << test::u8(form);
                continue;
            }
            ASSERT_TRUE(has_form) << "slot " << s;
            EXPECT_EQ(test::u8(form), ours(forms[0])) << "slot " << s;
            for (std::size_t v = 1; v < forms.size(); ++v) {
                second_place where;
                if (v == 1 && second_variant_place(e.type, s, where)) {
                    const int r2 = find_bgtype(where.row);
                    ASSERT_GE(r2, 0) << where.row;
                    std::u16string second;
                    ASSERT_TRUE(build(bgtype_ar[static_cast<std::size_t>(r2)], where.slot, e.lemma,
                                      second));
                    EXPECT_EQ(test::u8(second), test::u8(forms[v]))
                        << where.row << " slot " << where.slot;
                } else {
                    const std::string key = e.type + " " + test::u8(forms[v]);
                    EXPECT_TRUE(UNPLACED_DOUBLETS.count(key)) << "doublet with no row: " << key;
                    unplaced_seen.insert(key);
                }
            }
        }
        ++checked;
    }
    EXPECT_EQ(unplaced_seen, UNPLACED_DOUBLETS);
    EXPECT_GT(checked, 150);
}

}  // namespace
