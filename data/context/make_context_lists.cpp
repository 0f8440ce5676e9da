// SPDX-License-Identifier: GPL-2.0-or-later
// data/context/make_context_lists.cpp: build-time tool that writes the context lists, the word
// lists whose entries the stress rules read beside a word's neighbours, plain and packed.
//
//   make_context_lists <lemma data folder> <stress list folder> <authored folder> <output folder>
//                      <homograph folder>
//
// The lemma data folder holds the lemma-list files in "bgtypes2", from which the full-form table
// is built as start-up builds it; the stress list folder the lemma stresses b_stress_file3.txt and
// b_stress_file32.txt; the authored folder the tables b_str_concat.txt and b_str_concat_NO.txt;
// the homograph folder the homograph dictionary (data/homographs/), whose forms an authored entry
// may name where one lemma holds both readings of a spelling.
// Every form of the full-form table gets the program's own stress (the paradigm's stress rules
// over its lemma's stress); the lists are made from the forms that two readings spell alike with
// different stresses, and from the authored entries, whose forms are found the same way. The
// free-stress list b_S3_bulk holds every form its readings stress in two or three places. Writes
// "<name>.txt" and "_<name>.d" of each list and "b_context_SOURCE.md" into the output folder, and
// prints the counts and how many forms stressed in more places b_S3_bulk leaves out. An authored
// line that is malformed, out of order, or whose reading the table does not give with a stress
// differing from another reading of the same form stops the tool, naming the file and line. Same
// inputs, same bytes.
#include "data/stress/stress_data.h"
#include "data/tools/full_form_table.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/codec.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/noun_facts.h"
#include "morphology/paradigms.h"
#include "morphology/verb_slots.h"
#include "platform/memory_backend.h"
#include "stress/context/concat_no.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_variants.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using key_values = std::vector<std::pair<std::string, std::string>>;
using tool::fail;

// One reading of a form: its analysis and the stressed form the program gives it (empty when
// the lemma has no stress).
struct reading {
    std::string lemma;
    int type = 0;
    int slot = 0;
    std::string stressed;
};

bool is_verb(const reading& r) { return ascii_verb[static_cast<std::size_t>(r.type)] != 0; }
bool imperative(const reading& r) {
    return is_verb(r) && (r.slot == IMPERATIVE_SINGULAR || r.slot == IMPERATIVE_PLURAL);
}
bool present(const reading& r) {
    return is_verb(r) && r.slot >= FIRST_PRESENT_SLOT && r.slot <= LAST_PRESENT_SLOT;
}
bool aorist(const reading& r) {
    return is_verb(r) && r.slot >= FIRST_AORIST_SLOT && r.slot < FIRST_IMPERFECT_SLOT;
}

// The one stressed form of the readings that pass, or "" when they have none, or more than one,
// or one without a stress.
template <class Pass>
std::string one_stress(const std::vector<reading>& readings, Pass pass) {
    std::string found;
    for (const reading& r : readings) {
        if (!pass(r)) continue;
        if (r.stressed.empty() || (!found.empty() && r.stressed != found)) return {};
        found = r.stressed;
    }
    return found;
}

struct context_lists {
    std::map<int, key_values> lists;
    // Forms whose readings stress them in more places than a free-stress entry lists.
    std::size_t too_many_stresses = 0;
    void add(int list, const std::string& key, const std::string& value) {
        lists[list].emplace_back(key, value);
    }
};

// The places of the marked vowels in the spelling without its marks.
std::set<std::size_t> marked_vowels(std::string_view stressed) {
    std::set<std::size_t> at;
    std::size_t marks = 0;
    for (std::size_t i = 0; i < stressed.size(); ++i)
        if (stressed[i] == STRESS_MARK) at.insert(i - marks++);
    return at;
}

// A form whose readings stress it in two or three places: the form with a mark before each of
// those vowels. A reading without a stress leaves the form undecided.
void add_free_stress(const std::string& form, const std::vector<reading>& readings,
                     context_lists& out) {
    std::set<std::set<std::size_t>> stresses;
    for (const reading& r : readings) {
        if (r.stressed.empty()) return;
        stresses.insert(marked_vowels(r.stressed));
    }
    if (stresses.size() < 2) return;
    std::set<std::size_t> vowels;
    for (const auto& places : stresses) vowels.insert(places.begin(), places.end());
    // The entry's reader takes one stress per mark, and none from more marks than it lists.
    constexpr auto most = static_cast<std::size_t>(MAX_FREE_STRESSES);
    if (stresses.size() > most || vowels.size() > most) {
        ++out.too_many_stresses;
        return;
    }
    std::string value = form;
    for (auto at = vowels.rbegin(); at != vowels.rend(); ++at) value.insert(*at, 1, STRESS_MARK);
    out.add(LIST_B_S3_BULK, form, value);
}

// The generated lists of one form's readings.
void classify(const std::string& form, const std::vector<reading>& readings, int preposition_row,
              context_lists& out) {
    add_free_stress(form, readings, out);
    const bool all_prepositions = std::all_of(
        readings.begin(), readings.end(), [&](const auto& r) { return r.type == preposition_row; });
    if (all_prepositions) out.add(LIST_B_BULGARIAN_192_VERB, form, form);
    if (readings.size() == 1 && imperative(readings[0]) && !readings[0].stressed.empty())
        out.add(LIST_B_STR_VERB_IMPERATIVE_ONLY, form, readings[0].stressed);

    const std::string verb = one_stress(readings, is_verb);
    const std::string other = one_stress(readings, [](const reading& r) { return !is_verb(r); });
    if (!verb.empty() && !other.empty() && verb != other) {
        out.add(LIST_B_STR_VERB_FORBIDDEN, form, other);
        out.add(LIST_B_STR_VERB_UNIQUE, form, verb);
    }

    const std::string imp = one_stress(readings, imperative);
    const std::string non_imp =
        one_stress(readings, [](const reading& r) { return !imperative(r); });
    if (!imp.empty() && !non_imp.empty() && imp != non_imp) {
        out.add(LIST_B_STR_VERB_IMPERATIVE, form, imp);
        const bool other_verb = std::any_of(readings.begin(), readings.end(), [](const auto& r) {
            return is_verb(r) && !imperative(r);
        });
        out.add(other_verb ? LIST_B_STR_VERB_NONIMPERATIVE : LIST_B_STR_VERB_NONIMPERATIVE_NONVERB,
                form, non_imp);
    }

    // Words beside "те" that decide it: the person of a finite verb form and whether the verb
    // takes an object (a row name ending in "_" marks an intransitive verb).
    auto every = [&](auto pass) { return std::all_of(readings.begin(), readings.end(), pass); };
    auto person = [](const reading& r) {
        return is_verb(r) && r.slot < IMPERATIVE_SINGULAR ? r.slot % 6 : -1;
    };
    auto transitive = [](const reading& r) {
        return !std::string_view(bgtype_ar[static_cast<std::size_t>(r.type)].name).ends_with('_');
    };
    const std::string value = one_stress(readings, [](const reading&) { return true; });
    const std::string& shown = value.empty() ? form : value;
    if (every([&](const reading& r) { return person(r) == 5 && !transitive(r); }))
        out.add(LIST_B_STR_AUTO_TE_100, form, shown);
    if (every([&](const reading& r) { return person(r) == 5 && transitive(r); }))
        out.add(LIST_B_STR_AUTO_TE_50, form, shown);
    if (every(
            [&](const reading& r) { return (person(r) == 0 || person(r) == 3) && transitive(r); }))
        out.add(LIST_B_STR_AUTO_TE_0, form, shown);

    // A noun form whose gender and number another reading spelled alike does not share.
    std::map<int, std::set<std::string>> by_agreement;
    for (const reading& r : readings) {
        grammar_facts facts{};
        if (ascii_noun[static_cast<std::size_t>(r.type)] == 0 ||
            GetNounInfo(facts, r.type, form) != 1 || facts.slot != r.slot ||
            facts.gender > GENDER_NEUTER || r.stressed.empty())
            continue;
        by_agreement[facts.plural != 0 ? LIST_B_STR_ADJ_NOUN_PL
                                       : LIST_B_STR_ADJ_NOUN_MALE + facts.gender]
            .insert(r.stressed);
    }
    for (const auto& [list, stresses] : by_agreement) {
        if (stresses.size() != 1) continue;
        const std::string& noun = *stresses.begin();
        if (std::any_of(readings.begin(), readings.end(), [&](const reading& r) {
                return !r.stressed.empty() && r.stressed != noun;
            }))
            out.add(list, form, noun);
    }

    // A present and an aorist of one verb spelled alike.
    std::set<std::pair<std::string, int>> verbs;
    for (const reading& r : readings)
        if (is_verb(r)) verbs.insert({r.lemma, r.type});
    for (const auto& verb : verbs) {
        const std::string& lemma = verb.first;
        const int type = verb.second;
        auto of_verb = [&](const reading& r) { return r.lemma == lemma && r.type == type; };
        const std::string now =
            one_stress(readings, [&](const reading& r) { return of_verb(r) && present(r); });
        const std::string past =
            one_stress(readings, [&](const reading& r) { return of_verb(r) && aorist(r); });
        if (now.empty() || past.empty() || now == past) continue;
        out.add(LIST_B_STR_AUTO_DA, form, now);
        if (std::all_of(readings.begin(), readings.end(), [](const auto& r) { return is_verb(r); }))
            out.add(LIST_B_STR_AUTO_DA_STRICT, form, now);
        break;
    }
}

// Every form of the table with its readings, in table order, in small letters; the readings of
// names left out. The table keeps one record for a spelling in either case, spelt with the capital
// when a name shares it ("Вода": "вода" and the name), so a record is taken by its readings.
std::vector<std::pair<std::string, std::vector<reading>>> read_forms() {
    std::vector<std::pair<std::string, std::vector<reading>>> forms;
    for (int i = 0; i < bgmul_ct; ++i) {
        const bgmul_rec& rec = bgmul_bottom[static_cast<std::size_t>(i)];
        std::vector<reading> readings;
        walk_analyses(rec, [&](const bg_analysis& a) {
            if (!a.lemma.empty() && is_member(ascii_upper, static_cast<unsigned char>(a.lemma[0])))
                return false;
            std::string stressed;
            if (get_stress_from_lemma_type_and_suff(cp1251_to_utf16(a.lemma), stressed, a.type,
                                                    a.slot) != 1 ||
                stressed.find('`') == std::string::npos)
                stressed.clear();
            readings.push_back({std::string(a.lemma), a.type, a.slot, lowered(stressed)});
            return false;
        });
        if (readings.empty()) continue;
        const std::string form = lowered(bgmul_form(rec));
        if (forms.empty() || forms.back().first != form) forms.push_back({form, {}});
        auto& into = forms.back().second;
        into.insert(into.end(), readings.begin(), readings.end());
    }
    return forms;
}

// The forms the entries of the homograph dictionary write, by their spelling in small letters
// (Windows-1251): every quoted text after "->" on the lines of an entry.
using written_forms = std::map<std::string, std::set<std::string>>;
std::optional<written_forms> read_homograph_forms(const fs::path& folder) {
    written_forms out;
    std::error_code error;
    std::vector<fs::path> files;
    for (const fs::directory_entry& f : fs::directory_iterator(folder, error))
        if (f.path().extension() == ".txt") files.push_back(f.path());
    if (error) return fail(folder.string(), "cannot read the folder"), std::nullopt;
    for (const fs::path& file : files) {
        const std::optional<std::vector<tool::Line>> lines = tool::read_lines(file);
        if (!lines) return fail(file.string(), "cannot read the file"), std::nullopt;
        std::set<std::string>* entry = nullptr;
        for (const tool::Line& line : *lines) {
            const std::string_view text = line.text;
            if (!text.empty() && text[0] != ' ' && text[0] != '\t' && text[0] != '#') {
                entry = nullptr;
                if (text.starts_with("entry \"")) {
                    const std::size_t end = text.find('"', 7);
                    if (end != std::string_view::npos)
                        entry = &out[lowered(utf8_to_cp1251(text.substr(7, end - 7)))];
                }
                continue;
            }
            const std::size_t arrow = text.find("->");
            if (entry == nullptr || arrow == std::string_view::npos) continue;
            for (std::size_t open = text.find('"', arrow); open != std::string_view::npos;) {
                const std::size_t close = text.find('"', open + 1);
                if (close == std::string_view::npos) break;
                entry->insert(utf8_to_cp1251(text.substr(open + 1, close - open - 1)));
                open = text.find('"', close + 1);
            }
        }
    }
    return out;
}

// An authored line: "key prefix reading # reason" (UTF-8), prefix "-" for none, reading a lemma,
// then ":v" for its verb readings or ":n" for the others, then "/slot" for one slot; or, where
// one lemma holds both readings of the target, the stressed form itself, which an entry of the
// homograph dictionary for the target must write.
bool add_authored(const fs::path& path, int list,
                  const std::vector<std::pair<std::string, std::vector<reading>>>& forms,
                  const written_forms& homographs, context_lists& out) {
    const std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) return fail(path.string(), "cannot read the file"), false;
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < forms.size(); ++i) index.emplace(lowered(forms[i].first), i);
    std::string previous;
    bool ok = true;
    for (const tool::Line& line : table->lines) {
        const std::string where = tool::at_line(path.string(), line.number);
        const std::size_t hash = line.text.find(" #");
        if (hash == std::string::npos) {
            fail(where, "no reason after \" #\"");
            ok = false;
            continue;
        }
        std::vector<std::string> fields;
        std::string field;
        for (const char c : line.text.substr(0, hash)) {
            if (c != ' ' && c != '\t') {
                field += c;
            } else if (!field.empty()) {
                fields.push_back(utf8_to_cp1251(field));
                field.clear();
            }
        }
        if (!field.empty()) fields.push_back(utf8_to_cp1251(field));
        if (fields.size() != 3) {
            fail(where, "not three fields");
            ok = false;
            continue;
        }
        const std::string& key = fields[0];
        if (!previous.empty() && compare_nocase(previous, key) >= 0) {
            fail(where, "out of order, or a key twice");
            ok = false;
            continue;
        }
        previous = key;
        std::string target;
        if (get_indexed_word(key.c_str(), target) < 2 || target.empty()) {
            fail(where, "the key names no target among two or more words");
            ok = false;
            continue;
        }
        if (fields[2].find('`') != std::string::npos) {
            const std::string& form = fields[2];
            std::string plain = form;
            std::erase(plain, '`');
            const auto entry = homographs.find(lowered(target));
            if (!equal_nocase(plain, target)) {
                fail(where, "the stressed form does not spell the target");
                ok = false;
            } else if (entry == homographs.end() || !entry->second.contains(form)) {
                fail(where, "no entry of the homograph dictionary writes the stressed form");
                ok = false;
            } else {
                out.add(list, key, (fields[1] == "-" ? std::string() : fields[1]) + form);
            }
            continue;
        }
        const std::size_t slash = fields[2].find('/');
        std::string lemma = fields[2].substr(0, slash);
        const int slot = slash == std::string::npos ? -1 : std::stoi(fields[2].substr(slash + 1));
        const char kind = lemma.size() > 2 && lemma[lemma.size() - 2] == ':' ? lemma.back() : 0;
        if (kind != 0) lemma.resize(lemma.size() - 2);

        const auto at = index.find(lowered(target));
        if (at == index.end()) {
            fail(where, "the target is no form of the table");
            ok = false;
            continue;
        }
        const auto it = forms.begin() + static_cast<std::ptrdiff_t>(at->second);
        const std::string chosen = one_stress(it->second, [&](const reading& r) {
            return equal_nocase(r.lemma, lemma) && (slot < 0 || r.slot == slot) &&
                   (kind == 0 || (kind == 'v') == is_verb(r));
        });
        if (chosen.empty()) {
            fail(where, "the reading has no stress of its own in the table");
            ok = false;
            continue;
        }
        const bool homograph =
            std::any_of(it->second.begin(), it->second.end(),
                        [&](const auto& r) { return !r.stressed.empty() && r.stressed != chosen; });
        if (!homograph) {
            fail(where, "no other reading is stressed differently");
            ok = false;
            continue;
        }
        out.add(list, key, (fields[1] == "-" ? std::string() : fields[1]) + chosen);
    }
    return ok;
}

void sort_as_store(key_values& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        const int c = compare_nocase(a.first, b.first);
        return c != 0 ? c < 0 : compare_nocase(a.second, b.second) < 0;
    });
}

bool write_list(const fs::path& folder, int list, key_values lines) {
    sort_as_store(lines);
    if (!write_list_files(folder, list, lines)) return false;
    std::printf("make_context_lists: %s %zu entries\n",
                std::string(make_b_glob()[static_cast<std::size_t>(list)].name).c_str(),
                lines.size());
    return true;
}

bool read_stress_list(const fs::path& path, int list, key_values& lines,
                      std::vector<arl_rec>& records) {
    const std::optional<std::vector<tool::Line>> text = tool::read_lines(path);
    if (!text) return fail(path.string(), "cannot read the file"), false;
    for (const tool::Line& line : *text) {
        const std::size_t blank = line.text.find(' ');
        if (blank == std::string::npos) continue;
        lines.emplace_back(line.text.substr(0, blank), line.text.substr(blank + 1));
    }
    put_stress_list(list, lines, records);
    return true;
}

constexpr std::string_view ATTRIBUTION =
    "# Context lists\n\n"
    "b_bulgarian_192_verb, b_str_auto_da, b_str_auto_da_strict, b_str_verb_nonimperative,\n"
    "b_str_verb_nonimperative_nonverb, b_str_verb_imperative_only, b_str_verb_imperative,\n"
    "b_str_verb_unique, b_str_verb_forbidden, b_str_auto_te_0, b_str_auto_te_50,\n"
    "b_str_auto_te_100, b_str_adj_noun_male, b_str_adj_noun_fem,\n"
    "b_str_adj_noun_sreden, b_str_adj_noun_pl, b_S3_bulk, b_str_concat and b_str_concat_NO\n"
    "(plain and packed)\n"
    "are made by data/context/make_context_lists from the program's own stress of every form of\n"
    "its full-form table (bgoffice, GPL-2) over the lemma stresses b_stress_file3 and\n"
    "b_stress_file32, which are made from the stress seed (FreeDict English-Bulgarian dictionary,\n"
    "edition 2022.11.18; FreeDict contributors, WikDict, Karl Bartel, Wiktionary contributors).\n"
    "Like the seed they are under Creative Commons Attribution-ShareAlike 3.0 Unported\n"
    "(CC BY-SA 3.0). The keys and readings of b_str_concat and b_str_concat_NO are authored\n"
    "(data/context/*.txt, GPL-2.0-or-later); their stressed forms come from the same source,\n"
    "but for the forms an entry names itself, which the homograph dictionary writes\n"
    "(data/homographs/*.txt, GPL-2.0-or-later).\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6)
        return tool::usage(
            "make_context_lists <lemma data folder> <stress list folder> <authored folder> "
            "<output folder> <homograph folder>");
    const fs::path data_folder = argv[1];
    const fs::path stress_folder = argv[2];
    const fs::path authored = argv[3];
    const fs::path out_folder = argv[4];

    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    if (const int fault = tool::load_full_form_table(data_folder); fault != 0) return fault;
    std::vector<std::string_view> names;
    for (const bgtype_rec& row : bgtype_ar) names.emplace_back(row.name);
    init_ascii_POS_arrays(names);

    key_values checked, guessed;
    std::vector<arl_rec> checked_records, guessed_records;
    if (!read_stress_list(stress_folder / "b_stress_file3.txt", LIST_B_STRESS_FILE3, checked,
                          checked_records) ||
        !read_stress_list(stress_folder / "b_stress_file32.txt", LIST_B_STRESS_FILE32, guessed,
                          guessed_records))
        return tool::EXIT_BAD_INPUT;

    const auto forms = read_forms();
    const int preposition_row = find_bgtype("192");
    context_lists lists;
    for (const auto& [form, readings] : forms) classify(form, readings, preposition_row, lists);
    const std::optional<written_forms> homographs = read_homograph_forms(argv[5]);
    if (!homographs ||
        !add_authored(authored / "b_str_concat.txt", LIST_B_STR_CONCAT, forms, *homographs,
                      lists) ||
        !add_authored(authored / "b_str_concat_NO.txt", LIST_B_STR_CONCAT_NO, forms, *homographs,
                      lists))
        return tool::EXIT_BAD_INPUT;

    fs::create_directories(out_folder);
    for (const int list :
         {LIST_B_BULGARIAN_192_VERB, LIST_B_STR_AUTO_DA, LIST_B_STR_AUTO_DA_STRICT,
          LIST_B_STR_VERB_NONIMPERATIVE, LIST_B_STR_VERB_NONIMPERATIVE_NONVERB,
          LIST_B_STR_VERB_IMPERATIVE_ONLY, LIST_B_STR_VERB_IMPERATIVE, LIST_B_STR_VERB_UNIQUE,
          LIST_B_STR_VERB_FORBIDDEN, LIST_B_STR_AUTO_TE_0, LIST_B_STR_AUTO_TE_50,
          LIST_B_STR_AUTO_TE_100, LIST_B_STR_ADJ_NOUN_MALE, LIST_B_STR_ADJ_NOUN_FEM,
          LIST_B_STR_ADJ_NOUN_SREDEN, LIST_B_STR_ADJ_NOUN_PL, LIST_B_STR_CONCAT,
          LIST_B_STR_CONCAT_NO, LIST_B_S3_BULK})
        if (!write_list(out_folder, list, lists.lists[list])) return tool::EXIT_BAD_INPUT;
    std::printf("make_context_lists: %zu forms stressed in more than %d places left out of %s\n",
                lists.too_many_stresses, MAX_FREE_STRESSES,
                std::string(make_b_glob()[LIST_B_S3_BULK].name).c_str());
    const fs::path attribution = out_folder / "b_context_SOURCE.md";
    if (!tool::write_file(attribution, ATTRIBUTION))
        return fail(attribution.string(), "cannot write the file");
    return 0;
}
