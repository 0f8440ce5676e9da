// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/paradigms.cpp: the paradigm table, its completion at start-up and the type-name index.
#include "morphology/paradigms.h"

#include "foundation/base/encoding.h"

#include <algorithm>
#include <span>

namespace {

// Row ranges and their part-of-speech labels; rows not listed keep pos_unknown.
struct label_range {
    int first;
    int last;
    const std::string* label;
};

// The labels of the rows, by row ranges as the table is laid out; row 504 ("new") has none here
// and keeps pos_unknown.
std::span<const label_range> label_ranges() {
    static const label_range ranges[] = {
        {0, 102, &pos_nm},          {103, 133, &pos_nf},          {134, 159, &pos_nn},
        {160, 160, &pos_adj},       {161, 161, &pos_toponym2},    {162, 166, &pos_adj},
        {167, 167, &pos_toponym},   {168, 168, &pos_toponym2},    {169, 190, &pos_adj},
        {191, 191, &pos_vuzlichmest_v}, {192, 192, &pos_vuzlichmest_vd}, {193, 193, &pos_licmest_i},
        {194, 200, &pos_licmest_vd}, {201, 207, &pos_pokazmest},  {208, 209, &pos_pritezhmest},
        {210, 210, &pos_vuzpritezhmest}, {211, 215, &pos_pritezhmest}, {216, 219, &pos_vuprmest},
        {220, 222, &pos_otnosmest}, {223, 225, &pos_neoprmest},   {226, 228, &pos_otritsmest},
        {229, 232, &pos_obobstmest}, {233, 247, &pos_chislitbroino}, {248, 249, &pos_chislitredno},
        {250, 479, &pos_v},         {480, 480, &pos_narechie},    {481, 481, &pos_saiuz},
        {482, 482, &pos_mezdumetie}, {483, 483, &pos_chastitsa},  {484, 484, &pos_predlog},
        {485, 485, &pos_familia_m}, {486, 486, &pos_familia_f},   {487, 487, &pos_ime_m},
        {488, 488, &pos_ime_f},     {489, 489, &pos_nn},          {490, 492, &pos_neoprmest},
        {493, 493, &pos_neopnarech}, {494, 494, &pos_obrushtenie}, {495, 495, &pos_abbr},
        {496, 496, &pos_place},     {497, 497, &pos_cult},        {498, 498, &pos_name},
        {499, 499, &pos_name_place}, {500, 500, &pos_propr},      {501, 501, &pos_trans},
        {502, 502, &pos_all_towns_and_village}, {503, 503, &pos_unclassified},
    };
    return ranges;
}

bool is_no_form(const bgtype_suff_rec& s) { return s.ending && NO_FORM_ENDING == s.ending; }

}  // namespace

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
const std::string pos_abbr, pos_place, pos_cult, pos_name, pos_name_place, pos_propr, pos_trans,
    pos_all_towns_and_village, pos_unclassified;
const std::string pos_unknown = "??";

const std::array<const char16_t*, 20> formlabel_nm = {
    u"ед.ч.", u"ед.ч., непълен член", u"ед.ч., пълен член", u"мн.ч.", u"мн.ч., членувано",
    u"бройна форма", u"звателна форма", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?",
    u"?", u"?", u"?", nullptr};
const std::array<const char16_t*, 17> formlabel_nf = {
    u"ед.ч.", u"ед.ч., членувано", u"мн.ч.", u"мн.ч., членувано", u"звателна форма", u"?", u"?",
    u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?"};
const std::array<const char16_t*, 5> formlabel_nn = {u"ед.ч.", u"ед.ч., членувано", u"мн.ч.",
                                                     u"мн.ч., членувано", nullptr};
const std::array<const char16_t*, 21> formlabel_adj = {
    u"м.р., ед.ч.", u"м.р., ед.ч., непълен член", u"м.р., ед.ч., пълен член", u"ж.р., ед.ч.",
    u"ж.р., ед.ч., членувано", u"ср.р., ед.ч.", u"ср.р., ед.ч., членувано", u"мн.ч.",
    u"мн.ч., членувано", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?"};

#define SLOVO_PERSONS u"1л., ед.ч.", u"2л., ед.ч.", u"3л., ед.ч.", u"1л., мн.ч.", u"2л., мн.ч.", u"3л., мн.ч."
#define SLOVO_PARTICIPLE(suffix)                                                                    \
    u"ед.ч., м.р.", u"ед.ч., м.р., непълен член" suffix, u"м.р., пълен член" suffix, u"ед.ч., ж.р.", \
        u"ед.ч., ж.р., членувано" suffix, u"ед.ч., ср.р.", u"ед.ч., ср.р., членувано" suffix,        \
        u"мн.ч.", u"мн.ч., членувано" suffix
const std::array<const char16_t*, 70> formlabel_v = {
    SLOVO_PERSONS, SLOVO_PERSONS, SLOVO_PERSONS, u"ед.ч.", u"мн.ч.",
    SLOVO_PARTICIPLE(u""), SLOVO_PARTICIPLE(u" (грешно)"), SLOVO_PARTICIPLE(u""),
    SLOVO_PARTICIPLE(u""), u"деепричастие",
    u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", u"?", nullptr};
#undef SLOVO_PERSONS
#undef SLOVO_PARTICIPLE

const std::array<const char16_t*, 9> vremeW = {
    u"сег.вр.", u"мин.св.вр.", u"мин.несв.вр.", u"повелит. наклонение ", u"мин.св.деят.прич.",
    u"мин.несв.деят.прич.", u"мин.страд.прич.", u"сег.деят.прич.", u"деепричастие"};

void calculate_suff_ct() {
    for (int i = 0; i < bgtypesct; ++i) {
        bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(i)];
        std::int32_t n = 0;
        while (row.suffs[n].ending != nullptr) ++n;
        row.suff_ct = n;
    }
}

void init_bgtype_pos() {
    for (int i = 0; i < bgtypesct; ++i) bgtype_ar[static_cast<std::size_t>(i)].pos_label = pos_unknown.c_str();
    for (const label_range& r : label_ranges())
        for (int i = r.first; i <= r.last && i < bgtypesct; ++i)
            bgtype_ar[static_cast<std::size_t>(i)].pos_label = r.label->c_str();
}

void build_slab_id_bot() {
    slab_id_bot.clear();
    slab_id_bot.reserve(static_cast<std::size_t>(bgtypesct));
    for (int i = 0; i < bgtypesct; ++i)
        slab_id_bot.push_back({bgtype_ar[static_cast<std::size_t>(i)].name, static_cast<std::uint16_t>(i)});
    std::sort(slab_id_bot.begin(), slab_id_bot.end(), sort_less<cmp_alpha_tn<slab_id_rec>>{});
}

void complete_paradigm_table() {
    bgtypesct = BGTYPE_ROWS;
    calculate_suff_ct();
    init_bgtype_pos();
    build_slab_id_bot();
}

int get_first_valid_idsuff(std::uint16_t type) {
    if (type >= bgtypesct) return 0;
    const bgtype_rec& row = bgtype_ar[type];
    for (std::int32_t s = 0; s < row.suff_ct; ++s)
        if (!is_no_form(row.suffs[s]) && row.suffs[s].flag != 2) return s;
    return row.suff_ct;
}

int find_bgtype(std::string_view name) {
    const slab_id_rec* hit = find_sorted<cmp_nt<slab_id_rec>>(name, slab_id_bot);
    return hit ? hit->type : -1;
}
