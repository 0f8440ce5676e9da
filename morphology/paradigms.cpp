// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/paradigms.cpp: the paradigm table, its completion at start-up and the type-name index.
#include "morphology/paradigms.h"

#include "foundation/base/encoding.h"
#include "foundation/text/lowered_index.h"
#include "foundation/text/strings.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Where each part-of-speech label begins, in row order; it runs up to the row before the next
// entry. The last run, of the row "new", keeps pos_unknown.
struct label_run {
    // The run ends just before the next entry's first, so the values must rise strictly from entry
    // to entry.
    int first;
    // A pointer, so the table can be a compile-time constant although the strings are only built
    // at start-up; it is followed when init_bgtype_pos runs.
    const std::string* label;
};

// A label that resumes after an interruption needs an entry of its own: pos_adj starts at ROW_76,
// gives way to pos_toponym2 at ROW_76N and starts again at ROW_77.
constexpr label_run LABEL_RUNS[] = {
    {ROW_1, &pos_nm},
    {ROW_41, &pos_nf},
    {ROW_54, &pos_nn},
    {ROW_76, &pos_adj},
    {ROW_76N, &pos_toponym2},
    {ROW_77, &pos_adj},
    {ROW_78T, &pos_toponym},
    {ROW_78N, &pos_toponym2},
    {ROW_79, &pos_adj},
    {ROW_901, &pos_vuzlichmest_v},
    {ROW_902, &pos_vuzlichmest_vd},
    {ROW_903, &pos_licmest_i},
    {ROW_90, &pos_licmest_vd},
    {ROW_98, &pos_pokazmest},
    {ROW_106, &pos_pritezhmest},
    {ROW_108, &pos_vuzpritezhmest},
    {ROW_109, &pos_pritezhmest},
    {ROW_114, &pos_vuprmest},
    {ROW_118, &pos_otnosmest},
    {ROW_121, &pos_neoprmest},
    {ROW_124, &pos_otritsmest},
    {ROW_127, &pos_obobstmest},
    {ROW_131, &pos_chislitbroino},
    {ROW_140, &pos_chislitredno},
    {ROW_142, &pos_v},
    {ROW_ADVERB, &pos_narechie},
    {ROW_189, &pos_saiuz},
    {ROW_190, &pos_mezdumetie},
    {ROW_191, &pos_chastitsa},
    {ROW_192, &pos_predlog},
    {ROW_203, &pos_familia_m},
    {ROW_204, &pos_familia_f},
    {ROW_206, &pos_ime_m},
    {ROW_207, &pos_ime_f},
    {ROW_301, &pos_nn},
    {ROW_302, &pos_neoprmest},
    {ROW_305, &pos_neopnarech},
    {ROW_306, &pos_obrushtenie},
    {ROW_ABBR, &pos_abbr},
    {ROW_PLACE, &pos_place},
    {ROW_CULT, &pos_cult},
    {ROW_NAME, &pos_name},
    {ROW_NAME_PLACE, &pos_name_place},
    {ROW_PROPR, &pos_propr},
    {ROW_TRANS, &pos_trans},
    {ROW_ALLTOWNS, &pos_all_towns_and_village},
    {ROW_UNCLASSIFIED, &pos_unclassified},
    {ROW_NEW, &pos_unknown},
};
// A run that begins before the one above it would label no row.
static_assert(std::ranges::adjacent_find(LABEL_RUNS, std::greater_equal{}, &label_run::first) ==
              std::end(LABEL_RUNS));

// The null test comes first because the comparison would build a string view from the pointer,
// which must not be null.
bool is_no_form(const bgtype_suff_rec& s) { return s.ending && NO_FORM_ENDING == s.ending; }

}  // namespace

// The rows keep c_str() pointers into these strings, so they must stay unchanged while the table
// is in use. They are filled during static initialization, so init_bgtype_pos has to run after
// that.
const std::string pos_nm = utf8_to_cp1251("същ. м.р.");
const std::string pos_nf = utf8_to_cp1251("същ. ж.р.");
const std::string pos_nn = utf8_to_cp1251("същ. ср.р.");
const std::string pos_adj = utf8_to_cp1251("прил.");
const std::string pos_toponym = utf8_to_cp1251("прил., топоним");
const std::string pos_toponym2 = utf8_to_cp1251("прил., епоним");
const std::string pos_v = utf8_to_cp1251("глагол");
const std::string pos_vuzlichmest_v = utf8_to_cp1251("възвр. лич. мест. вин. пад.");
const std::string pos_vuzlichmest_vd = utf8_to_cp1251("възвр. лич. мест. вин./дат. пад.");
const std::string pos_licmest_i = utf8_to_cp1251("лично мест. именит. пад.");
const std::string pos_licmest_vd = utf8_to_cp1251("лично мест. вин./дат. пад.");
const std::string pos_pokazmest = utf8_to_cp1251("показ. мест.");
const std::string pos_pritezhmest = utf8_to_cp1251("притеж. мест.");
const std::string pos_vuzpritezhmest = utf8_to_cp1251("възвр. притеж. мест.");
const std::string pos_vuprmest = utf8_to_cp1251("въпр. мест.");
const std::string pos_otnosmest = utf8_to_cp1251("относ. мест.");
const std::string pos_neoprmest = utf8_to_cp1251("неопр. мест.");
const std::string pos_otritsmest = utf8_to_cp1251("отриц. мест.");
const std::string pos_obobstmest = utf8_to_cp1251("обобщ. мест.");
const std::string pos_chislitbroino = utf8_to_cp1251("числит. бройно");
const std::string pos_chislitredno = utf8_to_cp1251("числит. редно");
const std::string pos_narechie = utf8_to_cp1251("наречие");
const std::string pos_saiuz = utf8_to_cp1251("съюз");
const std::string pos_mezdumetie = utf8_to_cp1251("междуметие");
const std::string pos_chastitsa = utf8_to_cp1251("частица");
const std::string pos_predlog = utf8_to_cp1251("предлог");
const std::string pos_familia_m = utf8_to_cp1251("фамилия м.р.");
const std::string pos_familia_f = utf8_to_cp1251("фамилия ж.р.");
const std::string pos_ime_m = utf8_to_cp1251("име м.р.");
const std::string pos_ime_f = utf8_to_cp1251("име ж.р.");
const std::string pos_neopnarech = utf8_to_cp1251("неопр. наречие.");
const std::string pos_obrushtenie = utf8_to_cp1251("обръщение");
// These are empty strings, so their rows get a valid pointer to an empty text and not null.
const std::string pos_abbr, pos_place, pos_cult, pos_name, pos_name_place, pos_propr, pos_trans,
    pos_all_towns_and_village, pos_unclassified;
const std::string pos_unknown = "??";

// clang-format off
const std::array<const char16_t*, 20> formlabel_nm = {
    u"ед.ч.", u"ед.ч., непълен член", u"ед.ч., пълен член", u"мн.ч.", u"мн.ч., членувано",
    u"бройна форма", u"звателна форма", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?",
    u"?", u"?", u"?", nullptr};
// All 17 entries are labels with no null at the end, so a walk over this table must stop by its
// size.
const std::array<const char16_t*, 17> formlabel_nf = {
    u"ед.ч.", u"ед.ч., членувано", u"мн.ч.", u"мн.ч., членувано", u"звателна форма", u"?", u"?",
    u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?"};
const std::array<const char16_t*, 5> formlabel_nn = {u"ед.ч.", u"ед.ч., членувано", u"мн.ч.",
                                                     u"мн.ч., членувано", nullptr};
// Slots 0-8 follow the order of the ADJ_ constants: masculine from 0, feminine from 3, neuter from
// 5, plural from 7. There is no closing null here either.
const std::array<const char16_t*, 21> formlabel_adj = {
    u"м.р., ед.ч.", u"м.р., ед.ч., непълен член", u"м.р., ед.ч., пълен член", u"ж.р., ед.ч.",
    u"ж.р., ед.ч., членувано", u"ср.р., ед.ч.", u"ср.р., ед.ч., членувано", u"мн.ч.",
    u"мн.ч., членувано", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?"};

#define SLOVO_PERSONS u"1л., ед.ч.", u"2л., ед.ч.", u"3л., ед.ч.", u"1л., мн.ч.", u"2л., мн.ч.", u"3л., мн.ч."
// The suffix is joined by literal concatenation, so it must be a u"" literal, empty when nothing
// is to be added. It goes only on the five forms with the article.
#define SLOVO_PARTICIPLE(suffix)                                                                    \
    u"ед.ч., м.р.", u"ед.ч., м.р., непълен член" suffix, u"м.р., пълен член" suffix, u"ед.ч., ж.р.", \
        u"ед.ч., ж.р., членувано" suffix, u"ед.ч., ср.р.", u"ед.ч., ср.р., членувано" suffix,        \
        u"мн.ч.", u"мн.ч., членувано" suffix
// The position of each label is its slot: persons fill 0-17, the imperative 18-19, the four
// participles 20-28, 29-37, 38-46 and 47-55, and the adverbial participle 56. Then "?" fills 57-68
// and null stands at 69. Adding or dropping a label shifts all that follow.
const std::array<const char16_t*, 70> formlabel_v = {
    SLOVO_PERSONS, SLOVO_PERSONS, SLOVO_PERSONS, u"ед.ч.", u"мн.ч.",
    SLOVO_PARTICIPLE(u""), SLOVO_PARTICIPLE(u" (грешно)"), SLOVO_PARTICIPLE(u""),
    SLOVO_PARTICIPLE(u""), u"деепричастие",
    u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", nullptr};
#undef SLOVO_PERSONS
#undef SLOVO_PARTICIPLE

// One heading for each group of formlabel_v, in the same order: three groups of persons, the
// imperative, four participles and the adverbial participle.
const std::array<const char16_t*, 9> vremeW = {
    u"сег.вр.", u"мин.св.вр.", u"мин.несв.вр.", u"повелит. наклонение ", u"мин.св.деят.прич.",
    u"мин.несв.деят.прич.", u"мин.страд.прич.", u"сег.деят.прич.", u"деепричастие"};
// clang-format on

void calculate_suff_ct() {
    for (int i = 0; i < bgtypesct; ++i) {
        bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(i)];
        // Only the null ending stops the count, so every slot table needs one. Slots marked "-"
        // are counted too: endings "а", "-", "и", null give 3.
        std::int32_t n = 0;
        while (row.suffs[n].ending != nullptr) ++n;
        row.suff_ct = n;
    }
}

void init_bgtype_pos() {
    // The default goes in first, so a row that no run reaches still has a label that is not null.
    for (int i = 0; i < bgtypesct; ++i)
        bgtype_ar[static_cast<std::size_t>(i)].pos_label = pos_unknown.c_str();
    // The loop stops one entry early because each run reads the first row of the next; the last
    // entry serves only as an end mark. The run of pos_nf, for example, covers ROW_41 to ROW_54 -
    // 1.
    for (std::size_t k = 0; k + 1 < std::size(LABEL_RUNS); ++k)
        for (int i = LABEL_RUNS[k].first; i < LABEL_RUNS[k + 1].first && i < bgtypesct; ++i)
            bgtype_ar[static_cast<std::size_t>(i)].pos_label = LABEL_RUNS[k].label->c_str();
}

// Clearing first keeps a repeated call from entering the rows twice. The type is stored in 16
// bits, so row numbers must stay below 65536.
void build_slab_id_bot() {
    slab_id_bot.clear();
    slab_id_bot.reserve(static_cast<std::size_t>(bgtypesct));
    for (int i = 0; i < bgtypesct; ++i)
        slab_id_bot.push_back(
            {bgtype_ar[static_cast<std::size_t>(i)].name, static_cast<std::uint16_t>(i)});
    // Sorting separates position from row number, which is why each entry carries its type.
    std::sort(slab_id_bot.begin(), slab_id_bot.end(), sort_less<cmp_alpha_tn<slab_id_rec>>{});
}

void complete_paradigm_table() {
    // Must come first: the three steps below loop up to bgtypesct and would do nothing while it is
    // 0.
    bgtypesct = BGTYPE_ROWS;
    calculate_suff_ct();
    init_bgtype_pos();
    build_slab_id_bot();
}

int get_first_valid_idsuff(std::uint16_t type) {
    // Before start-up bgtypesct is 0, so any type ends here.
    if (type >= bgtypesct) return 0;
    const bgtype_rec& row = bgtype_ar[type];
    // Variant forms (flag 1) qualify. With "-", then "а" of flag 2, then "и" of flag 0, the result
    // is 2.
    for (std::int32_t s = 0; s < row.suff_ct; ++s)
        if (!is_no_form(row.suffs[s]) && row.suffs[s].flag != 2) return s;
    // This is no usable slot, so a caller must compare the result with suff_ct before taking a
    // form from it.
    return row.suff_ct;
}

int find_bgtype(std::string_view name) {
    // Every analysis of a form with several names its type: a hash of the lowered names answers
    // as the bisection of the index does (the first of the names that are one without regard to
    // case), made again whenever the index is.
    struct name_rows {
        const slab_id_rec* data = nullptr;
        std::size_t size = 0;
        // Tells a hash not yet built from one built over an empty index, since both may have null
        // data and size 0.
        bool made = false;
        lowered_index rows;
    };
    // Kept between calls, so the hash is built at the first lookup and reused while the index has
    // the same address and size.
    static name_rows index;
    // Turns a position in the sorted index into its name; build and find must get the same
    // mapping.
    const auto name_of = [](std::int32_t n) {
        return slab_id_bot[static_cast<std::size_t>(n)].name;
    };
    if (!index.made || index.data != slab_id_bot.data() || index.size != slab_id_bot.size()) {
        index.rows.build(static_cast<std::int32_t>(slab_id_bot.size()), name_of);
        // Recorded only after the build, so a build that throws is tried again at the next call.
        index.data = slab_id_bot.data();
        index.size = slab_id_bot.size();
        index.made = true;
    }
    const std::int32_t n = index.rows.find(name, name_of);
    // The hash gives a position in the sorted index, which has to be turned into the row number.
    return n < 0 ? -1 : slab_id_bot[static_cast<std::size_t>(n)].type;
}
