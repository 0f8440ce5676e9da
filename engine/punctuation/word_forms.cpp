// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/word_forms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "engine/token_checks.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/full_forms.h"
#include "morphology/noun_facts.h"
#include "morphology/token_forms.h"
#include "morphology/type_classes.h"

namespace {

using std::string;
using std::string_view;

// The phrases in which an adjective after "по" or "най" is no comparative: "по бойното поле", "по
// цялата земя", "по мобилния телефон". Each is a token pattern matched from the word after "по".
constexpr string_view FORMS_FIXED_PHRASES_UTF8[] = {
    "абсолютно същия|никакъв",
    "актьорско майсторство",
    "Божа милост|воля|повеля",
    "бойното поле",
    "венериния хълм",
    "взаимно съгласие",
    "всеобщо мнение",
    "външен|външния вид",
    "горската|планинската пътека|пътечка",
    "горския|обратния|планинския път",
    "дървените стълби",
    "игралните маси",
    "изричното настояване",
    "люлеещите се",
    "мобилен|мобилния|сателитен|сателитния телефон",
    "мобилни|мобилните|сателитни|сателитните телефони",
    "модния подиум",
    "морското дъно",
    "навалелия сняг",
    "надлежния ред",
    "неизвестни|здравословни причини",
    "наказателните дела",
    "неведомите пътища",
    "обвинителния акт",
    "опакото на ръката",
    "оттатъшната страна",
    "планинските върхове|склонове",
    "планинския склон",
    "подвижната|пожарната стълба",
    "подобен начин",
    "покритата с",
    "политическа икономия",
    "право принадлежи",
    "психично здраве",
    "първата точка",
    "пясъчните дюни",
    "работните маси",
    "социалната стълбица",
    "Средиземно море",
    "телепатичния мост",
    "телесната миризма",
    "товарната рампа",
    "тревните площи",
    "указателните табели",
    "уличното платно",
    "установен|установения ред",
    "фигурно пързаляне",
    "филмово изкуство",
    "хигиенични|хигиенни съображения",
    "хидравличната стълба",
    "хуманитарни науки",
    "цели вечери|години|денонощия|дни|нощи|месеци|часове|седмици",
    "целия|целите|цялата|цялото ти|им|му|й|и`|ни|ви|си",
    "чисто съвпадение",
    "бетонния|влажния|дъбовия|дървения|дъсчения|гранитния|железния|каменния|кухненския|"
    "мозаечния|мокрия|мраморния|пещерния|продънения|пръстения|теракотения|циментовия|неравния|"
    "равния|тревясалия под",
    "цял ден|месец|час|свят|час",
    "цяла вечер|година|нощ|седмица",
    "цялата земя|планета|маса|лява|дясна|долина|поляна",
    "цялото западно|земно|източно|тихоокеанско|атлантическо|крайбрежие|тяло",
    "чиста случайност",
    "шахматната дъска",
    "шестобалната система",
    "широкия свят",
};

struct forms_texts {
    string po = utf8_to_cp1251("по");
    string nai = utf8_to_cp1251("най");
    string da = utf8_to_cp1251("да");
    string na = utf8_to_cp1251("на");
    string edin = utf8_to_cp1251("един");
    string li = utf8_to_cp1251("ли");
    string ti = utf8_to_cp1251("ти");
    std::vector<string> ski_endings = {utf8_to_cp1251("ски"), utf8_to_cp1251("шки"),
                                       utf8_to_cp1251("цки")};
    string paspal = utf8_to_cp1251("паспал");
    string d_apostrophe = utf8_to_cp1251("д'");
    char sht = utf8_to_cp1251("щ").front();
    char sh = utf8_to_cp1251("ш").front();
    // The words after which a verb form in "-ш" is sure to be one: "да пишеш", "го пишеш".
    std::vector<string> sh_after = [] {
        std::vector<string> out;
        for (const char* w :
             {"го", "да", "им", "какво", "к’во", "к'во", "ли", "ми", "ме", "ти", "се", "си", "ще"})
            out.push_back(utf8_to_cp1251(w));
        return out;
    }();
    std::vector<string> phrases = [] {
        std::vector<string> out;
        for (const string_view p : FORMS_FIXED_PHRASES_UTF8) out.push_back(utf8_to_cp1251(p));
        return out;
    }();
    std::u16string comparative_one =
        u"сравнителна или превъзходна степен без тире (невинаги е вярно!)";
    std::u16string comparative_many =
        u"сравнителни или превъзходни степени без тире (невинаги е вярно!)";
};

const forms_texts& forms_text() {
    static const forms_texts texts;
    return texts;
}

bool forms_in_main_list(string_view a, string_view b) {
    if (list_holds(LIST_B_BULGARIAN, a) && list_holds(LIST_B_BULGARIAN, b)) return true;
    return gl_fg_bulg_cut != 0 && find_bgmul(a) != nullptr && find_bgmul(b) != nullptr;
}

bool forms_marks_source(const reporter_context& ctx) {
    return gl_TEXT_COLORING != 0 && colours_source(ctx.source);
}

// The word with its last `from` made `to`, or "" when it has none.
string forms_swap_last(string_view w, char from, char to) {
    const std::size_t at = w.rfind(from);
    if (at == string_view::npos) return {};
    string out(w);
    out[at] = to;
    return out;
}

// Slot G4_WORD_FORMS emptied before a list's first finding, and its records once it is finished.
class forms_collector {
public:
    void add(string_view s) {
        if (found_++ == 0) ResetGmake4(G4_WORD_FORMS);
        PutInG4(G4_WORD_FORMS, s);
    }
    int found() const { return found_; }

    // Finishes the slot and writes its records as list entries, each with its suggestion.
    template <class Entry>
    void write(const reporter_context& ctx, const WordListHeading& heading, Entry entry) const {
        if (found_ == 0) return;
        FinishGmake4(G4_WORD_FORMS);
        std::vector<string> suggestions;
        std::vector<WordListEntry> entries;
        for (const g_rec* r = g_floor4[G4_WORD_FORMS]; r != nullptr && r != g_nd4[G4_WORD_FORMS];
             ++r)
            suggestions.push_back(" -> " + entry(string_view(r->str)));
        std::size_t i = 0;
        for (const g_rec* r = g_floor4[G4_WORD_FORMS]; r != nullptr && r != g_nd4[G4_WORD_FORMS];
             ++r, ++i) {
            const string_view text(r->str);
            entries.push_back({text, r->count, colour_of(text), suggestions[i], COLOUR_SUGGESTION});
        }
        write_word_list(ctx.out, heading, entries);
    }

    bool capital_entries = true;  // a capitalised entry in COLOUR_UNKNOWN_NAME

private:
    std::uint32_t colour_of(string_view entry) const {
        return capital_entries && cyrillic_capitalised(entry) ? COLOUR_UNKNOWN_NAME : COLOUR_FOUND;
    }
    int found_ = 0;
};

enum class forms_take : std::uint8_t { no, yes, marked };

// The щ/ш walk: every word that holds `from`, that the context and the morphology take
// (take(record)), and that is a word of the main list as its last `from` made `to` is too, goes
// into the collector; a marked one is coloured in the checked text.
template <class Take>
void forms_swap_walk(const reporter_context& ctx, char from, char to, forms_collector& found,
                     Take take) {
    for (const sen_rec* r = ctx.first; r != nullptr && r < ctx.end; ++r) {
        const string_view w0(sen_word(*r));
        if (w0.size() > SHT_WORD_MAX) continue;
        const string changed = forms_swap_last(w0, from, to);
        if (changed.empty()) continue;
        const forms_take verdict = take(r);
        if (verdict == forms_take::no || !forms_in_main_list(w0, changed)) continue;
        found.add(w0);
        if (verdict == forms_take::marked && forms_marks_source(ctx))
            colour_report_range(ctx.src, r->offset, r->offset + pane_units(w0), COLOUR_FOUND,
                                Effect::colour_only);
    }
}

bool proper_only(string_view w) { return IsTypeProperOnly(w) != 0; }

// A noun reading of w with the definite article ("косата", "света").
bool forms_definite_noun(string_view w) {
    grammar_facts facts{};
    return GetNounInfo(facts, -1, w) != 0 && facts.definite != 0;
}

// Whether the record after r, over a white separator, is a word with a noun reading.
bool forms_noun_follows(const reporter_context& ctx, const sen_rec* r) {
    const sen_rec* next = r + 1 < ctx.end ? r + 1 : nullptr;
    return next != nullptr && white_separator(next->sep) &&
           TypeHasAscii(next->word, ascii_noun) >= 0;
}

// "по" before a word that is no comparative for its form: a capitalised word inside the sentence
// is a name ("по Южното Черноморие", "по Оперативна програма"), and after "по" a definite noun
// that no noun follows is the preposition's noun ("по косата на детето", "по света"), though the
// word is also an adjective ("косат", "свети"); before a noun the adjective reading stays.
// A relative adjective in -ски, -шки, -цки, or its adverb: after "по" the manner ("по
// европейски", "по приятелски", written apart) or the preposition before its noun ("по
// европейски програми"), no comparative.
bool forms_relative_ski(string_view w) {
    grammar_facts facts{};
    string lemma;
    if (GetAdjInfo(facts, -1, w) != 0)
        GetBgLemma(w, facts.type, lemma);
    else if (TypeHas(w, ROW_ADVERB) != 0)
        lemma = string(w);
    const forms_texts& t = forms_text();
    return std::any_of(t.ski_endings.begin(), t.ski_endings.end(),
                       [&](const string& e) { return ends_with_nocase(lemma, e); });
}

bool forms_po_before_no_comparative(const reporter_context& ctx, const sen_rec* r, bool po) {
    const string_view w0(sen_word(*r));
    if (cyrillic_capitalised(w0)) return true;
    return po &&
           ((forms_definite_noun(w0) && !forms_noun_follows(ctx, r)) || forms_relative_ski(w0));
}

// The words around which a participle in "-щ" is the attribute of the noun, not a verb in "-ш"
// typed wrong: a masculine singular noun or adjective without the article ("умиращ сектор",
// "постоянно действащ консултативен орган"). After "ти" the verb reading stays ("ти гледащ
// филм" for "ти гледаш филм").
bool forms_sht_attribute(const reporter_context& ctx, const sen_rec* r, string_view ti) {
    if (r != ctx.first && equal_nocase(r[-1].word, ti)) return false;
    // After a comma, or right after a noun, the participle opens the noun's attribute
    // ("обектът, отговарящ за него", "прозорец искащ потвърждение"): a verb in "-ш" would need
    // "ти" for its subject.
    if (r != ctx.first && (string_view(r->sep).find(',') != string_view::npos ||
                           IsOnlyAsciiType(r[-1].word, ascii_noun) != 0))
        return true;
    const sen_rec* next = r + 1 < ctx.end ? r + 1 : nullptr;
    if (next == nullptr || !white_separator(next->sep)) return false;
    const auto masculine_indefinite = [](const grammar_facts& f) {
        return f.gender == GENDER_MASCULINE && f.plural == 0 && f.definite == 0;
    };
    grammar_facts noun{};
    if (GetNounInfo(noun, -1, next->word) != 0 && masculine_indefinite(noun)) return true;
    grammar_facts adjective{};
    return GetAdjInfo(adjective, -1, next->word) != 0 && masculine_indefinite(adjective);
}

}  // namespace

punctuation_category proper_name_small_letter(const reporter_context& ctx) {
    punctuation_category category{u"собствено име с малка буква", 0, {}};
    const forms_texts& t = forms_text();
    for (const sen_rec* r = ctx.first; r != nullptr && r < ctx.end; ++r) {
        const string_view w(sen_word(*r));
        if (w.size() < SMALL_NAME_MIN || w.size() > SMALL_NAME_MAX) continue;
        if (!is_member(ascii_cyrillic_lower, w.front())) continue;
        if (w.size() >= 2 && equal_nocase(w.substr(0, 2), t.d_apostrophe)) continue;
        if (equal_nocase(w, t.paspal) || !token_fact(*r, word_fact::proper_only, proper_only))
            continue;
        string name(w);
        name[0] = upper_char(name[0]);
        for (std::size_t i = 1; i < name.size(); ++i) name[i] = lower_char(name[i]);
        punctuation_finding f = plain_finding(string(w), " -> " + name);
        f.marks.push_back({r->offset, r->offset + 1, COLOUR_FOUND, Effect::underline});
        category.findings.push_back(std::move(f));
    }
    return category;
}

int write_comparatives_without_hyphen(const reporter_context& ctx) {
    const forms_texts& t = forms_text();
    const sen_array* array = token_array_of(ctx);
    forms_collector found;
    for (const sen_rec* r = ctx.first == nullptr ? nullptr : ctx.first + 1;
         r != nullptr && r < ctx.end; ++r) {
        const string_view w0(sen_word(*r));
        const string_view w1(sen_word(r[-1]));
        if (w0.empty() || w1.empty()) continue;
        const bool po = equal_nocase(w1, t.po);
        if (!(po && gl_FIND_PO_NAI != 0) && !equal_nocase(w1, t.nai)) continue;
        if (!spaces_and_crs(r->sep)) continue;
        if (po && list_holds(LIST_B_BULGARIAN_PO_NAI, w0)) continue;
        if (ctx.end - r >= 2) {
            bool fixed = false;
            for (const string& p : t.phrases)
                if (iz1(token_place(array, r), p.c_str()) == 1) {
                    fixed = true;
                    break;
                }
            if (fixed) continue;
        }
        if (passes_comparison_test(w0) == 0) continue;
        if (forms_po_before_no_comparative(ctx, r, po)) continue;
        found.add(string(w1) + " " + string(w0));
    }
    found.write(ctx, {t.comparative_many, t.comparative_one, true, {}, u"срещания", true},
                [](string_view entry) {
                    string hyphenated(entry);
                    if (const std::size_t blank = hyphenated.find(' '); blank != string::npos)
                        hyphenated[blank] = '-';
                    return hyphenated;
                });
    return found.found();
}

int write_sht_for_sh(const reporter_context& ctx) {
    if (gl_FIND_SHT_SH == 0) return 0;
    const forms_texts& t = forms_text();
    forms_collector found;
    found.capital_entries = false;
    forms_swap_walk(ctx, t.sht, t.sh, found, [&](const sen_rec* r) {
        bool sure = false;
        if (r != ctx.first) {
            const string_view w1(sen_word(r[-1]));
            const string_view s0(sen_sep(*r));
            sure = equal_nocase(w1, t.da) && s0.find_first_not_of(" _\r") == string_view::npos;
            if (!sure && (IsOnlyType(w1, ROW_192) != 0 || equal_nocase(w1, t.na) ||
                          equal_nocase(w1, t.edin) || IsTypeVerbOnly(w1) != 0))
                return forms_take::no;
        }
        if (!sure && forms_sht_attribute(ctx, r, t.ti)) return forms_take::no;
        if (IsTypeVerbSHTOnly(r->word) == 0) return forms_take::no;
        return sure ? forms_take::marked : forms_take::yes;
    });
    found.write(ctx,
                {u"потенциални грешки: щ -> ш (причастие вместо глагол)",
                 u"потенциална грешка: щ -> ш (причастие вместо глагол)",
                 true,
                 {},
                 u"срещания",
                 true},
                [&](string_view entry) { return forms_swap_last(entry, t.sht, t.sh); });
    return found.found();
}

int write_sh_for_sht(const reporter_context& ctx) {
    if (gl_FIND_SH_SHT == 0) return 0;
    const forms_texts& t = forms_text();
    forms_collector found;
    found.capital_entries = false;
    forms_swap_walk(ctx, t.sh, t.sht, found, [&](const sen_rec* r) {
        if (r != ctx.first)
            for (const string& w : t.sh_after)
                if (equal_nocase(r[-1].word, w)) return forms_take::no;
        if (r + 1 < ctx.end && equal_nocase(r[1].word, t.li)) return forms_take::no;
        return TypeHasAscii(r->word, ascii_verb) < 0 ? forms_take::no : forms_take::yes;
    });
    found.write(ctx,
                {u"ПОТЕНЦИАЛНИ ГРЕШКИ: Ш -> Щ", u"ПОТЕНЦИАЛНИ ГРЕШКИ: Ш -> Щ", false,
                 u"ОБОБЩЕНИЕ НА ", u"срещания", true},
                [&](string_view entry) { return forms_swap_last(entry, t.sh, t.sht); });
    return found.found();
}

void write_word_forms(reporter_context& ctx) {
    write_category(ctx, proper_name_small_letter(ctx));
    write_comparatives_without_hyphen(ctx);
    write_sht_for_sh(ctx);
    write_sh_for_sht(ctx);
}
