// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/paradigm_form.h: the rule that makes the form of a lemma in one slot of its
// paradigm row, shared by the morphology and the build's generators.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The lemma without its last `cut` bytes, then the slot's ending (Windows-1251) whose first "?"
// becomes the lemma byte at (length - letterpos), taken before the cut. A lemma shorter than `cut`
// or `letterpos` gives itself unchanged.
inline void paradigm_form(std::string_view lemma, std::size_t cut, std::size_t letterpos,
                          std::string_view ending, std::string& out) {
    const std::size_t n = lemma.size();
    if (n < cut || n < letterpos) {
        out.assign(lemma);
        return;
    }
    out.assign(lemma.substr(0, n - cut));
    const std::size_t before = out.size();
    out += ending;
    if (letterpos != 0) {
        const std::size_t q = out.find('?', before);
        if (q != std::string::npos) out[q] = lemma[n - letterpos];
    }
}
