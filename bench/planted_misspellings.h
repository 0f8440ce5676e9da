// SPDX-License-Identifier: GPL-2.0-or-later
// bench/planted_misspellings.h: realistic Bulgarian misspellings planted in correct frequent words,
// kind by kind, the way writers make them: "-ът" written "-ат" ("градат") and the verbs' "-ат"
// written "-ът", "я" and "е" confused ("бяли" for "бели", "-я" and "-е" endings), "ъ" and "а"
// confused, a letter dropped, a letter doubled, two neighbours swapped, the key next to the right
// one on the Bulgarian phonetic keyboard, a consonant cluster written with a letter too few or too
// many ("чуство", "сърдце") and a consonant voiced or devoiced in writing as in speech ("хляп",
// "свадба").
//
// Each kind takes the source words in an order shuffled by its own seed and plants its error in
// each word it applies to, until it has as many as wanted; a source word gives a kind at most one
// misspelling, and a misspelling is never a word that `listed` takes. The same source words and
// seed give the same misspellings, in the same order.
#pragma once
#include "bench/bench_support.h"
#include "foundation/base/encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

struct planted_kind {
    const char* name;
    // The misspelling planted in a word (Windows-1251, small letters only), or nothing when this
    // kind of error cannot be made in it; `random` picks among the places it can.
    std::function<std::optional<std::string>(const std::string&, std::mt19937&)> plant;
};

struct planted_set {
    const char* kind;
    std::vector<misspelling> words;
};

namespace planted_detail {

// A Windows-1251 letter from its UTF-8 spelling.
inline unsigned char letter(std::string_view utf8) {
    return static_cast<unsigned char>(utf8_to_cp1251(utf8).at(0));
}
inline std::string cp(std::string_view utf8) { return utf8_to_cp1251(utf8); }

inline std::size_t below(std::mt19937& random, std::size_t n) {
    return static_cast<std::size_t>(random() % n);
}

inline bool ends_with(const std::string& w, const std::string& end) {
    return w.size() >= end.size() && w.compare(w.size() - end.size(), end.size(), end) == 0;
}

// One of the places `at` of the word for which `fits` holds, or nothing when there is none.
template <class Fits>
std::optional<std::size_t> some_place(const std::string& w, std::mt19937& random, Fits fits) {
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < w.size(); ++at)
        if (fits(at)) places.push_back(at);
    if (places.empty()) return std::nullopt;
    return places[below(random, places.size())];
}

// The word with the letter at p put for its partner in `pairs` (each pair two letters, either way).
inline std::optional<std::string> swap_pair_letter(const std::string& w, std::mt19937& random,
                                                   const std::string& pairs) {
    auto partner = [&](unsigned char c) -> int {
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            if (static_cast<unsigned char>(pairs[i]) == c)
                return static_cast<unsigned char>(pairs[i + 1]);
            if (static_cast<unsigned char>(pairs[i + 1]) == c)
                return static_cast<unsigned char>(pairs[i]);
        }
        return -1;
    };
    const auto p = some_place(
        w, random, [&](std::size_t at) { return partner(static_cast<unsigned char>(w[at])) >= 0; });
    if (!p) return std::nullopt;
    std::string typed = w;
    typed[*p] = static_cast<char>(partner(static_cast<unsigned char>(w[*p])));
    return typed;
}

// "-ът" written "-ат" (градът: градат), and the "-ат" of a verb or noun written "-ът" as it sounds
// (четат: четът).
inline std::optional<std::string> article_ending(const std::string& w, std::mt19937&) {
    static const std::string at = cp("ат"), at_schwa = cp("ът");
    if (w.size() < 4) return std::nullopt;
    std::string typed = w;
    if (ends_with(w, at_schwa))
        typed.replace(w.size() - 2, 2, at);
    else if (ends_with(w, at))
        typed.replace(w.size() - 2, 2, at_schwa);
    else
        return std::nullopt;
    return typed;
}

// "я" for "е" or "е" for "я": inside the word (бели: бяли) and, as often as not when the word ends
// in one of them, at its end (моля: моле).
inline std::optional<std::string> ya_e(const std::string& w, std::mt19937& random) {
    static const unsigned char ya = letter("я"), e = letter("е");
    auto other = [&](unsigned char c) { return static_cast<char>(c == ya ? e : ya); };
    const auto last = static_cast<unsigned char>(w.back());
    std::string typed = w;
    if ((last == ya || last == e) && below(random, 2) == 0) {
        typed.back() = other(last);
        return typed;
    }
    const auto p = some_place(w, random, [&](std::size_t at) {
        const auto c = static_cast<unsigned char>(w[at]);
        return c == ya || c == e;
    });
    if (!p) return std::nullopt;
    typed[*p] = other(static_cast<unsigned char>(w[*p]));
    return typed;
}

// "ъ" for "а" or "а" for "ъ" inside the word, where an unstressed "а" sounds like "ъ" (нисък:
// нисак, магазин: мъгазин); not at its end, where no writer puts "ъ" (the "-ът" ending has its
// own kind).
inline std::optional<std::string> schwa_a(const std::string& w, std::mt19937& random) {
    static const std::string pairs = cp("ъа");
    std::optional<std::string> typed = swap_pair_letter(w.substr(0, w.size() - 1), random, pairs);
    if (typed) typed->push_back(w.back());
    return typed;
}

// A letter left out, most often one of a doubled pair (поддържа: подържа), else any letter but
// the first.
inline std::optional<std::string> dropped_letter(const std::string& w, std::mt19937& random) {
    if (w.size() < 3) return std::nullopt;
    const auto doubled = some_place(
        w, random, [&](std::size_t at) { return at + 1 < w.size() && w[at] == w[at + 1]; });
    std::string typed = w;
    if (doubled && below(random, 3) != 0)
        typed.erase(*doubled, 1);
    else
        typed.erase(1 + below(random, w.size() - 1), 1);
    return typed;
}

// A letter typed twice (вкусен: вкуссен).
inline std::optional<std::string> doubled_letter(const std::string& w, std::mt19937& random) {
    std::string typed = w;
    const std::size_t p = below(random, w.size());
    typed.insert(p, 1, w[p]);
    return typed;
}

// Two different neighbours swapped.
inline std::optional<std::string> swapped(const std::string& w, std::mt19937& random) {
    const auto p = some_place(
        w, random, [&](std::size_t at) { return at + 1 < w.size() && w[at] != w[at + 1]; });
    if (!p) return std::nullopt;
    std::string typed = w;
    std::swap(typed[*p], typed[*p + 1]);
    return typed;
}

// The keys of the traditional Bulgarian phonetic layout, row by row as on a QWERTY keyboard: the
// letters of Q to \, of A to L and of Z to M. A key's neighbours are the keys beside it and the
// two above and the two below it that it touches.
inline const std::array<std::string, 3>& phonetic_rows() {
    static const std::array<std::string, 3> rows = {cp("явертъуиопшщю"), cp("асдфгхйкл"),
                                                    cp("зьцжбнм")};
    return rows;
}

inline std::string keyboard_neighbours(unsigned char c) {
    const auto& rows = phonetic_rows();
    std::string out;
    auto add = [&](std::size_t row, std::ptrdiff_t col) {
        if (col >= 0 && static_cast<std::size_t>(col) < rows[row].size())
            out.push_back(rows[row][static_cast<std::size_t>(col)]);
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::size_t at = rows[row].find(static_cast<char>(c));
        if (at == std::string::npos) continue;
        const auto col = static_cast<std::ptrdiff_t>(at);
        add(row, col - 1);
        add(row, col + 1);
        // The row below is shifted right by a part of a key: Q row key i touches A row keys i - 1
        // and i; A row key j touches Z row keys j - 1 and j.
        if (row + 1 < rows.size()) {
            add(row + 1, col - 1);
            add(row + 1, col);
        }
        if (row > 0) {
            add(row - 1, col);
            add(row - 1, col + 1);
        }
    }
    return out;
}

inline std::optional<std::string> keyboard_neighbour(const std::string& w, std::mt19937& random) {
    const auto p = some_place(w, random, [&](std::size_t at) {
        return !keyboard_neighbours(static_cast<unsigned char>(w[at])).empty();
    });
    if (!p) return std::nullopt;
    const std::string near = keyboard_neighbours(static_cast<unsigned char>(w[*p]));
    std::string typed = w;
    typed[*p] = near[below(random, near.size())];
    return typed;
}

// A consonant cluster simplified in writing as in speech (чувство: чуство, честно: чесно), or a
// silent letter written into a cluster that has none (сърце: сърдце, празник: праздник).
inline std::optional<std::string> consonant_cluster(const std::string& w, std::mt19937& random) {
    static const std::vector<std::pair<std::string, std::string>> rewrites = {
        // letters too few
        {cp("стн"), cp("сн")},
        {cp("здн"), cp("зн")},
        {cp("вств"), cp("ств")},
        {cp("стл"), cp("сл")},
        {cp("нтск"), cp("нск")},
        {cp("стк"), cp("ск")},
        {cp("дск"), cp("цк")},
        {cp("тск"), cp("цк")},
        {cp("рдц"), cp("рц")},
        // letters too many
        {cp("зн"), cp("здн")},
        {cp("сн"), cp("стн")},
        {cp("рц"), cp("рдц")},
        {cp("сл"), cp("стл")},
        {cp("ств"), cp("вств")},
        {cp("нск"), cp("нтск")},
    };
    std::vector<std::pair<std::size_t, std::size_t>> places;  // {position, rewrite}
    for (std::size_t r = 0; r < rewrites.size(); ++r)
        for (std::size_t at = w.find(rewrites[r].first); at != std::string::npos;
             at = w.find(rewrites[r].first, at + 1))
            places.emplace_back(at, r);
    if (places.empty()) return std::nullopt;
    const auto [at, r] = places[below(random, places.size())];
    std::string typed = w;
    typed.replace(at, rewrites[r].first.size(), rewrites[r].second);
    return typed;
}

// A consonant written as speech voices or devoices it: a voiced one voiceless at the end of the
// word (хляб: хляп) and before a voiceless consonant (сладко: слатко, всички: фсички), a voiceless
// one voiced before a voiced consonant other than "в" (сватба: свадба, отговор: одговор).
inline std::optional<std::string> voicing(const std::string& w, std::mt19937& random) {
    static const std::string voiced = cp("бвгджз"), voiceless = cp("пфктшс");
    static const std::string devoicing = cp("пфктшсцчх"), voicing_next = cp("бгджз");
    auto in = [](const std::string& set, char c) { return set.find(c) != std::string::npos; };
    const auto p = some_place(w, random, [&](std::size_t at) {
        if (at + 1 == w.size()) return in(voiced, w[at]);
        if (in(voiced, w[at])) return in(devoicing, w[at + 1]);
        if (in(voiceless, w[at])) return in(voicing_next, w[at + 1]);
        return false;
    });
    if (!p) return std::nullopt;
    std::string typed = w;
    const std::size_t i = voiced.find(w[*p]);
    typed[*p] = i != std::string::npos ? voiceless[i] : voiced[voiceless.find(w[*p])];
    return typed;
}

}  // namespace planted_detail

inline const std::vector<planted_kind>& planted_kinds() {
    using namespace planted_detail;
    static const std::vector<planted_kind> kinds = {
        {"-ът/-ат ending", article_ending},
        {"я/е", ya_e},
        {"ъ/а", schwa_a},
        {"dropped letter", dropped_letter},
        {"doubled letter", doubled_letter},
        {"swapped neighbours", swapped},
        {"phonetic-key neighbour", keyboard_neighbour},
        {"consonant cluster", consonant_cluster},
        {"voicing", voicing},
    };
    return kinds;
}

// Is the word made of small Bulgarian letters only (а to я without ы and э)?
inline bool small_bulgarian(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0xE0 && c != 0xFB && c != 0xFD;
    });
}

// `per_kind` misspellings of each kind planted in the words of `source` of small Bulgarian letters
// and at least 3 of them (fewer when the kind runs out of words), seeded by `seed` and the kind's
// place in the list.
template <class Listed>
std::vector<planted_set> plant_misspellings(const std::vector<std::string>& source, Listed listed,
                                            std::size_t per_kind, std::uint32_t seed) {
    std::vector<std::string> words;
    for (const std::string& w : source)
        if (w.size() >= 3 && small_bulgarian(w)) words.push_back(w);
    std::vector<planted_set> out;
    const std::vector<planted_kind>& kinds = planted_kinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::mt19937 random(seed + static_cast<std::uint32_t>(k));
        std::vector<std::size_t> order(words.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // A shuffle of its own, so that the order does not hang on the standard library's.
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[planted_detail::below(random, i)]);
        planted_set set{kinds[k].name, {}};
        for (const std::size_t i : order) {
            if (set.words.size() == per_kind) break;
            const std::string& meant = words[i];
            const std::optional<std::string> typed = kinds[k].plant(meant, random);
            if (!typed || *typed == meant || listed(*typed)) continue;
            set.words.push_back({*typed, meant});
        }
        out.push_back(std::move(set));
    }
    return out;
}

}  // namespace bench
