// SPDX-License-Identifier: GPL-2.0-or-later
// data/english/make_english_lists.cpp: build-time tool that writes the English word lists and the
// English-Bulgarian dictionary, plain and packed, into the data folder of the start folder.
//
//   make_english_lists <english folder> <frequency folder> <output folder> [WordNet folder]
//
// The English folder holds the SCOWL words (words.txt, with SCOWL-COPYRIGHT), the English-
// Bulgarian dictionary (eng-bul.tsv, with SOURCE.md) and the tables the tool reads: ipa.txt,
// tags.txt, place_words.txt. The frequency folder holds en_50k.txt ("word count" a line, most
// frequent first) with SOURCE.md.
//
// Every list is Windows-1251, one entry per key without regard to case, in the order the list
// reader checks, so that no list is sorted at load. A key the code page cannot spell (a character
// that the best-fit rule turns into "?") is left out and counted. A malformed line, or a tag or an
// IPA symbol the tables lack, stops the tool with "file:line: reason". Each list's count goes to
// standard output.
//
// With the WordNet folder (WordNet 3.0's database, /usr/share/wordnet), a wl_english2 key that
// WordNet holds takes WordNet's glosses as its definition (the keys stay as they are), and the
// tool writes b_ospd_defs_fixed_stems (WordNet's exceptions: inflected form -> base, a word of
// wl_english) and b_english_grouped (each word of wl_english with the others that WordNet's rules
// reduce to the same base), with WordNet's licence beside them as WORDNET-LICENSE.
//
// The frequency list and the dictionary are CC BY-SA: the lists made from them carry a
// "_SOURCE.md" beside them, and none of these lists is ever compiled into the program. The SCOWL
// notice goes beside the lists as SCOWL-COPYRIGHT.
#include "data/english/dictionary_words.h"
#include "data/english/freedict.h"
#include "data/english/wordnet.h"
#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/sort_keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using english::DictEntry;
using english::key_of;
using tool::at_line;
using tool::stop;

// SCOWL levels: the main list takes the words up to this one; the larger sets and the definitions
// list go up to the last level imported (70).
constexpr int MAIN_LIST_LEVEL = 60;

enum class Category { words, upper, abbreviations, proper_names, contractions, special_hacker };

constexpr std::pair<std::string_view, Category> CATEGORY_NAMES[] = {
    {"words", Category::words},
    {"upper", Category::upper},
    {"abbreviations", Category::abbreviations},
    {"proper-names", Category::proper_names},
    {"contractions", Category::contractions},
    {"special-hacker", Category::special_hacker},
};

struct ScowlWord {
    std::string utf8;
    int level = 0;
    Category category = Category::words;
};

struct FrequentWord {
    std::string utf8;
    long long count = 0;
    int line = 0;
};

struct NocaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return compare_nocase(a, b) < 0;
    }
};

bool has_upper(std::string_view key) {
    for (const char c : key) {
        const auto b = static_cast<unsigned char>(c);
        if (CP1251_LOWER[b] != b) return true;
    }
    return false;
}

// A small letter followed by a capital: "iPad", "McDonald".
bool mixed_case(std::string_view key) {
    for (std::size_t i = 1; i < key.size(); ++i) {
        const auto before = static_cast<unsigned char>(key[i - 1]);
        const auto at = static_cast<unsigned char>(key[i]);
        if (CP1251_UPPER[before] != before && CP1251_LOWER[at] != at) return true;
    }
    return false;
}

// One list being made: its entries by key, without regard to case.
class WordList {
public:
    explicit WordList(std::string_view name) : name_(name) {}

    // Adds a key; a key listed already keeps its value (or takes this one when it had none) and
    // takes this spelling when it is lower case and the listed one is not.
    void add_key(std::string key, std::optional<std::string> value = std::nullopt) {
        const auto it = entries_.find(key);
        if (it == entries_.end()) {
            entries_.emplace(std::move(key), std::move(value));
            return;
        }
        if (!it->second) it->second = std::move(value);
        if (has_upper(it->first) && !has_upper(key)) {
            auto node = entries_.extract(it);
            node.key() = std::move(key);
            entries_.insert(std::move(node));
        }
    }
    // The same for a word in UTF-8; a word that makes no key is counted as left out.
    void add(std::string_view utf8, std::optional<std::string> value = std::nullopt) {
        if (std::optional<std::string> key = key_of(utf8)) {
            add_key(std::move(*key), std::move(value));
        } else {
            ++left_out_;
        }
    }
    void leave_out(int n) { left_out_ += n; }
    // Gives a listed key another value.
    void set_value(const std::string& key, std::string value) {
        const auto it = entries_.find(key);
        if (it != entries_.end()) it->second = std::move(value);
    }

    bool holds(const std::string& key) const { return entries_.contains(key); }
    const std::map<std::string, std::optional<std::string>, NocaseLess>& entries() const {
        return entries_;
    }
    const std::string& name() const { return name_; }
    int left_out() const { return left_out_; }

    // The list file's text: "key value" or "key" a line, CR LF.
    std::string text() const {
        std::string out;
        for (const auto& [key, value] : entries_) {
            out += key;
            if (value) out += ' ' + *value;
            out += "\r\n";
        }
        return out;
    }

private:
    std::string name_;
    std::map<std::string, std::optional<std::string>, NocaseLess> entries_;
    int left_out_ = 0;
};

// Adds the word unless `other` lists it.
void add_unless_in(WordList& list, const WordList& other, std::string_view utf8) {
    const std::optional<std::string> key = key_of(utf8);
    if (!key) {
        list.leave_out(1);
    } else if (!other.holds(*key)) {
        list.add_key(*key);
    }
}

// ---- reading the sources ----

std::vector<ScowlWord> read_scowl(const std::string& path) {
    const std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) stop(path, "cannot read the file");
    std::vector<ScowlWord> words;
    for (const tool::Line& line : table->lines) {
        const std::string where = at_line(path, line.number);
        std::vector<std::string_view> fields;
        std::string_view rest = line.text;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            if (blank != 0) fields.push_back(rest.substr(0, blank));
            rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
        }
        if (fields.size() != 3) stop(where, "not \"word level category\"");
        ScowlWord w{std::string(fields[0]), 0, Category::words};
        const auto [end, error] =
            std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), w.level);
        if (error != std::errc() || end != fields[1].data() + fields[1].size())
            stop(where, "the level is not a number");
        bool known = false;
        for (const auto& [name, category] : CATEGORY_NAMES) {
            if (name == fields[2]) {
                w.category = category;
                known = true;
            }
        }
        if (!known) stop(where, "unknown category \"" + std::string(fields[2]) + "\"");
        words.push_back(std::move(w));
    }
    return words;
}

std::vector<FrequentWord> read_frequency(const std::string& path) {
    const std::optional<std::vector<tool::Line>> lines = tool::read_lines(path);
    if (!lines) stop(path, "cannot read the file");
    std::vector<FrequentWord> words;
    for (const tool::Line& line : *lines) {
        const std::string_view text = line.text;
        const std::size_t blank = text.find(' ');
        FrequentWord w{std::string(text.substr(0, blank)), 0, line.number};
        const std::string_view digits =
            blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        const auto [rest, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), w.count);
        if (blank == 0 || digits.empty() || error != std::errc() ||
            rest != digits.data() + digits.size())
            stop(at_line(path, line.number), "not \"word count\"");
        words.push_back(std::move(w));
    }
    return words;
}

std::vector<std::string> read_words(const std::string& path) {
    const std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) stop(path, "cannot read the file");
    std::vector<std::string> words;
    for (const tool::Line& line : table->lines) {
        if (line.text.find(' ') != std::string::npos)
            stop(at_line(path, line.number), "more than one word");
        words.push_back(line.text);
    }
    return words;
}

struct Sources {
    std::vector<ScowlWord> scowl;
    std::vector<FrequentWord> frequent;
    std::vector<DictEntry> dictionary;
    std::vector<std::string> place_words;
};

// ---- the dictionary's headwords ----

// All entries of one headword, and the key they are listed under.
struct Headword {
    std::string key;
    std::vector<const DictEntry*> entries;
};

// The headwords in the lists' order; the entries of a headword in the dictionary's order. A
// headword that makes no key is counted in `left_out`.
std::vector<Headword> headwords_of(const std::vector<DictEntry>& dictionary, int& left_out) {
    WordList keys("headwords");
    std::map<std::string, std::vector<const DictEntry*>, NocaseLess> by_key;
    for (const DictEntry& e : dictionary) {
        const std::optional<std::string> key = key_of(e.headword);
        if (!key) {
            ++left_out;
            continue;
        }
        keys.add_key(*key);
        by_key[*key].push_back(&e);
    }
    std::vector<Headword> headwords;
    for (const auto& [key, value] : keys.entries()) headwords.push_back({key, by_key.at(key)});
    return headwords;
}

// The senses of one part of speech of a headword, gathered from all its entries with that label.
struct PartOfSpeech {
    std::string label;
    std::vector<const english::Sense*> senses;
};

std::vector<PartOfSpeech> parts_of_speech(const Headword& h) {
    std::vector<PartOfSpeech> parts;
    for (const DictEntry* e : h.entries) {
        PartOfSpeech* part = nullptr;
        for (PartOfSpeech& p : parts) {
            if (p.label == e->label) part = &p;
        }
        if (part == nullptr) part = &parts.emplace_back(PartOfSpeech{e->label, {}});
        for (const english::Sense& s : e->senses) part->senses.push_back(&s);
    }
    return parts;
}

// The texts in their order, each once.
std::vector<std::string> once(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& t : texts) {
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// The senses of a part of speech, each once, with "#" before each when there are two or more.
std::vector<std::string> marked(const std::vector<std::string>& texts, bool always) {
    const std::vector<std::string> senses = once(texts);
    if (senses.size() < 2 && !always) return senses;
    std::vector<std::string> out;
    for (const std::string& t : senses) out.insert(out.end(), {"#", t});
    return out;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string out;
    for (const std::string& p : pieces) {
        if (p.empty()) continue;
        if (!out.empty()) out += ' ';
        out += p;
    }
    return out;
}

// "[transcription] @ label # translation # translation @ label ...": the first transcription of
// the headword's entries, then the Bulgarian translations per part of speech, "@ " before each
// part when there are two or more; parts and senses without a translation are left out.
std::string en_bg_value(const Headword& h) {
    std::vector<std::string> pieces;
    for (const DictEntry* e : h.entries) {
        if (!e->transcription.empty()) {
            pieces.push_back('[' + e->transcription + ']');
            break;
        }
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> translated;
    for (const PartOfSpeech& part : parts_of_speech(h)) {
        std::vector<std::string> texts;
        for (const english::Sense* s : part.senses) {
            if (!s->bulgarian.empty()) texts.push_back(s->bulgarian);
        }
        if (!texts.empty()) translated.emplace_back(part.label, std::move(texts));
    }
    for (const auto& [label, texts] : translated) {
        if (translated.size() >= 2) pieces.push_back("@");
        pieces.push_back(label);
        for (std::string& t : marked(texts, false)) pieces.push_back(std::move(t));
    }
    return joined(pieces);
}

// "(1) label # gloss # gloss (2) label # gloss ...": the English glosses per part of speech,
// numbered from 1; nothing when the headword has no gloss.
std::optional<std::string> definition_value(const Headword& h) {
    std::vector<std::string> pieces;
    int k = 0;
    for (const PartOfSpeech& part : parts_of_speech(h)) {
        std::vector<std::string> glosses;
        for (const english::Sense* s : part.senses)
            glosses.insert(glosses.end(), s->glosses.begin(), s->glosses.end());
        if (glosses.empty()) continue;
        pieces.push_back('(' + std::to_string(++k) + ')');
        pieces.push_back(part.label);
        for (std::string& g : marked(glosses, true)) pieces.push_back(std::move(g));
    }
    if (pieces.empty()) return std::nullopt;
    return joined(pieces);
}

// ---- the lists ----

bool main_list_word(const ScowlWord& w) {
    return w.category == Category::words || w.category == Category::upper ||
           w.category == Category::contractions;
}

// The lists made, named as the store's descriptors name them.
struct Lists {
    std::array<b_glob_rec, B_GLOB_CT> b = make_b_glob();
    std::array<m_glob_rec, M_GLOB_CT> m = make_m_glob();
    WordList wl_english{m[LIST_WL_ENGLISH].name};
    WordList b_capit{b[LIST_B_CAPIT].name};
    WordList wl_english2{m[LIST_WL_ENGLISH2].name};
    WordList wl_abbreviation{m[LIST_WL_ABBREVIATION].name};
    WordList wl_surname{m[LIST_WL_SURNAME].name};
    WordList wl_place{m[LIST_WL_PLACE].name};
    WordList wl_diacritic{m[LIST_WL_DIACRITIC].name};
    WordList wl_mixedcap{m[LIST_WL_MIXEDCAP].name};
    WordList wl_tech{m[LIST_WL_TECH].name};
    WordList b_en_bg{b[LIST_B_EN_BG].name};
    WordList b_corpus{b[LIST_B_CORPUS].name};
    WordList b_ospd_defs_fixed_stems{b[LIST_B_OSPD_DEFS_FIXED_STEMS].name};
    WordList b_english_grouped{b[LIST_B_ENGLISH_GROUPED].name};
};

// The main list: SCOWL's words, capitalised words and contractions up to MAIN_LIST_LEVEL, the
// value the line of the word's lower-case form in the frequency list; and the words of it that
// SCOWL writes only with capitals.
void make_main_lists(const Sources& src, Lists& lists) {
    std::map<std::string, int, NocaseLess> first_line;
    for (const FrequentWord& w : src.frequent) {
        if (const std::optional<std::string> key = key_of(w.utf8)) first_line.emplace(*key, w.line);
    }
    for (const ScowlWord& w : src.scowl) {
        if (!main_list_word(w) || w.level > MAIN_LIST_LEVEL) continue;
        const std::optional<std::string> key = key_of(w.utf8);
        if (!key) {
            lists.wl_english.leave_out(1);
            continue;
        }
        const auto rank = first_line.find(*key);
        lists.wl_english.add_key(*key, rank == first_line.end()
                                           ? std::nullopt
                                           : std::optional(std::to_string(rank->second)));
    }
    for (const auto& [key, value] : lists.wl_english.entries()) {
        if (has_upper(key)) lists.b_capit.add_key(key);
    }
}

void make_scowl_sets(const Sources& src, Lists& lists) {
    for (const ScowlWord& w : src.scowl) {
        if (w.category == Category::abbreviations) lists.wl_abbreviation.add(w.utf8);
        if (w.category == Category::proper_names)
            add_unless_in(lists.wl_surname, lists.wl_english, w.utf8);
        if (w.category == Category::special_hacker)
            add_unless_in(lists.wl_tech, lists.wl_english, w.utf8);
        const bool diacritics = std::any_of(w.utf8.begin(), w.utf8.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        });
        if (diacritics) lists.wl_diacritic.add(w.utf8);
        if (const std::optional<std::string> key = key_of(w.utf8); key && mixed_case(*key))
            lists.wl_mixedcap.add_key(*key);
    }
}

void make_dictionary_lists(const Sources& src, Lists& lists) {
    int left_out = 0;
    const std::vector<Headword> headwords = headwords_of(src.dictionary, left_out);
    for (WordList* list : {&lists.b_en_bg, &lists.wl_english2}) list->leave_out(left_out);
    for (const Headword& h : headwords) {
        std::string translation = en_bg_value(h);
        lists.b_en_bg.add_key(
            h.key, translation.empty() ? std::nullopt : std::optional(std::move(translation)));
        lists.wl_english2.add_key(h.key, definition_value(h));
        if (english::names_a_place(h.entries, src.place_words)) lists.wl_place.add_key(h.key);
    }
    // The rarer SCOWL words, without a definition, so that the checkers know them.
    for (const ScowlWord& w : src.scowl) {
        if (!main_list_word(w) || w.level <= MAIN_LIST_LEVEL) continue;
        const std::optional<std::string> key = key_of(w.utf8);
        if (!key) {
            lists.wl_english2.leave_out(1);
        } else if (!lists.wl_english.holds(*key) && !lists.wl_english2.holds(*key)) {
            lists.wl_english2.add_key(*key);
        }
    }
}

void make_corpus_list(const Sources& src, Lists& lists) {
    for (const FrequentWord& w : src.frequent)
        lists.b_corpus.add(w.utf8, std::to_string(w.count) + ' ' + std::to_string(w.line));
}

// ---- from WordNet ----

// A group's value holds at most this many bytes (what the context search reads of it).
constexpr std::size_t GROUP_VALUE_MAX = 1023;

std::string lower_lemma(std::string_view key) {
    std::string lemma(key);
    for (char& c : lemma)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lemma;
}

void add_wordnet_definitions(const wordnet::Database& db, Lists& lists) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& [key, value] : lists.wl_english2.entries())
        if (std::optional<std::string> d = wordnet::definition(db, key))
            found.emplace_back(key, *d);
    for (auto& [key, d] : found) lists.wl_english2.set_value(key, std::move(d));
}

// The wl_english key a WordNet lemma stands for, if any.
std::optional<std::string> english_key(const Lists& lists, const std::string& lemma) {
    std::string key = lemma;
    for (char& c : key)
        if (c == '_') c = ' ';
    const std::optional<std::string> listed = key_of(key);
    if (!listed || !lists.wl_english.holds(*listed)) return std::nullopt;
    return lists.wl_english.entries().find(*listed)->first;
}

void make_fixed_stems(const wordnet::Database& db, Lists& lists) {
    for (const auto& exceptions : db.exceptions)
        for (const auto& [form, bases] : exceptions)
            for (const std::string& base : bases)
                if (const std::optional<std::string> key = english_key(lists, base)) {
                    if (const std::optional<std::string> f = key_of(form))
                        lists.b_ospd_defs_fixed_stems.add_key(*f, *key);
                    break;
                }
}

void make_groups(const wordnet::Database& db, Lists& lists) {
    std::map<std::string, std::vector<std::string>> by_base;
    std::map<std::string, std::set<std::string>, NocaseLess> bases_of;
    for (const auto& [key, value] : lists.wl_english.entries()) {
        const std::string lemma = lower_lemma(key);
        for (int p = wordnet::noun; p <= wordnet::adv; ++p)
            for (const std::string& base :
                 wordnet::base_forms(db, static_cast<wordnet::Pos>(p), lemma))
                bases_of[key].insert(base);
        for (const std::string& base : bases_of[key]) by_base[base].push_back(key);
    }
    for (const auto& [key, bases] : bases_of) {
        std::set<std::string, NocaseLess> others;
        for (const std::string& base : bases)
            for (const std::string& other : by_base[base])
                if (compare_nocase(other, key) != 0) others.insert(other);
        std::string value;
        for (const std::string& other : others) {
            if (value.size() + 1 + other.size() > GROUP_VALUE_MAX) break;
            if (!value.empty()) value += ' ';
            value += other;
        }
        if (!value.empty()) lists.b_english_grouped.add_key(key, std::move(value));
    }
}

// ---- writing ----

struct SourceNote {
    std::string_view licence;  // empty: the list is not share-alike and needs no note
    std::vector<fs::path> notes;
    bool scowl = false;    // the list holds SCOWL words too
    bool wordnet = false;  // its definitions come from WordNet where WordNet has them
};

void write_list(const WordList& list, const fs::path& out_folder) {
    const std::string text = list.text();
    if (const auto failed = tool::write_list_files(out_folder, list.name(), text))
        stop(failed->string(), "cannot write the file");
    std::printf("%s: %zu entries", list.name().c_str(), list.entries().size());
    if (list.left_out() > 0)
        std::printf(", %d keys left out (the code page cannot spell them)", list.left_out());
    std::printf("\n");
}

// "<list>_SOURCE.md": what the list is made from, under which licence, then the source notes.
void write_source_note(const WordList& list, const SourceNote& source, const fs::path& out_folder) {
    std::string text = "# " + list.name() + ".txt and _" + list.name() + ".d\n\n" +
                       "Made at build time by data/english/make_english_lists from the sources "
                       "noted below;\nlicensed " +
                       std::string(source.licence) +
                       " as they ask. A separate data file of the program's data folder,\n"
                       "never compiled into the program.\n";
    if (source.scowl)
        text += "The SCOWL words it holds come with the notice in SCOWL-COPYRIGHT beside it.\n";
    if (source.wordnet)
        text +=
            "The definitions of the words WordNet 3.0 holds are WordNet's glosses (Princeton "
            "University,\npermissive licence): its notice is kept in WORDNET-LICENSE beside "
            "it.\n";
    for (const fs::path& note : source.notes) {
        const std::optional<std::string> body = tool::read_file(note);
        if (!body) stop(note.string(), "cannot read the file");
        text += "\n---\n\n" + *body;
    }
    const fs::path path = out_folder / (list.name() + "_SOURCE.md");
    if (!tool::write_file(path, text)) stop(path.string(), "cannot write the file");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5)
        return tool::usage(
            "make_english_lists <english folder> <frequency folder> <output folder> [WordNet "
            "folder]");
    const fs::path english_folder = argv[1];
    const fs::path frequency_folder = argv[2];
    const fs::path out_folder = argv[3];

    const english::IpaTable ipa = english::read_ipa_table((english_folder / "ipa.txt").string());
    const english::TagTable tags = english::read_tag_table((english_folder / "tags.txt").string());
    Sources src;
    src.place_words = read_words((english_folder / "place_words.txt").string());
    src.scowl = read_scowl((english_folder / "words.txt").string());
    src.frequent = read_frequency((frequency_folder / "en_50k.txt").string());
    src.dictionary = english::read_dictionary((english_folder / "eng-bul.tsv").string(), ipa, tags);

    Lists lists;
    make_main_lists(src, lists);
    make_scowl_sets(src, lists);
    make_dictionary_lists(src, lists);
    make_corpus_list(src, lists);
    const bool with_wordnet = argc == 5;
    if (with_wordnet) {
        const wordnet::Database db = wordnet::read_database(argv[4]);
        add_wordnet_definitions(db, lists);
        make_fixed_stems(db, lists);
        make_groups(db, lists);
    }

    const fs::path frequency_note = frequency_folder / "SOURCE.md";
    const fs::path dictionary_note = english_folder / "SOURCE.md";
    const std::vector<std::pair<const WordList*, SourceNote>> written = {
        {&lists.wl_english, {"CC BY-SA 4.0", {frequency_note}, true}},
        {&lists.b_capit, {}},
        {&lists.wl_english2, {"CC BY-SA 3.0", {dictionary_note}, true, with_wordnet}},
        {&lists.wl_abbreviation, {}},
        {&lists.wl_surname, {}},
        {&lists.wl_place, {"CC BY-SA 3.0", {dictionary_note}}},
        {&lists.wl_diacritic, {}},
        {&lists.wl_mixedcap, {}},
        {&lists.wl_tech, {}},
        {&lists.b_en_bg, {"CC BY-SA 3.0", {dictionary_note}}},
        {&lists.b_corpus, {"CC BY-SA 4.0", {frequency_note}}},
    };
    const std::vector<const WordList*> from_wordnet = {&lists.b_ospd_defs_fixed_stems,
                                                       &lists.b_english_grouped};
    std::error_code error;
    fs::create_directories(out_folder, error);
    for (const auto& [list, source] : written) {
        write_list(*list, out_folder);
        if (!source.licence.empty()) write_source_note(*list, source, out_folder);
    }
    if (with_wordnet) {
        for (const WordList* list : from_wordnet) write_list(*list, out_folder);
        const fs::path licence = out_folder / "WORDNET-LICENSE";
        if (!tool::write_file(licence, wordnet::licence_text(argv[4])))
            stop(licence.string(), "cannot write the file");
    }
    const fs::path notice = english_folder / "SCOWL-COPYRIGHT";
    const std::optional<std::string> notice_text = tool::read_file(notice);
    if (!notice_text) stop(notice.string(), "cannot read the file");
    if (!tool::write_file(out_folder / "SCOWL-COPYRIGHT", *notice_text))
        stop((out_folder / "SCOWL-COPYRIGHT").string(), "cannot write the file");
    return 0;
}
