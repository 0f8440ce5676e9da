// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/stems.h"

#include "foundation/text/cp_literal.h"

#include <array>
#include <span>

namespace {

// Finds the word a definition refers to by looking for fixed phrases such as "pl. of " in its
// text. Two tables pair each phrase with the number of its blank-separated words and the kind to
// return: GetStem uses the full table, GetStemLemma a shorter one. Both hand their table to
// stem_after_marker, which does the search, the cutting and the answer for no match, so a new
// phrase needs only a table row. Nothing is kept between calls.
struct stem_marker {
    cp_literal<24> text;
    int words;  // blank-separated words of the marker skipped before the stem
    int kind;
};

// The order of the rows decides, not the place in the text: in "same as x, pl. of y" the "pl. of "
// row comes first, so the stem is "y". The word count must match the blanks to step over: "ж. р.
// от " needs 3, "ж.р. от " needs 2.
constexpr std::array STEM_MARKERS = {
    stem_marker{cp1251<24>("pl. of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("3rd of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("pt/pp of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("pp/pt of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("pt/pp? of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("pt of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("pp of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("prp of "), 2, STEM_FORM},
    stem_marker{cp1251<24>("adj comparative of "), 3, STEM_FORM},
    stem_marker{cp1251<24>("adj superlative of "), 3, STEM_FORM},
    stem_marker{cp1251<24>("adv comparative of "), 3, STEM_FORM},
    stem_marker{cp1251<24>("adv superlative of "), 3, STEM_FORM},
    stem_marker{cp1251<24>("alt. spelling of"), 3, STEM_SPELLING},
    stem_marker{cp1251<24>("US spelling of "), 3, STEM_SPELLING},
    stem_marker{cp1251<24>("UK spelling of "), 3, STEM_SPELLING},
    stem_marker{cp1251<24>("same as "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("adj see "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("adv see "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("n see "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("abbr. for "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("съкр. от "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("attr of "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("ж. р. от "), 3, STEM_OTHER},
    stem_marker{cp1251<24>("м. р. от "), 3, STEM_OTHER},
    stem_marker{cp1251<24>("ср. р. от "), 3, STEM_OTHER},
    stem_marker{cp1251<24>("ж.р. от "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("м.р. от "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("ср.р. от "), 2, STEM_OTHER},
    stem_marker{cp1251<24>("(see "), 1, STEM_OTHER},
    stem_marker{cp1251<24>("вж. "), 1, STEM_OTHER},
    stem_marker{cp1251<24>("= "), 1, STEM_OTHER},
    stem_marker{cp1251<24>("сравн. ст. от "), 3, STEM_FORM},
    stem_marker{cp1251<24>("прев. ст. от "), 3, STEM_FORM},
};

// "comparative of " is also found inside "adj comparative of ", and its 2 words are counted from
// the place of the match, so no rows with "adj" or "adv" are needed.
constexpr std::array LEMMA_MARKERS = {
    stem_marker{cp1251<24>("pl. of "), 2, 1},
    stem_marker{cp1251<24>("3rd of "), 2, 1},
    stem_marker{cp1251<24>("pt of "), 2, 1},
    stem_marker{cp1251<24>("pp of "), 2, 1},
    stem_marker{cp1251<24>("prp of "), 2, 1},
    stem_marker{cp1251<24>("comparative of "), 2, 1},
    stem_marker{cp1251<24>("superlative of "), 2, 1},
    stem_marker{cp1251<24>("alt. spelling of"), 3, 1},
    stem_marker{cp1251<24>("US spelling of "), 3, 1},
    stem_marker{cp1251<24>("UK spelling of "), 3, 1},
};

// "an see " ("a woman see ...") is no reference, so "n see " must not match inside it.
bool marker_applies(std::string_view definition, std::string_view marker) {
    if (marker == "n see ") return definition.find("an see ") == std::string_view::npos;
    return true;
}

// The definition must not be a view of out, because out is cleared before the search.
int stem_after_marker(std::string_view definition, std::span<const stem_marker> markers,
                      std::string& out, std::size_t room, int none) {
    out.clear();
    for (const stem_marker& m : markers) {
        const std::size_t at = definition.find(m.text.view());
        if (at == std::string_view::npos || !marker_applies(definition, m.text.view())) continue;
        std::size_t blank = at;
        // In "pl. of mouse" the blanks are found at 3 and 6, so the stem starts at 7. A text that
        // ends within the marker's words gives none at once; later rows are not tried.
        for (int w = 0; w < m.words; ++w) {
            blank = definition.find(' ', w == 0 ? blank : blank + 1);
            if (blank == std::string_view::npos) return none;
        }
        const std::size_t start = blank + 1;
        if (start >= definition.size()) return none;
        // The first character is always taken, even a stop character.
        const std::size_t end = definition.find_first_of(" ,.;)", start + 1);
        std::string_view stem = definition.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A room of 0 means no cut, 256 keeps at most 255 bytes. Windows-1251 has one byte per
        // character, so the cut cannot split one.
        if (room > 0 && stem.size() > room - 1) stem = stem.substr(0, room - 1);
        out.assign(stem);
        return m.kind;
    }
    return none;
}

}  // namespace

int GetStem(std::string_view definition, std::string& out, std::size_t room) {
    return stem_after_marker(definition, STEM_MARKERS, out, room, STEM_OTHER);
}

int GetStemLemma(std::string_view definition, std::string& out, std::size_t room) {
    return stem_after_marker(definition, LEMMA_MARKERS, out, room, -1);
}
