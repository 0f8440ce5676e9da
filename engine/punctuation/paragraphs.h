// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/paragraphs.h: the paragraph checks that open the punctuation phase in novel
// mode: how many paragraphs the text has and how long they are, and the paragraphs whose
// brackets or quotes do not pair up.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"
#include "foundation/text/tokens.h"
#include "platform/pane.h"

// The statistics line is written only from this many paragraphs on.
inline constexpr int PARAGRAPH_STATISTICS_FROM = 3;
// The longest paragraph is shown by this many of its first words.
inline constexpr std::size_t PARAGRAPH_HEAD_WORDS = 5;
// An unbalanced paragraph is shown by this many of its first characters.
inline constexpr std::size_t PARAGRAPH_HEAD_CHARS = 25;
// Tag lines of the novel layout: a line holding one tag letter and the mark that opens (">") or
// closes ("$") its section.
inline constexpr std::string_view PARAGRAPH_TAG_LETTERS = "ACDEFILMPST";
inline constexpr char PARAGRAPH_TAG_OPEN = '>';
inline constexpr char PARAGRAPH_TAG_CLOSE = '$';

// What the paragraph walk counts.
struct paragraph_statistics {
    int paragraphs = 1;                 // one more than the line breaks after the first token
    int with_text = 1;                  // the paragraphs that hold a token
    std::size_t tokens = 0;             // the records walked
    std::size_t longest = 0;            // the longest paragraph, in tokens
    std::string longest_head;           // its first words with the separators between them
    bool ends_with_line_break = false;  // the last record is a line break without a word
};

// Whether the record `next` (not the array's first) follows a tag line: the word before it is
// the single tag letter and its separator begins with the mark and the line break (whatever the
// next line starts with joins that separator). Sets letter and mark when it does.
bool paragraph_tag(const sen_rec* next, char& letter, char& mark);

// Both checks run in novel mode only, and never on the dictionary window's lookup box or its
// copy (gl_NOVEL_MODE, the context's source).
bool paragraph_checks_apply(const reporter_context& ctx);

// Walks first..end (exclusive): every token after the first whose separator holds a CR starts a
// paragraph and adds its CRs to the paragraphs; a text that ends with a line break does not count
// its closing record as a paragraph with text.
paragraph_statistics count_paragraphs(const sen_rec* first, const sen_rec* end);
// Appends to the report pane: for a text ending with a line break an empty line and "Нов ред в
// края на текста!"; from PARAGRAPH_STATISTICS_FROM paragraphs on an empty line, the counts and the
// average paragraph length, an empty line, and the longest paragraph's length and head.
void write_paragraph_statistics(platform::Pane* out, const paragraph_statistics& stats);

// The paragraphs of first..end whose brackets, guillemets, „“ quotes, straight quotes or "_" do
// not pair up, one finding per unbalanced pair: the paragraph's head and the two counts. Tag
// lines ("P>", "P$" and their kin) are not checked; they open and close the list, poem and I
// sections, where fewer pairs are counted.
std::vector<punctuation_finding> find_unbalanced_paragraphs(const sen_rec* first,
                                                            const sen_rec* end);
// Appends the findings under their two-line heading and an empty line, and an empty line after
// the last; nothing when there is none.
void write_unbalanced_paragraphs(platform::Pane* out,
                                 const std::vector<punctuation_finding>& findings);

// The two checks on the context's token array and report pane, each only when
// paragraph_checks_apply holds.
void print_paragraph_statistics(const reporter_context& ctx);
void print_unbalanced_paragraphs(const reporter_context& ctx);
