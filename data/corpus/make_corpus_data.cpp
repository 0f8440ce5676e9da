// SPDX-License-Identifier: GPL-2.0-or-later
// data/corpus/make_corpus_data.cpp: build-time tool that fills the start folder's corpus from the
// English-Bulgarian dictionary: the corpus sets, by word class and sense, and the reversed
// dictionary b_bulgarian_english_unsorted; and the sentence tables from the sentence pairs of
// messages.tsv.
//
//   make_corpus_data <english folder> <lemma data folder> <messages.tsv> <data folder>
//
// The English folder holds the dictionary (eng-bul.tsv, with SOURCE.md) and the tables its reader
// needs (ipa.txt, tags.txt) and place_words.txt; the lemma data folder the lemma-list files the
// full-form table is built from, which decides the Bulgarian word class of a translation.
//
// Into the data folder go the corpus folders "c" (plain set and table files, read in maintainer
// runs) and "__c" (packed ones with their seals, read in normal runs), each with a README.md that
// gives the counts, and the list b_bulgarian_english_unsorted with its source note. Every set
// and sentence table of the store gets its file, empty where no source fills it, so
// that every lookup finds a valid set and the editors their file.
//
// The dictionary is CC BY-SA 3.0 and the sentence pairs come from message catalogues under
// several licences: everything made from them stays a separate file of the data folder, never
// compiled into the program.
#include "data/english/dictionary_words.h"
#include "data/english/freedict.h"
#include "data/tools/full_form_table.h"
#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/aligned_pairs.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using english::DictEntry;
using tool::stop;

// The paradigm row of the adverbs.
constexpr int ADVERB_ROW = 480;
// The noun sets c_c2 ... c_c5 (42-45) take a noun translation whose key word is its 2nd ... 5th.
constexpr int NOUN_BY_SECOND_WORD = 42;
constexpr int NOUN_WORDS_LOOKED_AT = 5;

constexpr int NO_FAMILY = -1;
// Verbs go to the az or the da family by their translation's key word.
constexpr int VERB = -2;

// The families the parts of speech fill: the dictionary's tag to the family code.
int family_of_tag(std::string_view tag, bool place) {
    static const std::map<std::string_view, int> families = {
        {"n", 0},
        {"adj", 7},
        {"adv", 10},
        {"v", VERB},
        {"preposition", 25},
        {"conjunction", 26},
        {"interjection", 27},
        {"pronoun", 28},
        {"numeral", 22},
    };
    if (tag == "pn") return place ? 33 : 30;
    const auto it = families.find(tag);
    return it == families.end() ? NO_FAMILY : it->second;
}

// ---- the translations of a sense ----

// The translations of a sense: its text cut at the commas outside brackets, each trimmed, each
// once.
std::vector<std::string> translations_of(std::string_view text) {
    std::vector<std::string> out;
    int depth = 0;
    std::string piece;
    auto close = [&] {
        const std::string t(tool::trim(piece));
        if (!t.empty() && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
        piece.clear();
    };
    for (const char c : text) {
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            close();
            continue;
        }
        piece += c;
    }
    close();
    return out;
}

bool letter(char c) {
    return is_member(ascii_cyrillic, c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == '-';
}

// Word n (from 1) of a translation, without the marks around it; empty when it has fewer words.
std::string word_of(std::string_view text, int n) {
    int at = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end == pos) break;
        if (++at == n) {
            std::string_view w = text.substr(pos, end - pos);
            while (!w.empty() && !letter(w.front())) w.remove_prefix(1);
            while (!w.empty() && !letter(w.back())) w.remove_suffix(1);
            return std::string(w);
        }
        pos = end;
    }
    return {};
}

// The word-class tests of the corpus editor for a family's key word. A lower-case translation is
// a common noun: the place and person names the morphology also finds under its spelling ("Вода"
// the village beside "вода") do not make it something else.
bool every_analysis_a_noun(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return false;
    const bool lower = CP1251_LOWER[static_cast<unsigned char>(w.front())] ==
                       static_cast<unsigned char>(w.front());
    bool noun = false;
    const bool other = walk_analyses(*rec, [&](const bg_analysis& a) {
        if (lower && in_class(ascii_proper, a.type)) return false;
        if (!in_class(ascii_noun, a.type)) return true;
        noun = true;
        return false;
    });
    return noun && !other;
}

bool passes(int family, std::string_view w) {
    if (w.empty()) return false;
    switch (family) {
        case 0:
            return every_analysis_a_noun(w);
        case 7:
            return TypeHasAscii(w, ascii_adj) >= 0;
        case 10:
            return TypeHas(w, ADVERB_ROW) == 1;
        case 13:
            return TypeHasAscii(w, ascii_verb_az) >= 0;
        case 14:
            return TypeHasAscii(w, ascii_verb_da) >= 0;
        default:
            return true;
    }
}

// ---- the sets being filled ----

using pairs = std::vector<std::pair<std::string, std::string>>;

class corpus_sets {
public:
    corpus_sets() : glob_(make_c_glob()), sets_(C_GLOB_CT) {}

    // The sets of one synset of a family, in slot order.
    std::vector<int> slots(int family, int synset) const {
        std::vector<int> out;
        for (int n = 0; n < C_GLOB_CT; ++n) {
            const c_glob_rec& d = glob_[static_cast<std::size_t>(n)];
            if (d.family == family && d.synset == synset) out.push_back(n);
        }
        return out;
    }

    // Files the pair into the set unless the set holds the key already; whether it did.
    bool file(int set, const std::string& key, const std::string& translation) {
        pairs& s = sets_[static_cast<std::size_t>(set)];
        for (const auto& [k, v] : s)
            if (compare_nocase(k, key) == 0) return false;
        s.emplace_back(key, translation);
        return true;
    }

    const c_glob_rec& descriptor(int set) const { return glob_[static_cast<std::size_t>(set)]; }

    // The set's file text, sorted as the store keeps a set: by key without regard to case, then
    // by translation.
    std::string text(int set) const {
        const pairs& s = sets_[static_cast<std::size_t>(set)];
        std::vector<arl_rec> records;
        for (const auto& [k, v] : s) records.push_back({k.c_str(), v.c_str()});
        std::stable_sort(records.begin(), records.end(), sort_less<cmp_alpha2>{});
        std::string out;
        for (const arl_rec& r : records) out += std::string(r.key) + ' ' + r.value + "\r\n";
        return out;
    }

    std::size_t count(int set) const { return sets_[static_cast<std::size_t>(set)].size(); }

private:
    std::array<c_glob_rec, C_GLOB_CT> glob_;
    std::vector<pairs> sets_;
};

// The key of a headword in corpus-key form: blanks as "_", the typographic apostrophe as "'".
std::optional<std::string> corpus_key(std::string_view headword) {
    std::optional<std::string> key = english::key_of(headword);
    if (key) std::replace(key->begin(), key->end(), RIGHT_SINGLE_QUOTE, '\'');
    return key;
}

// One headword: its key and its entries in the dictionary's order.
struct headword {
    std::string key;
    std::vector<const DictEntry*> entries;
};

std::vector<headword> headwords_of(const std::vector<DictEntry>& dictionary) {
    std::vector<headword> out;
    std::map<std::string, std::size_t, decltype([](const std::string& a, const std::string& b) {
                 return compare_nocase(a, b) < 0;
             })>
        at;
    for (const DictEntry& e : dictionary) {
        const std::optional<std::string> key = corpus_key(e.headword);
        if (!key) continue;
        const auto [it, fresh] = at.emplace(*key, out.size());
        if (fresh) out.push_back({*key, {}});
        out[it->second].entries.push_back(&e);
    }
    return out;
}

// Files the translations of sense k (from 1) of one part of speech into its family's synset k.
void file_sense(corpus_sets& sets, int family, int synset, const std::string& key,
                const std::vector<std::string>& translations) {
    std::map<int, std::vector<int>> slots;  // per family, the slots still free in this synset
    for (const std::string& t : translations) {
        const std::string first = word_of(t, 1);
        int target = family;
        if (family == VERB) target = passes(13, first) ? 13 : passes(14, first) ? 14 : NO_FAMILY;
        if (target == NO_FAMILY) continue;
        if (!passes(target, first)) {
            if (target != 0) continue;
            for (int n = 2; n <= NOUN_WORDS_LOOKED_AT; ++n) {
                if (passes(0, word_of(t, n))) {
                    sets.file(NOUN_BY_SECOND_WORD + n - 2, key, t);
                    break;
                }
            }
            continue;
        }
        auto it = slots.find(target);
        if (it == slots.end()) it = slots.emplace(target, sets.slots(target, synset)).first;
        std::vector<int>& free = it->second;
        while (!free.empty() && !sets.file(free.front(), key, t)) free.erase(free.begin());
        if (!free.empty()) free.erase(free.begin());
    }
}

void fill_sets(corpus_sets& sets, const std::vector<headword>& headwords,
               const std::vector<std::string>& place_words) {
    for (const headword& h : headwords) {
        const bool place = english::names_a_place(h.entries, place_words);
        // The senses of each part of speech, gathered over the headword's entries.
        std::vector<std::pair<std::string, std::vector<const english::Sense*>>> parts;
        for (const DictEntry* e : h.entries) {
            auto part = std::find_if(parts.begin(), parts.end(),
                                     [&](const auto& p) { return p.first == e->tag; });
            if (part == parts.end()) part = parts.insert(parts.end(), {e->tag, {}});
            for (const english::Sense& s : e->senses) part->second.push_back(&s);
        }
        for (const auto& [tag, senses] : parts) {
            const int family = family_of_tag(tag, place);
            if (family == NO_FAMILY) continue;
            int synset = 0;
            for (const english::Sense* s : senses) {
                ++synset;
                if (s->bulgarian.empty()) continue;
                file_sense(sets, family, synset, h.key, translations_of(s->bulgarian));
            }
        }
    }
}

// ---- the reversed dictionary ----

// The pairs of b_bulgarian_english_unsorted in the dictionary's order: each one-word Bulgarian
// translation of a one-word English headword, each pair once.
pairs reversed_pairs(const std::vector<DictEntry>& dictionary) {
    pairs out;
    std::map<std::pair<std::string, std::string>, bool> seen;
    for (const DictEntry& e : dictionary) {
        const std::optional<std::string> english = corpus_key(e.headword);
        if (!english || english->find('_') != std::string::npos) continue;
        for (const english::Sense& s : e.senses) {
            for (const std::string& t : translations_of(s.bulgarian)) {
                if (t.find(' ') != std::string::npos || !is_member(ascii_cyrillic, t.front()))
                    continue;
                std::string lowered_t = t, lowered_e = *english;
                for (char& c : lowered_t)
                    c = static_cast<char>(CP1251_LOWER[static_cast<unsigned char>(c)]);
                for (char& c : lowered_e)
                    c = static_cast<char>(CP1251_LOWER[static_cast<unsigned char>(c)]);
                if (!seen.emplace(std::pair(lowered_t, lowered_e), true).second) continue;
                out.emplace_back(t, *english);
            }
        }
    }
    return out;
}

// ---- the sentence tables ----

// The sentence tables the pairs fill: table 0 of the standard arrays, by the English final mark,
// and bulk table 0, which takes every pair.
enum sentence_table { CS, CSQ, CSE, CSC, BULK, SENTENCE_TABLES };

// The limits of the sentence-table editor: it refuses longer sentences and translations.
constexpr std::size_t ENGLISH_SENTENCE_MAX = 1023;
constexpr std::size_t BULGARIAN_SENTENCE_MAX = 512;

bool final_mark(char c) {
    return c == '.' || c == ';' || c == ':' || c == '!' || c == '?' || c == ',';
}

sentence_table table_of_mark(char mark) {
    switch (mark) {
        case '!':
            return CSE;
        case '?':
            return CSQ;
        case ',':
            return CSC;
        default:
            return CS;
    }
}

struct sentence {
    std::string text;
    char mark = 0;
};

// A sentence with its final mark cut off; with `bulk`, a sentence without one keeps its last
// character and takes the ellipsis as its mark.
sentence cut_mark(const std::string& text, bool bulk) {
    const char last = text.back();
    if (final_mark(last) || (bulk && last == ELLIPSIS))
        return {text.substr(0, text.size() - 1), last};
    if (bulk) return {text, ELLIPSIS};
    return {text, 0};
}

// Where a bulk pair comes from: its catalogue's number in import order (from 1) and its number
// within the catalogue (from 1), as the aligner numbers a corpus file and its sentences.
struct pair_source {
    unsigned catalogue = 0;
    unsigned number = 0;
};

std::string pair_id(const pair_source& source) {
    return aligned_id_of(source.catalogue, source.number);
}

// A table line. The plain layout: "en<mark> bg<mark>". The bulk layout is the aligner's: the id,
// the English sentence with its mark, then the Bulgarian side of a pair taken whole (the score
// field, the Bulgarian sentence as it stands, the tag), so that a reader of the aligner's tables
// finds the sentence after the id's '_' and a corpus file in each catalogue.
std::string pair_line(const sentence& en, const sentence& bg, const pair_source* bulk) {
    if (bulk == nullptr) {
        std::string line = en.text + en.mark + ' ' + bg.text;
        if (bg.mark != 0) line += bg.mark;
        return line + "\r\n";
    }
    return pair_id(*bulk) + en.text + en.mark + ' ' + whole_pair_bulgarian_side(bg.text) + "\r\n";
}

// The lower-case form of a sentence, by which a table holds each English sentence once.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(CP1251_LOWER[static_cast<unsigned char>(c)]);
    return out;
}

class sentence_tables {
public:
    // Files a pair unless the table holds its English sentence already; whether it did. The
    // Bulgarian sentence of a bulk pair keeps its mark.
    bool file(sentence_table t, const sentence& en, const sentence& bg,
              const pair_source& source = {}) {
        if (en.text.empty() || bg.text.size() < 2) return false;
        if (!seen_[t].insert(lowered(en.text)).second) return false;
        tables_[t].push_back({en, bg, source});
        return true;
    }

    // The table's file text, sorted as the store keeps a table: by English side without regard
    // to case. The ids put the bulk table in catalogue order, each catalogue's pairs together.
    std::string text(sentence_table t) const {
        std::vector<std::pair<std::string, std::string>> lines;
        lines.reserve(tables_[t].size());
        for (const filed& f : tables_[t]) {
            std::string line = pair_line(f.en, f.bg, t == BULK ? &f.source : nullptr);
            std::string key = t == BULK ? pair_id(f.source) + f.en.text : f.en.text;
            lines.emplace_back(std::move(key), std::move(line));
        }
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            return compare_nocase(a.first, b.first) < 0;
        });
        std::string out;
        for (const auto& [key, line] : lines) out += line;
        return out;
    }

    std::size_t count(sentence_table t) const { return tables_[t].size(); }

private:
    struct filed {
        sentence en;
        sentence bg;
        pair_source source;
    };
    std::array<std::vector<filed>, SENTENCE_TABLES> tables_;
    std::array<std::unordered_set<std::string>, SENTENCE_TABLES> seen_;
};

// The sentence pairs of messages.tsv (package, catalogue, English, Bulgarian, licence; UTF-8)
// into the tables. The English sentence goes into corpus-key form. A pair the tables cannot hold
// is left out: a sentence past the editor's limits, an English one that starts like a comment
// line or holds a control character, a Bulgarian one shorter than two characters. The numbers of
// the bulk ids count every line of a catalogue, so that a pair keeps its id when another is left
// out.
sentence_tables read_sentence_pairs(const fs::path& path) {
    const std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) stop(path.string(), "cannot read the file");
    sentence_tables tables;
    std::map<std::pair<std::string, std::string>, unsigned> catalogues;
    std::map<unsigned, unsigned> numbers;
    for (const tool::Line& line : table->lines) {
        std::vector<std::string> columns;
        std::size_t pos = 0;
        for (;;) {
            const std::size_t tab = line.text.find('\t', pos);
            columns.push_back(line.text.substr(pos, tab - pos));
            if (tab == std::string::npos) break;
            pos = tab + 1;
        }
        const std::string where = path.string() + ":" + std::to_string(line.number);
        if (columns.size() != 5)
            stop(where, "not package, catalogue, English, Bulgarian and licence");
        const unsigned catalogue = catalogues
                                       .emplace(std::pair(columns[0], columns[1]),
                                                static_cast<unsigned>(catalogues.size() + 1))
                                       .first->second;
        const pair_source source{catalogue, ++numbers[catalogue]};
        std::string english = utf8_to_cp1251(tool::trim(columns[2]));
        const std::string bulgarian = utf8_to_cp1251(tool::trim(columns[3]));
        if (english.empty() || bulgarian.empty())
            stop(where, "an empty English or Bulgarian sentence");
        if (english.size() > ENGLISH_SENTENCE_MAX || bulgarian.size() > BULGARIAN_SENTENCE_MAX ||
            english.front() == '/' || std::any_of(english.begin(), english.end(), [](char c) {
                return static_cast<unsigned char>(c) < ' ';
            }))
            continue;
        std::string copy;
        normailize_sentence(english, copy);
        const sentence en = cut_mark(english, false);
        if (en.mark != 0) tables.file(table_of_mark(en.mark), en, cut_mark(bulgarian, false));
        tables.file(BULK, cut_mark(english, true), {bulgarian, 0}, source);
    }
    if (catalogues.size() > 0xfff)
        stop(path.string(), "more catalogues than a corpus-file id holds");
    return tables;
}

// ---- writing ----

constexpr std::string_view DICTIONARY_NOTE =
    "Made at build time by data/corpus/make_corpus_data from the English-Bulgarian dictionary\n"
    "(FreeDict eng-bul, made by WikDict from Wiktionary), licensed CC BY-SA 3.0 as it asks.\n"
    "Attribution: FreeDict contributors; WikDict (Karl Bartel); Wiktionary contributors.\n"
    "A separate data file of the program's data folder, never compiled into the program.\n";

constexpr std::string_view MESSAGES_NOTE =
    "The sentence tables are made from messages.tsv, English-Bulgarian pairs of the Bulgarian\n"
    "message catalogues of Debian packages (GPL 2 or later, LGPL 2 or later, LGPL 2 or 3, MPL 2.0\n"
    "and permissive licences, together under the GPL 2 or later; the packages, their versions and\n"
    "licences are named in that file's header): a pair whose English sentence ends in a\n"
    "punctuation mark goes into table 0 of cs, cse, csq or csc by that mark, every pair into\n"
    "bulk table 0. Bulk table 0 has the aligner's pair layout: \"ccc.sss_\" (the catalogue in\n"
    "import order from 1 and the pair's number in it, both hexadecimal), the English sentence\n"
    "with its mark (the ellipsis where it has none), the score field \"10.0/n/n\" (n the\n"
    "Bulgarian words), the Bulgarian sentence and the tag \"0'0-0'0\". The notices of the\n"
    "packages under a permissive licence are in messages-COPYRIGHT beside this file.\n";

// The notices that go with the sentence pairs, beside messages.tsv and beside the tables.
constexpr std::string_view MESSAGES_NOTICES = "messages-COPYRIGHT";

void write_plain(const fs::path& path, std::string_view text) {
    if (!tool::write_file(path, text)) stop(path.string(), "cannot write the file");
}

void write_packed(const fs::path& folder, std::string_view name, std::string_view text) {
    if (const auto failed = tool::write_list_files(folder, name, text))
        stop(failed->string(), "cannot write the file");
}

// The sentence tables the pairs fill, by file name.
std::map<std::string_view, sentence_table> filled_tables() {
    return {{make_cs_array(0)[0].name, CS},
            {make_cs_array(1)[0].name, CSQ},
            {make_cs_array(2)[0].name, CSE},
            {make_cs_array(3)[0].name, CSC},
            {make_cs_glob_bulk()[0].name, BULK}};
}

std::string readme(const corpus_sets& sets, const sentence_tables& pairs, std::size_t tables,
                   std::string_view folder_note) {
    std::size_t filled = 0, entries = 0;
    std::map<int, std::size_t> by_family;
    for (int n = 0; n < C_GLOB_CT; ++n) {
        if (sets.count(n) > 0) ++filled;
        entries += sets.count(n);
        by_family[sets.descriptor(n).family] += sets.count(n);
    }
    std::string text = "# The corpus sets and sentence tables\n\n" + std::string(folder_note) +
                       "\n" + std::string(DICTIONARY_NOTE) + "\n";
    text += std::to_string(C_GLOB_CT) + " set files, " + std::to_string(filled) +
            " of them filled, " + std::to_string(entries) + " entries; " + std::to_string(tables) +
            " sentence-table files.\n\n"
            "| set | file | entries |\n|---|---|---|\n";
    for (int n = 0; n < C_GLOB_CT; ++n)
        if (sets.count(n) > 0)
            text += "| " + std::to_string(n) + " | " + std::string(sets.descriptor(n).name) +
                    " | " + std::to_string(sets.count(n)) + " |\n";
    text +=
        "\nEvery other set ships empty: the dictionary has nothing for it (hard words, "
        "candidates, the not, error and suspicious sets, the rare families, the phrase "
        "sets).\n\n" +
        std::string(MESSAGES_NOTE) + "\n| table | pairs |\n|---|---|\n";
    for (const auto& [name, t] : filled_tables())
        text += "| " + std::string(name) + " | " + std::to_string(pairs.count(t)) + " |\n";
    text += "\nEvery other sentence table ships empty.\n";
    return text;
}

std::vector<std::string_view> sentence_table_names() {
    std::vector<std::string_view> names;
    for (int k = 0; k < 12; ++k)
        for (const cs_glob_rec& d : make_cs_array(k)) names.push_back(d.name);
    for (const cs_glob_rec& d : make_cs_glob_bulk()) names.push_back(d.name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return tool::usage(
            "make_corpus_data <english folder> <lemma data folder> <messages.tsv> <data folder>");
    const fs::path english_folder = argv[1];
    const fs::path lemma_folder = argv[2];
    const fs::path messages = argv[3];
    const fs::path out_folder = argv[4];

    init_ascii_LETTERS_arrays(charset_settings{});
    if (const int fault = tool::load_full_form_table(lemma_folder); fault != 0) return fault;
    std::vector<std::string_view> names;
    for (const bgtype_rec& row : bgtype_ar) names.emplace_back(row.name);
    init_ascii_POS_arrays(names);

    const english::IpaTable ipa = english::read_ipa_table((english_folder / "ipa.txt").string());
    const english::TagTable tags = english::read_tag_table((english_folder / "tags.txt").string());
    const std::vector<DictEntry> dictionary =
        english::read_dictionary((english_folder / "eng-bul.tsv").string(), ipa, tags);
    std::vector<std::string> place_words;
    const std::optional<tool::TextTable> places =
        tool::read_table(english_folder / "place_words.txt");
    if (!places) stop((english_folder / "place_words.txt").string(), "cannot read the file");
    for (const tool::Line& line : places->lines) place_words.push_back(line.text);

    corpus_sets sets;
    fill_sets(sets, headwords_of(dictionary), place_words);
    const pairs reversed = reversed_pairs(dictionary);
    const sentence_tables sentence_pairs = read_sentence_pairs(messages);

    const fs::path plain = out_folder / CORPUS_FOLDER_MAINTAINER;
    const fs::path packed = out_folder / CORPUS_FOLDER;
    std::error_code error;
    fs::create_directories(plain, error);
    fs::create_directories(packed, error);
    for (int n = 0; n < C_GLOB_CT; ++n) {
        const std::string name(sets.descriptor(n).name);
        const std::string text = sets.text(n);
        write_plain(plain / (name + ".txt"), text);
        write_packed(packed, name, text);
    }
    const std::vector<std::string_view> tables = sentence_table_names();
    const std::map<std::string_view, sentence_table> filled = filled_tables();
    for (const std::string_view name : tables) {
        const auto it = filled.find(name);
        const std::string text = it == filled.end() ? "" : sentence_pairs.text(it->second);
        write_plain(plain / (std::string(name) + ".txt"), text);
        write_packed(packed, name, text);
    }
    const fs::path notices = messages.parent_path() / MESSAGES_NOTICES;
    for (const fs::path& folder : {plain, packed}) {
        fs::copy_file(notices, folder / MESSAGES_NOTICES, fs::copy_options::overwrite_existing,
                      error);
        if (error) stop(notices.string(), "cannot copy the file: " + error.message());
    }
    write_plain(plain / "README.md", readme(sets, sentence_pairs, tables.size(),
                                            "Plain files, read in maintainer runs.\n"));
    write_plain(packed / "README.md",
                readme(sets, sentence_pairs, tables.size(),
                       "Packed files with their seals, read in normal runs; the plain copy "
                       "beside each is read when its packed file is damaged.\n"));

    const std::string list_name(make_b_glob()[LIST_B_BULGARIAN_ENGLISH_UNSORTED].name);
    std::string list_text;
    for (const auto& [bulgarian, english_word] : reversed)
        list_text += bulgarian + ' ' + english_word + "\r\n";
    write_packed(out_folder, list_name, list_text);
    write_plain(
        out_folder / (list_name + "_SOURCE.md"),
        "# " + list_name + ".txt and _" + list_name + ".d\n\n" + std::string(DICTIONARY_NOTE));

    std::size_t entries = 0;
    for (int n = 0; n < C_GLOB_CT; ++n) entries += sets.count(n);
    std::printf(
        "corpus sets: %zu entries; sentence tables: %zu files, %zu pairs in bulk table 0; "
        "%s: %zu pairs\n",
        entries, tables.size(), sentence_pairs.count(BULK), list_name.c_str(), reversed.size());
    return 0;
}
