// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/bulgarian_search.h: a Bulgarian word searched in the translations of the corpus sets
// whose family fits what the morphology knows of the word, and in the Bulgarian side of the
// sentence tables; and two small readers of the name families.
#pragma once
#include "foundation/store/word_store.h"
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The heading of a hit list, the summary and the matched translation.
inline constexpr std::uint32_t COLOUR_BG_WORD_HEADING = 0x0000FF;
inline constexpr std::uint32_t COLOUR_BG_SUMMARY = 0x878787;
// The text window's label the search empties when it runs unfiltered.
inline constexpr int BIG_CONTROL_1276 = 1276;
// A bulk line is cut to this many characters; the English keys of a word fill this many bytes.
inline constexpr std::size_t BG_BULK_LINE_MAX = 127;
inline constexpr std::size_t EN_FROM_BG_ROOM = 4096;

// Where the search tells how far it got: the text window, whose label BIG_CONTROL_1276 an
// unfiltered search empties, and its status label. Either may be null.
struct bg_search_status {
    platform::Window* text = nullptr;
    platform::Window* label = nullptr;
};

// What the search of the sets printed: ran is false when it did not run at all; printed is 1 when
// anything was printed; keys are the English keys of the set hits, in the order of their lines.
struct bg_search_hits {
    bool ran = false;
    int printed = 0;
    std::vector<std::string> keys;
};

// What the morphology knows of a word, taken once per search.
struct bg_word_facts {
    bool known = false;        // a key of b_bulgarian
    bool proper_only = false;  // every analysis a proper name
    bool upper_first = false;
    bool noun = false, adj = false, verb_az = false, verb_da = false, numeral = false;
    bool p188 = false, p189 = false, p190 = false, p192 = false;
    bool propr = false, cult = false, trans = false;
    bool name = false;   // paradigm name or name_place
    bool place = false;  // paradigm name_place or place
};

bg_word_facts facts_of_bg_word(std::string_view word);
// Whether the search reads a set of the family for a word of these facts (the sets 481 to 483,
// 632 to 634 and family 64 it never reads; the unfiltered search reads every other one).
bool family_admitted(const bg_word_facts& facts, int family);
// The name families the speech output and a capitalised unknown word keep to.
bool name_family(int family);

// The pairs of the sentence tables whose Bulgarian sentence holds the word as a whole word,
// tables outermost, under "W:" (red) and the heading (grey) before the first. 1 when it printed.
int search_BG_in_c_sentence(std::string_view word, platform::Pane* pane, const cs_array& statements,
                            const cs_array& exclamations, const cs_array& questions,
                            const cs_array& commas, std::string_view heading,
                            std::uint32_t label_colour);

// Every entry of an admitted set whose translation holds the word as a whole word, with the set's
// label, the key, the translation and the key's summary, into target; then the bulk lines and the
// sentence tables. One pending event runs before each set; Esc (gl_cancel_BG_in_c) ends the walk
// of the sets; the progress and "DONE! (n)" go to the status label. A call that arrives while one
// runs prints nothing and leaves the running one alone; so does a word of one letter.
bg_search_hits search_BG_in_c_word(std::string_view word, platform::Pane* target,
                                   const bg_search_status& status);

// The first entry, in table order, of a name-family set whose key is `key` and that has a
// translation; nullptr when there is none.
const arl_rec* first_bg_word_from_c(std::string_view key);
// The English keys of the name and abbreviation families whose translation holds the word, as
// "/K nK label: S" lines joined by CR LF, within EN_FROM_BG_ROOM - 1 bytes.
void get_EN_from_BG_in_c_word(std::string_view word, std::string& out);
