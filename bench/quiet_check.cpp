// SPDX-License-Identifier: GPL-2.0-or-later
// bench/quiet_check: how quiet the punctuation phase is on correct Bulgarian, and how much of what
// it should find it finds. Runs on the real start folder with the start-up options.
//
// 1. Correct text: the hand-judged sentences of punctuation_sample.txt, the hand-written prose of
//    quiet_prose.txt and quiet_news.txt, and the Bulgarian sentences of the message catalogues the
//    corpus imports. For every category of the phase that reports something: its findings and
//    findings per 1,000 words (every one a false alarm), whether it is typographic (blanks, dashes,
//    dots, quotes and other marks) or a hint, and how many of its corrections hold a word no list
//    knows. The total outside the typographic categories and the hint is the figure to keep low.
// 2. Planted errors: sentences of the same correct text with one error each, made here from the
//    sentence by a rule per kind (a comma before a conjunction dropped, an adjective put in another
//    gender, a full article made short at a sentence start or short after a preposition made full,
//    a word doubled, "в"/"във" and "с"/"със" swapped). Each sentence is checked alone; it counts as
//    caught when its kind's category lists the planted words (and, for commas, the right
//    correction).
//
//   quiet_check [--show NAME] [--missed KIND] [text file ...]
//
// Files given replace the default correct texts; `--show NAME` prints the findings of the
// categories whose name begins with NAME, `--missed KIND` the planted sentences of a kind that were
// not caught.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/punctuation/phase_f.h"
#include "engine/reporters.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "ui/window_handles.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/noun_facts.h"
#include "morphology/type_classes.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "speller/main_list_index.h"

namespace {

constexpr std::uint32_t HEADING_COLOUR = 0xFF00FF;
constexpr std::uint32_t COUNT_COLOUR = 0xFF0000;

// The hint the issue of quiet text keeps apart: it says itself that it is usually no error.
constexpr std::string_view HINT = "последователни съществителни (обикновено не е грешка!)";

// The typographic categories that are neither separator patterns nor glued dashes: glued marks,
// blanks and dots before marks, paragraph ends and blanks at line edges.
const std::set<std::string> TYPOGRAPHIC_EXTRA = {"<интервал><многоточие>",
                                                 "слепено m-тире",
                                                 "слепени кавички",
                                                 "слепено многоточие",
                                                 "слепено многоточие (три точки)",
                                                 "слепване на пунктуация следващата дума",
                                                 "<нов ред><тире><буква>",
                                                 "<нов ред><тире><интервал><малка буква>",
                                                 "слепено опашно тире",
                                                 "грешно тире",
                                                 "потенциално грешен край на параграф",
                                                 "параграф без табулатор в началото",
                                                 "опашен интервал",
                                                 "водещ интервал",
                                                 "<интервал><точка>",
                                                 "<точка><точка>",
                                                 "m-тире"};

struct Category {
    std::string name;
    std::vector<std::string> lines;  // its finding lines
    std::size_t findings = 0;
};

// A category's name without its counts: runs of digits become "N" and a trailing "  N" goes.
std::string plain_name(std::string heading) {
    std::string out;
    for (std::size_t i = 0; i < heading.size(); ++i) {
        if (heading[i] >= '0' && heading[i] <= '9') {
            while (i + 1 < heading.size() && heading[i + 1] >= '0' && heading[i + 1] <= '9') ++i;
            out += 'N';
        } else {
            out += heading[i];
        }
    }
    if (out.ends_with("  N")) out.resize(out.size() - 3);
    // A list's heading in the form "N name (N срещания):" keeps only its name.
    if (out.starts_with("N ")) out.erase(0, 2);
    if (const auto p = out.rfind(" (N срещания):"); p != std::string::npos) out.resize(p);
    return out;
}

// The number a line shows in the count colour, else 0.
std::size_t shown_count(const platform::RichText& rich, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    bool any = false;
    for (std::size_t i = from; i < to; ++i) {
        const char16_t c = rich.text[i];
        if (rich.formats[i].colour == COUNT_COLOUR && c >= u'0' && c <= u'9') {
            n = n * 10 + static_cast<std::size_t>(c - u'0');
            any = true;
        } else if (any) {
            break;
        }
    }
    return any ? n : 0;
}

// The phase's part of the report cut into categories: a heading is a line in the heading colour
// (one that follows another heading line continues it), its findings the lines up to the next
// empty line. A finding line that shows a count stands for that many findings; a heading that
// shows one (a separator pattern: one line for all its hits) gives the category that count.
std::vector<Category> categories_of(const platform::RichText& rich, std::size_t start) {
    std::vector<Category> out;
    bool open = false, heading_open = false;
    std::size_t heading_count = 0;
    const auto close = [&] {
        if (!open) return;
        Category& c = out.back();
        if (heading_count != 0) c.findings = heading_count;
        c.name = plain_name(c.name);
        open = false;
    };
    const std::u16string& text = rich.text;
    for (std::size_t at = start; at < text.size();) {
        std::size_t end = text.find_first_of(u"\r\n", at);
        if (end == std::u16string::npos) end = text.size();
        const std::string line = utf16_to_utf8(std::u16string_view(text).substr(at, end - at));
        const bool heading = end > at && rich.formats[at].colour == HEADING_COLOUR;
        if (line.empty()) {
            // A heading may stand on its own above an empty line and its findings.
            if (!(heading_open && out.back().lines.empty())) close();
            heading_open = false;
        } else if (heading && heading_open) {
            out.back().name += " " + line;
            heading_count = std::max(heading_count, shown_count(rich, at, end));
        } else if (heading) {
            close();
            out.push_back({line, {}, 0});
            heading_count = shown_count(rich, at, end);
            open = heading_open = true;
        } else if (open) {
            heading_open = false;
            out.back().lines.push_back(line);
            const std::size_t n = shown_count(rich, at, end);
            out.back().findings += n != 0 ? n : 1;
        }
        at = end + (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
                            text[end + 1] == u'\n'
                        ? 2
                        : 1);
    }
    close();
    // The title above the findings heads no category.
    std::erase_if(out, [](const Category& c) { return c.name == "ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:"; });
    return out;
}

// The full check of the text as the text window runs it; the punctuation phase's categories.
std::vector<Category> check(const std::string& utf8) {
    static platform::Window window;
    static platform::MemoryPane source{&window, 1171};
    static platform::MemoryPane report{&window, 1170};
    // The text pane's array holds a whole text; another pane's only its first records.
    hBigReRight = &source;
    source.set_text(utf8_to_utf16(utf8));
    report.set_text(u"");
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    if (gl_punctuation_report_start < 0) return {};
    return categories_of(report.rich_text(), static_cast<std::size_t>(gl_punctuation_report_start));
}

// The text padded with blanks to a width in characters (printf pads UTF-8 by bytes).
std::string padded(std::string text, std::size_t width) {
    const std::size_t chars = utf8_to_utf16(text).size();
    if (chars < width) text.append(width - chars, ' ');
    return text;
}

std::size_t word_count(std::string_view text) {
    std::size_t n = 0;
    bool in_word = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space && !in_word) ++n;
        in_word = !space;
    }
    return n;
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

bool has_latin_or_mark(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '%' || c == '_' ||
               c == '<' || c == '/' || c == '$' || c == '=';
    });
}

// The Bulgarian side of the message catalogues: translations that are sentences (four words or
// more, a capital first, a full stop, "!" or "?" last) of Cyrillic words only.
std::string message_sentences() {
    std::string out;
    for (const std::string& line : lines_of(read_file(SLOVO_MESSAGES))) {
        if (line.starts_with('#')) continue;
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
        if (fields.size() < 3) continue;
        const std::string& bg = fields[2];
        if (bg.empty() || word_count(bg) < 4 || has_latin_or_mark(bg)) continue;
        const char last = bg.back();
        if (last != '.' && last != '!' && last != '?') continue;
        if (bg.ends_with("...")) continue;
        const std::u16string u = utf8_to_utf16(bg);
        if (u.empty() || !(u[0] >= u'А' && u[0] <= u'Я')) continue;
        out += bg + '\n';
    }
    return out;
}

struct Text {
    std::string name;
    std::string body;  // one sentence a line
};

// ---- planted errors ----

bool is_letter(char16_t c) {
    return (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я') || c == u'-';
}

// The words of a sentence with their places, in UTF-16.
struct Word {
    std::size_t at, size;
};
std::vector<Word> words_of(const std::u16string& s) {
    std::vector<Word> out;
    for (std::size_t i = 0; i < s.size();) {
        if (!is_letter(s[i]) || s[i] == u'-') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && is_letter(s[j])) ++j;
        while (j > i && s[j - 1] == u'-') --j;
        out.push_back({i, j - i});
        i = std::max(j, i + 1);
    }
    return out;
}

std::string cp(const std::u16string& s, const Word& w) {
    return utf16_to_cp1251(std::u16string_view(s).substr(w.at, w.size));
}
std::u16string u16_of(const std::string& cp1251) { return utf8_to_utf16(cp1251_to_utf8(cp1251)); }

bool blank_between(const std::u16string& s, const Word& a, const Word& b) {
    return b.at == a.at + a.size + 1 && s[a.at + a.size] == u' ';
}

struct Planted {
    std::string sentence;  // UTF-8, one error in it
    std::string found;     // what the finding line must hold
    std::string also;      // and this too, when not empty
};

struct Kind {
    std::string name;
    std::vector<std::string>
        categories;  // a finding in one whose name holds one of them catches it
    std::vector<Planted> cases;
};

constexpr std::size_t MOST_PER_KIND = 80;

std::string u8(std::u16string_view s) { return utf16_to_utf8(s); }

// ", че" and its kin dropped to " че": the comma walks must find "W-1 че" with "W-1, че".
void plant_commas(const std::u16string& s, Kind& kind) {
    static const std::vector<std::u16string> conjunctions = {
        u"че",    u"който", u"която",  u"което",  u"които",  u"защото",
        u"за да", u"ако",   u"когато", u"докато", u"понеже", u"преди да"};
    for (const std::u16string& c : conjunctions) {
        const std::u16string needle = u", " + c + u" ";
        const std::size_t p = s.find(needle);
        if (p == std::u16string::npos || p == 0 || !is_letter(s[p - 1])) continue;
        std::size_t b = p;
        while (b > 0 && is_letter(s[b - 1])) --b;
        const std::u16string before = s.substr(b, p - b);
        const std::u16string planted = s.substr(0, p) + s.substr(p + 1);
        kind.cases.push_back({u8(planted), u8(before + u" " + c), u8(before + u", " + c)});
        return;
    }
}

// A form of the lemma in a slot of its row, in UTF-16; empty when the row makes none.
std::u16string form_of(const std::string& lemma, int type, int slot) {
    std::string out;
    GetBgForm(lemma, type, slot, out);
    return u16_of(out);
}

// An adjective that agrees with the noun after it put in another gender: masculine and neuter
// become feminine, feminine masculine; the article stays as it was.
void plant_gender(const std::u16string& s, Kind& kind) {
    const std::vector<Word> ws = words_of(s);
    for (std::size_t i = 1; i + 1 < ws.size(); ++i) {
        if (!blank_between(s, ws[i], ws[i + 1])) continue;
        const std::string adj = cp(s, ws[i]), noun = cp(s, ws[i + 1]);
        if (adj.empty() || static_cast<unsigned char>(adj[0]) < 0xE0) continue;  // small letter
        grammar_facts a{}, n{};
        if (!GetAdjInfo(a, -1, adj) || !GetNounInfo(n, -1, noun)) continue;
        if (a.plural || n.plural || a.gender != n.gender || a.gender > GENDER_NEUTER) continue;
        // Only plain adjectives: a pronoun, or a word that is also a noun or a verb, is no clear
        // case.
        if (list_holds(LIST_B_BULGARIAN_PRONOUN, adj)) continue;
        if (TypeHasAscii(adj, ascii_noun) >= 0 || TypeHasAscii(adj, ascii_verb) >= 0) continue;
        if (TypeHasAscii(noun, ascii_adj) >= 0 || TypeHasAscii(noun, ascii_verb) >= 0) continue;
        std::string lemma;
        GetBgLemma(adj, a.type, lemma);
        const bool articled = a.definite != 0;
        int slot = 0;
        if (a.gender == GENDER_FEMININE)
            slot = articled ? ADJ_MASCULINE + 1 : ADJ_MASCULINE;
        else
            slot = articled ? ADJ_FEMININE + 1 : ADJ_FEMININE;
        const std::u16string wrong = form_of(lemma, a.type, slot);
        if (wrong.empty() || wrong == u16_of(adj)) continue;
        const std::u16string planted =
            s.substr(0, ws[i].at) + wrong + s.substr(ws[i].at + ws[i].size);
        kind.cases.push_back({u8(planted), u8(wrong + u" " + u16_of(noun)), ""});
        return;
    }
}

constexpr int NOUN_SHORT_ARTICLE = 1;
constexpr int NOUN_FULL_ARTICLE = 2;

// The masculine noun's reading in a slot: its lemma and row, or nothing.
bool masculine_noun_in_slot(const std::string& w, int slot, std::string& lemma, int& type) {
    grammar_facts f{};
    if (!GetNounInfo(f, -1, w) || f.gender != GENDER_MASCULINE || f.slot != slot) return false;
    if (TypeHasAscii(w, ascii_adj) >= 0 || TypeHasAscii(w, ascii_verb) >= 0) return false;
    if (PrintBgTypeAuto_CtOnly(w) != 1) return false;
    type = f.type;
    GetBgLemma(w, type, lemma);
    return true;
}

// A sentence that opens with a masculine noun with the full article gets the short one.
void plant_short_article(const std::u16string& s, Kind& kind) {
    const std::vector<Word> ws = words_of(s);
    if (ws.size() < 3 || ws[0].at != 0) return;
    const std::u16string first = s.substr(0, ws[0].size);
    std::u16string small = first;
    small[0] = static_cast<char16_t>(small[0] + (u'а' - u'А'));
    std::string lemma;
    int type = 0;
    if (!masculine_noun_in_slot(utf16_to_cp1251(small), NOUN_FULL_ARTICLE, lemma, type)) return;
    std::u16string wrong = form_of(lemma, type, NOUN_SHORT_ARTICLE);
    if (wrong.empty()) return;
    wrong[0] = first[0];
    kind.cases.push_back({u8(wrong + s.substr(ws[0].size)), u8(wrong), ""});
}

// A masculine noun with the short article after a preposition gets the full one.
void plant_full_article(const std::u16string& s, Kind& kind) {
    static const std::set<std::u16string> prepositions = {u"на",  u"в",   u"във", u"от", u"за",
                                                          u"с",   u"със", u"по",  u"до", u"към",
                                                          u"при", u"без", u"под", u"над"};
    const std::vector<Word> ws = words_of(s);
    for (std::size_t i = 0; i + 1 < ws.size(); ++i) {
        if (!prepositions.contains(s.substr(ws[i].at, ws[i].size))) continue;
        if (!blank_between(s, ws[i], ws[i + 1])) continue;
        std::string lemma;
        int type = 0;
        if (!masculine_noun_in_slot(cp(s, ws[i + 1]), NOUN_SHORT_ARTICLE, lemma, type)) continue;
        const std::u16string wrong = form_of(lemma, type, NOUN_FULL_ARTICLE);
        if (wrong.empty()) continue;
        const std::u16string planted =
            s.substr(0, ws[i + 1].at) + wrong + s.substr(ws[i + 1].at + ws[i + 1].size);
        kind.cases.push_back({u8(planted), u8(s.substr(ws[i].at, ws[i].size) + u" " + wrong), ""});
        return;
    }
}

// The third word written twice; not a word that may stand twice ("може би би", "ни ни").
void plant_doubled(const std::u16string& s, Kind& kind) {
    const std::vector<Word> ws = words_of(s);
    if (ws.size() < 5 || !blank_between(s, ws[2], ws[3])) return;
    const std::u16string w = s.substr(ws[2].at, ws[2].size);
    if (w.size() < 3) return;
    const std::u16string planted = s.substr(0, ws[2].at) + w + u" " + s.substr(ws[2].at);
    kind.cases.push_back({u8(planted), u8(w + u" " + w), ""});
}

// "в"/"във" (or "с"/"със") in the form the next word does not take.
void plant_preposition(const std::u16string& s, Kind& kind, const std::u16string& short_form,
                       const std::u16string& long_form, std::u16string_view takes_long) {
    const std::vector<Word> ws = words_of(s);
    for (std::size_t i = 0; i + 1 < ws.size(); ++i) {
        const std::u16string w = s.substr(ws[i].at, ws[i].size);
        if ((w != short_form && w != long_form) || !blank_between(s, ws[i], ws[i + 1])) continue;
        const char16_t next = s[ws[i + 1].at];
        const bool wants_long = takes_long.find(next) != std::u16string_view::npos;
        if (wants_long != (w == long_form)) continue;  // the text has it wrong already
        const std::u16string wrong = w == long_form ? short_form : long_form;
        const std::u16string planted =
            s.substr(0, ws[i].at) + wrong + s.substr(ws[i].at + w.size());
        kind.cases.push_back(
            {u8(planted), u8(wrong + u" " + s.substr(ws[i + 1].at, ws[i + 1].size)), ""});
        return;
    }
}

// "по-" or "най-" written apart from its adjective or adverb.
void plant_comparative(const std::u16string& s, Kind& kind) {
    for (const std::u16string prefix : {u"по-", u"най-"}) {
        const std::size_t p = s.find(prefix);
        if (p == std::u16string::npos || (p > 0 && is_letter(s[p - 1]))) continue;
        const std::size_t at = p + prefix.size();
        std::size_t end = at;
        while (end < s.size() && is_letter(s[end]) && s[end] != u'-') ++end;
        if (end - at < 3) continue;
        std::u16string apart = s.substr(p, at - p - 1) + u" " + s.substr(at, end - at);
        kind.cases.push_back({u8(s.substr(0, p) + apart + s.substr(end)), u8(apart), ""});
        return;
    }
}

char16_t small_of(char16_t c) { return c >= u'А' && c <= u'Я' ? c + (u'а' - u'А') : c; }
char16_t capital_of(char16_t c) { return c >= u'а' && c <= u'я' ? c - (u'а' - u'А') : c; }

// A name inside a sentence written with a small letter.
void plant_small_name(const std::u16string& s, Kind& kind) {
    const std::vector<Word> ws = words_of(s);
    for (std::size_t i = 1; i < ws.size(); ++i) {
        if (ws[i].size < 3 || s[ws[i].at] < u'А' || s[ws[i].at] > u'Я') continue;
        if (IsTypeProperOnly(cp(s, ws[i])) == 0) continue;
        std::u16string planted = s;
        planted[ws[i].at] = small_of(s[ws[i].at]);
        kind.cases.push_back({u8(planted), u8(planted.substr(ws[i].at, ws[i].size)), ""});
        return;
    }
}

// A common word inside a sentence written with a capital; not after a capitalised word, where a
// second capital may belong to a name ("Европейската Комисия" is left to the list of names).
void plant_capital(const std::u16string& s, Kind& kind) {
    const std::vector<Word> ws = words_of(s);
    for (std::size_t i = 2; i + 1 < ws.size(); ++i) {
        if (ws[i].size < 3 || s[ws[i].at] < u'а' || s[ws[i].at] > u'я') continue;
        if (s[ws[i - 1].at] >= u'А' && s[ws[i - 1].at] <= u'Я') continue;
        if (!blank_between(s, ws[i - 1], ws[i]) || !blank_between(s, ws[i], ws[i + 1])) continue;
        const std::string w = cp(s, ws[i]);
        if (find_in_main_list(w) == nullptr || TypeHasAscii(w, ascii_proper) >= 0) continue;
        std::u16string planted = s;
        planted[ws[i].at] = capital_of(s[ws[i].at]);
        kind.cases.push_back(
            {u8(planted), u8(planted.substr(ws[i - 1].at, ws[i].at + ws[i].size - ws[i - 1].at)),
             ""});
        return;
    }
}

std::vector<Kind> planted_kinds(const std::vector<Text>& texts) {
    std::vector<Kind> kinds = {
        {"comma before a conjunction", {"потенциално пропуснати запетаи (невинаги е вярно!)"}, {}},
        {"adjective gender", {"потенциално несъгласувани прилагателно и съществително"}, {}},
        {"short article at a sentence start",
         {"непълен член в начало на изречение (невинаги е грешка!)"},
         {}},
        {"full article after a preposition", {"<предлог><пълен член>"}, {}},
        {"doubled word", {"повторение на дума"}, {}},
        {"в/във", {"в -> във", "във -> в"}, {}},
        {"с/със", {"с -> със", "със -> с"}, {}},
        {"comparative without a hyphen", {"без тире (невинаги е вярно!)"}, {}},
        {"name in small letters", {"собствено име с малка буква"}, {}},
        {"capital inside a sentence", {"думи с главни букви в средата на изречение"}, {}},
    };
    using Planter = std::function<void(const std::u16string&, Kind&)>;
    const std::vector<Planter> planters = {
        plant_commas,
        plant_gender,
        plant_short_article,
        plant_full_article,
        plant_doubled,
        [](const std::u16string& s, Kind& k) { plant_preposition(s, k, u"в", u"във", u"вВфФ"); },
        [](const std::u16string& s, Kind& k) { plant_preposition(s, k, u"с", u"със", u"сСзЗ"); },
        plant_comparative,
        plant_small_name,
        plant_capital,
    };
    for (const Text& t : texts)
        for (const std::string& line : lines_of(t.body)) {
            const std::u16string s = utf8_to_utf16(line);
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (kinds[k].cases.size() < MOST_PER_KIND) planters[k](s, kinds[k]);
        }
    return kinds;
}

bool caught(const Kind& kind, const Planted& p) {
    for (const Category& c : check(p.sentence)) {
        if (std::none_of(kind.categories.begin(), kind.categories.end(),
                         [&](const std::string& k) { return c.name.find(k) != std::string::npos; }))
            continue;
        for (const std::string& line : c.lines)
            if (line.find(p.found) != std::string::npos &&
                (p.also.empty() || line.find(p.also) != std::string::npos))
                return true;
    }
    return false;
}

// ---- corrections no list knows ----

std::string lower_cp1251(std::string w) {
    std::transform(w.begin(), w.end(), w.begin(), lower_char);
    return w;
}

bool known(const std::string& cp1251) {
    return find_in_main_list(cp1251) != nullptr ||
           find_in_main_list(lower_cp1251(cp1251)) != nullptr;
}

// A finding line whose correction holds a Cyrillic word that neither the main list nor the
// morphology knows: a correction the user must not take.
bool impossible_correction(const std::string& line) {
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) return false;
    const std::u16string s = utf8_to_utf16(line.substr(arrow + 4));
    for (const Word& w : words_of(s)) {
        const std::string word = cp(s, w);
        if (!known(word) && GetType(word) < 0 && GetType(lower_cp1251(word)) < 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string show, missed;
    std::vector<Text> texts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--show" && i + 1 < argc) {
            show = argv[++i];
        } else if (a == "--missed" && i + 1 < argc) {
            missed = argv[++i];
        } else {
            if (!std::filesystem::exists(a)) {
                std::fprintf(stderr, "Cannot open %s\n", a.c_str());
                return 1;
            }
            texts.push_back({std::filesystem::path(a).filename().string(), read_file(a)});
        }
    }
    if (texts.empty()) {
        texts.push_back(
            {"punctuation_sample.txt", read_file(SLOVO_BENCH_FOLDER "/punctuation_sample.txt")});
        texts.push_back({"quiet_prose.txt", read_file(SLOVO_BENCH_FOLDER "/quiet_prose.txt")});
        texts.push_back({"quiet_news.txt", read_file(SLOVO_BENCH_FOLDER "/quiet_news.txt")});
        texts.push_back({"message catalogues", message_sentences()});
    }
    std::set<std::string> typographic = TYPOGRAPHIC_EXTRA;
    for (const std::string& line : lines_of(read_file(SLOVO_SEPARATOR_CALLS)))
        if (line.starts_with('"')) typographic.insert(line.substr(1, line.find('"', 1) - 1));
    for (const reporter_call& call : glued_dash_and_small_letter_calls())
        if (call.kind == reporter_kind::slepen_before ||
            call.kind == reporter_kind::slepen_before2 || call.kind == reporter_kind::slepen_next ||
            call.kind == reporter_kind::slepen_next2)
            typographic.insert(utf16_to_utf8(call.label));

    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();

    // 1. Correct text.
    std::map<std::string, std::pair<std::size_t, std::size_t>> all;  // findings, impossible
    std::size_t all_words = 0;
    std::vector<Category> shown;
    for (const Text& t : texts) {
        const std::size_t words = word_count(t.body);
        all_words += words;
        std::size_t quiet_total = 0;
        for (const Category& c : check(t.body)) {
            auto& [findings, impossible] = all[c.name];
            findings += c.findings;
            for (const std::string& line : c.lines) impossible += impossible_correction(line);
            if (!typographic.contains(c.name) && c.name != HINT) quiet_total += c.findings;
            if (!show.empty() && c.name.starts_with(show)) shown.push_back(c);
        }
        std::printf("%-24s %7zu words %6.2f findings per 1,000 outside typography and the hint\n",
                    t.name.c_str(), words,
                    1000.0 * static_cast<double>(quiet_total) / static_cast<double>(words));
    }
    std::printf("\n%s %5s %8s %10s %5s\n", padded("category (all texts)", 72).c_str(), "kind",
                "findings", "per 1000", "bad->");
    std::size_t quiet = 0, impossible_all = 0;
    for (const auto& [name, counts] : all) {
        const char* kind = typographic.contains(name) ? "typo" : name == HINT ? "hint" : "";
        if (*kind == 0) {
            quiet += counts.first;
            impossible_all += counts.second;
        }
        std::printf("%s %5s %8zu %10.2f %5zu\n", padded(name, 72).c_str(), kind, counts.first,
                    1000.0 * static_cast<double>(counts.first) / static_cast<double>(all_words),
                    counts.second);
    }
    std::printf("%-72s %5s %8zu %10.2f %5zu\n", "outside typography and the hint", "", quiet,
                1000.0 * static_cast<double>(quiet) / static_cast<double>(all_words),
                impossible_all);
    for (const Category& c : shown) {
        std::printf("\n%s\n", c.name.c_str());
        for (const std::string& line : c.lines) std::printf("  %s\n", line.c_str());
    }

    // 2. Planted errors, made from the correct texts.
    std::printf("\n%-40s %8s %8s %8s\n", "planted error", "planted", "caught", "share");
    std::vector<std::string> missed_lines;
    for (const Kind& kind : planted_kinds(texts)) {
        std::size_t hit = 0;
        for (const Planted& p : kind.cases) {
            if (caught(kind, p))
                ++hit;
            else if (!missed.empty() && kind.name.starts_with(missed))
                missed_lines.push_back(p.sentence + "   [" + p.found + "]");
        }
        std::printf("%s %8zu %8zu %7.1f%%\n", padded(kind.name, 40).c_str(), kind.cases.size(), hit,
                    kind.cases.empty() ? 0.0
                                       : 100.0 * static_cast<double>(hit) /
                                             static_cast<double>(kind.cases.size()));
    }
    for (const std::string& line : missed_lines) std::printf("  missed: %s\n", line.c_str());
    return 0;
}
