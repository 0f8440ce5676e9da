// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/analysis.cpp: what the full-form table says about one word: its analyses, lemmas,
// types, slots and type strings.
#include "morphology/analysis.h"

#include "morphology/full_form_file.h"

#include "foundation/base/encoding.h"
#include "foundation/base/hashing.h"
#include "foundation/base/messages.h"
#include "foundation/text/lowered_index.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/word_store.h"
#include "foundation/text/strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

// ---- the word lists the type strings read ----

bool list_has_entries(const b_glob_rec& list) { return !list_records(list).empty(); }

bool in_list(const b_glob_rec& list, std::string_view key) {
    return find_in_list(list, key) != nullptr;
}

// The stressed lemma that b_stress_file3, then b_stress_file32, give for the key "lemma_type"
// (cut to key_limit characters); the lemma itself when neither does. The lists are asked only
// when b_stress_file3 has entries.
std::string stressed_lemma(std::string_view lemma, std::string_view type_name,
                           std::size_t key_limit) {
    const b_glob_rec& file3 = b_glob[LIST_B_STRESS_FILE3];
    if (list_has_entries(file3)) {
        std::string key(lemma);
        key += '_';
        key += type_name;
        if (key.size() > key_limit) key.resize(key_limit);
        for (const b_glob_rec* list :
             {&file3, static_cast<const b_glob_rec*>(&b_glob[LIST_B_STRESS_FILE32])}) {
            const arl_rec* hit = find_in_list(*list, key);
            if (hit != nullptr && hit->value != nullptr && hit->value[0] != '\0')
                return std::string(hit->value);
        }
    }
    return std::string(lemma);
}

// " O" for a lemma of b_bulgarian_olvek, else " X" for one of b_bulgarian_n.
std::string_view lemma_marker(std::string_view lemma) {
    if (in_list(b_glob[LIST_B_BULGARIAN_OLVEK], lemma)) return " O";
    if (in_list(b_glob[LIST_B_BULGARIAN_N], lemma)) return " X";
    return {};
}

// "lemma type-name label suf:slot" followed by the marker, without the parentheses.
void append_analysis(std::string& out, std::string_view lemma, const bg_analysis& a,
                     std::string_view marker) {
    out += lemma;
    out += ' ';
    out += a.type_name;
    out += ' ';
    const char* label = bgtype_ar[static_cast<std::size_t>(a.type)].pos_label;
    if (label != nullptr) out += label;
    out += " suf:";
    append_number(out, a.slot);
    out += marker;
}

// The entries of a word with several analyses when the stress lists are loaded. False when the
// stress service says a slot has no form: the string then ends where it is.
bool append_stressed_entries(const bgmul_rec& rec, std::string_view w, std::string& out) {
    const bool with_forms =
        in_list(b_glob[LIST_B_S3_BULK], w) || in_list(b_glob[LIST_B_S3_MANUAL], w);
    bool complete = true;
    std::string form;
    walk_analyses(rec, [&](const bg_analysis& a) {
        std::string lemma = stressed_lemma(a.lemma, a.type_name, MAX_STRESSED_LEMMA);
        if (lemma.size() > MAX_STRESSED_LEMMA) lemma.resize(MAX_STRESSED_LEMMA);
        if (with_forms &&
            (gl_stressed_form_source == nullptr ||
             gl_stressed_form_source(cp1251_to_utf16(a.lemma), form, a.type, a.slot) == -1)) {
            complete = false;
            return true;
        }
        out += '(';
        if (with_forms) {
            out += form;
            out += ": ";
        }
        append_analysis(out, lemma, a, lemma_marker(a.lemma));
        out += "), ";
        return false;
    });
    return complete;
}

// The lookup comparison of the table (cmp_g_bg), reading each form without measuring it first:
// every word of a text is looked up several times.
int cmp_form(std::string_view key, const bgmul_rec& rec) {
    return compare_nocase(key, bgmul_form(rec));
}

// One item of a group text: its lemma after the next "(" up to the first blank, its type name up
// to the next blank, its slot at the first digit after that.
enum class group_item { none, known, broken };
group_item read_group_item(std::string_view& rest, bg_analysis& out) {
    const std::size_t open = rest.find('(');
    if (open == std::string_view::npos) {
        rest = {};
        return group_item::none;
    }
    rest.remove_prefix(open + 1);
    const std::size_t lemma_end = std::min(rest.find(' '), rest.size());
    const std::string_view lemma = rest.substr(0, lemma_end);
    rest.remove_prefix(lemma_end);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const std::size_t name_end = std::min(rest.find(' '), rest.size());
    const std::string_view type_name = rest.substr(0, name_end);
    rest.remove_prefix(name_end);
    const std::size_t digit = std::min(rest.find_first_of("0123456789"), rest.size());
    rest.remove_prefix(digit);
    int slot = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), slot);
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    const int type = find_bgtype(type_name);
    if (type < 0) return group_item::broken;
    out = {lemma.substr(0, MAX_ANALYSIS_FIELD), type_name.substr(0, MAX_ANALYSIS_FIELD), type,
           slot};
    return group_item::known;
}

// Records whose group texts are kept read: more are read afresh each time.
constexpr std::size_t MAX_GROUPS_KEPT = 1 << 16;

// The group texts read so far, by record number, for the table they were read from: the checks
// of a text walk the analyses of its words many times over.
struct group_memo {
    // Filled once and left alone: a walk goes on over it while the walks it makes fill others.
    struct entry {
        std::vector<bg_analysis> analyses;
        bool known = false;
    };
    std::uint64_t generation = 0;
    const bgmul_rec* table = nullptr;
    int count = -1;
    // The type names the rows were found by.
    const slab_id_rec* names = nullptr;
    std::size_t name_count = 0;
    std::unordered_map<std::int32_t, entry> records;
};
group_memo group_memo_now;

group_memo& current_group_memo() {
    group_memo& m = group_memo_now;
    if (m.generation == bgmul_generation && m.table == bgmul_bottom.data() && m.count == bgmul_ct &&
        m.names == slab_id_bot.data() && m.name_count == slab_id_bot.size())
        return m;
    m.generation = bgmul_generation;
    m.table = bgmul_bottom.data();
    m.count = bgmul_ct;
    m.names = slab_id_bot.data();
    m.name_count = slab_id_bot.size();
    m.records.clear();
    return m;
}

}  // namespace

const bgmul_rec* search_bgmul(std::string_view w) {
    return find_sorted<cmp_form>(
        w, std::span<const bgmul_rec>(bgmul_bottom.data(), static_cast<std::size_t>(bgmul_ct)));
}

namespace {

// Every word of a text is looked up many times over, so exact probes go through a hash index of
// the forms without regard to case, which gives the record the binary search gives; a table whose
// forms are not in order (a maintainer's edited dump) is left to the binary search.
// Words longer than this are not kept among the recent answers.
constexpr std::size_t RECENT_WORD_MAX = 26;
constexpr std::size_t RECENT_SLOTS = 1 << 13;
struct recent_answer {
    std::int32_t record = -1;  // the index's answer: a record number, or -1 for an absent word
    std::uint8_t size = 0xFF;  // 0xFF: an empty slot
    std::array<char, RECENT_WORD_MAX + 1> bytes{};
};

// The slot of a word among the recent answers: its first and last eight bytes and its length,
// mixed.
std::size_t recent_slot(std::string_view w) {
    std::uint64_t head = 0, tail = 0;
    const std::size_t n = std::min<std::size_t>(w.size(), 8);
    std::memcpy(&head, w.data(), n);
    std::memcpy(&tail, w.data() + w.size() - n, n);
    const std::uint64_t h =
        mix_bits(head * 0x9E3779B97F4A7C15u ^ tail * 0xC2B2AE3D27D4EB4Fu ^ w.size());
    return static_cast<std::size_t>(h) & (RECENT_SLOTS - 1);
}

struct form_index {
    std::uint64_t generation = 0;
    const bgmul_rec* table = nullptr;
    int count = -1;
    bool usable = false;
    lowered_index forms;
    // The last answers of the index by the words' exact bytes: the checks of one text ask for each
    // of its words many times over, and these few slots stay near at hand where the index's do
    // not. Emptied whenever the index is made again.
    std::vector<recent_answer> recent;
};
form_index forms_index;

// The form of record n of the current table, for the index: the table and its string store read
// once per call of the index, not once per probe.
struct table_forms {
    const bgmul_rec* records = bgmul_bottom.data();
    const char* strings = bgmul_strings;
    const char* shared = bgmul_shared;
    std::uint32_t shared_at = bgmul_shared_at;
    const char* operator()(std::int32_t n) const {
        const std::uint32_t at = records[static_cast<std::size_t>(n)].form_at;
        return at < shared_at ? strings + at : shared + (at - shared_at);
    }
};

bool in_order() {
    for (std::size_t i = 1; i < static_cast<std::size_t>(bgmul_ct); ++i)
        if (compare_nocase_z(bgmul_form(bgmul_bottom[i - 1]), bgmul_form(bgmul_bottom[i])) > 0)
            return false;
    return true;
}

form_index& current_forms_index() {
    form_index& x = forms_index;
    if (x.generation == bgmul_generation && x.table == bgmul_bottom.data() && x.count == bgmul_ct)
        return x;
    x.generation = bgmul_generation;
    x.table = bgmul_bottom.data();
    x.count = bgmul_ct;
    x.recent.clear();
    const bool fits = bgmul_ct >= 0 && static_cast<std::size_t>(bgmul_ct) <= bgmul_bottom.size() &&
                      bgmul_ct <= lowered_index::MAX_RECORDS;
    // The table file's slots, made over this table's forms in order when the build wrote it.
    if (index_slots slots = take_form_index_slots();
        fits && !slots.empty() && x.forms.adopt(std::move(slots), bgmul_ct)) {
        x.usable = true;
        return x;
    }
    x.usable = fits && in_order();
    if (x.usable)
        x.forms.build(bgmul_ct, table_forms{});
    else
        x.forms.clear();
    return x;
}

}  // namespace

void prepare_full_form_index() {
    form_index& x = current_forms_index();
    if (x.usable && x.recent.empty()) x.recent.resize(RECENT_SLOTS);
}

const lowered_index* full_form_index() {
    const form_index& x = forms_index;
    const bool current = x.generation == bgmul_generation && x.table == bgmul_bottom.data() &&
                         x.count == bgmul_ct && x.usable;
    return current ? &x.forms : nullptr;
}

const bgmul_rec* find_bgmul(std::string_view w) {
    form_index& x = current_forms_index();
    if (!x.usable) return search_bgmul(w);
    recent_answer* kept = nullptr;
    if (!w.empty() && w.size() <= RECENT_WORD_MAX) {
        if (x.recent.empty()) x.recent.resize(RECENT_SLOTS);
        kept = &x.recent[recent_slot(w)];
        if (kept->size == w.size() && std::memcmp(kept->bytes.data(), w.data(), w.size()) == 0)
            return kept->record < 0 ? nullptr
                                    : &bgmul_bottom[static_cast<std::size_t>(kept->record)];
    }
    const std::int32_t n = x.forms.find(w, table_forms{});
    if (kept != nullptr) {
        kept->record = n;
        kept->size = static_cast<std::uint8_t>(w.size());
        std::memcpy(kept->bytes.data(), w.data(), w.size());
    }
    return n < 0 ? nullptr : &bgmul_bottom[static_cast<std::size_t>(n)];
}

bool next_group_analysis(std::string_view& rest, bg_analysis& out) {
    for (;;) {
        switch (read_group_item(rest, out)) {
            case group_item::none:
                return false;
            case group_item::broken:
                oops_box(nullptr, u"Broken database");
                continue;
            case group_item::known:
                return true;
        }
    }
}

bool known_group_analyses(const bgmul_rec& rec, std::span<const bg_analysis>& out) {
    group_memo& m = current_group_memo();
    // A record of the table, not a copy of one or a record made by hand.
    const bgmul_rec* first = bgmul_bottom.data();
    const bgmul_rec* past =
        first + std::min(bgmul_bottom.size(), static_cast<std::size_t>(std::max(bgmul_ct, 0)));
    if (rec.count < 2 || std::less<>{}(&rec, first) || !std::less<>{}(&rec, past)) return false;
    const std::ptrdiff_t n = &rec - first;
    auto at = m.records.find(static_cast<std::int32_t>(n));
    if (at == m.records.end()) {
        if (m.records.size() >= MAX_GROUPS_KEPT) return false;
        at = m.records.try_emplace(static_cast<std::int32_t>(n)).first;
        std::string_view rest(bgmul_group(rec));
        bg_analysis a{};
        group_item item;
        while ((item = read_group_item(rest, a)) != group_item::none) {
            if (item == group_item::broken) {
                at->second.analyses.clear();
                return false;
            }
            at->second.analyses.push_back(a);
        }
        at->second.known = true;
    }
    if (!at->second.known) return false;
    out = at->second.analyses;
    return true;
}

int IsLemma(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return -1;
    int found = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (!equal_nocase(a.lemma, w)) return false;
        found = a.type;
        return true;
    });
    return found;
}

int TypeHas(std::string_view w, int type) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    return walk_analyses(*rec, [&](const bg_analysis& a) { return a.type == type; }) ? 1 : 0;
}

int TypeHasAscii(std::string_view w, const ascii_pos_array& word_class) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return -1;
    int found = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (word_class[static_cast<std::size_t>(a.type)] == 0) return false;
        found = a.type;
        return true;
    });
    return found;
}

int TypeDoesNotHaveAscii(std::string_view w, const ascii_pos_array& word_class) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 1;
    const bool has = walk_analyses(*rec, [&](const bg_analysis& a) {
        return word_class[static_cast<std::size_t>(a.type)] != 0;
    });
    return has ? 0 : 1;
}

int GetType(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return -1;
    int type = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        type = a.type;
        return true;
    });
    return type;
}

int GetFirstTypeSlab(std::string_view w, std::string& out) {
    out.clear();
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        out.assign(a.type_name);
        return true;
    });
    return rec->count >= 2 ? 1 : -1;
}

int GetFirstTypeSuf(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return -1;
    int slot = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        slot = a.slot;
        return true;
    });
    return slot;
}

int PrintBgTypeAuto_CtOnly(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    if (rec->count <= 1) return 1;
    int runs = 0;
    bg_analysis previous{};
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (runs == 0 || a.type != previous.type || !equal_nocase(a.lemma, previous.lemma)) ++runs;
        previous = a;
        return false;
    });
    return runs == 0 ? 1 : runs;
}

int GetBgLemma(std::string_view w, int wanted, std::string& out) {
    out.clear();
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return -1;
    if (rec->count <= 1) {
        out.assign(std::string_view(bgmul_lemma(*rec)).substr(0, MAX_ANALYSIS_FIELD));
        return rec->type;
    }
    bool have_first = false;
    bg_analysis first{};
    int found = -1;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (!have_first) {
            first = a;
            have_first = true;
        }
        if (wanted != -1 && a.type != wanted) return false;
        out.assign(a.lemma);
        found = a.type;
        return true;
    });
    if (found != -1) return found;
    if (!have_first) return -1;
    out.assign(first.lemma);
    return first.type;
}

int GetBgType(std::string_view w, std::string& out) {
    out.clear();
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return 0;
    if (rec->count >= 2) {
        out.assign(bgmul_group(*rec));
        return static_cast<int>(out.size());
    }
    walk_analyses(*rec, [&](const bg_analysis& a) {
        out += '(';
        append_analysis(out, stressed_lemma(a.lemma, a.type_name, MAX_ANALYSIS_FIELD), a, {});
        out += ')';
        return true;
    });
    return static_cast<int>(out.size());
}

void GetBgType_WithStress(std::string_view w, std::string& out) {
    out.clear();
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) return;
    if (rec->count <= 1) {
        walk_analyses(*rec, [&](const bg_analysis& a) {
            out += '(';
            append_analysis(out, stressed_lemma(a.lemma, a.type_name, MAX_STRESSED_LEMMA), a,
                            lemma_marker(a.lemma));
            out += ')';
            return true;
        });
    } else {
        const int paradigms = PrintBgTypeAuto_CtOnly(w);
        if (paradigms > 1) {
            out += '(';
            append_number(out, paradigms);
            out += ") ";
        }
        if (!list_has_entries(b_glob[LIST_B_STRESS_FILE3])) {
            out += bgmul_group(*rec);
            out += ' ';
        } else {
            if (!append_stressed_entries(*rec, w, out)) return;
            if (out.size() > 1 && out[out.size() - 2] == ',') out.resize(out.size() - 2);
        }
    }
    if (in_list(b_glob[LIST_B_BULGARIAN_RISK], w)) out += utf8_to_cp1251(" риск");
}
