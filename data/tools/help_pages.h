// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/help_pages.h: the two help pages of the inflection types that the text window's Help
// menu opens (9802 the verbs, 9803 the nouns and adjectives): per type its name, an example lemma
// and that lemma's forms, made by the paradigm engine of the morphology. UTF-8 HTML.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help_pages {

enum class Page { verbs, nouns_adjectives };

// One form of the example lemma, UTF-8: the form and the name of its slot (empty when the program
// has none for the slot).
struct Form {
    std::string text;
    std::string slot;
};

// One line of a page's table, UTF-8; an empty example has no forms.
struct TypeRow {
    std::string name;
    std::string example;
    std::vector<Form> forms;
};

// The page a paradigm row belongs on by its part-of-speech label: the verbs, or the nouns (the
// three genders) and the adjectives (toponyms and eponyms included); nothing for any other row.
// The paradigm table must be complete (complete_paradigm_table).
std::optional<Page> page_of_row(int row);

// The name of slot `slot` of paradigm row `row`, UTF-8, from the slot labels of the paradigm
// printer: a verb slot's label follows the heading of its tense or participle block. Empty where
// the program has no label ("?").
std::string slot_name(int row, int slot);

// The forms of the lemma (UTF-8) in paradigm row `row`, in slot order: every slot that has a form
// and is not kept out of the word table (flag 2); variant forms (flag 1) included.
std::vector<Form> forms_of(std::string_view lemma, int row);

// Whether paradigm row `row` makes the lemma (UTF-8) of itself: the form of its lemma slot
// (get_first_valid_idsuff) is the lemma.
bool fits(std::string_view lemma, int row);

// Type name -> example lemma (UTF-8) of the lines "type example" of a type_examples.txt text;
// comments ("#") and blank lines are skipped. A line that is not two words is told in `fault`
// ("line N: ...") and nothing is returned.
std::optional<std::map<std::string, std::string>> read_examples(std::string_view text,
                                                                std::string* fault);

// Type name -> the first lemma (UTF-8) the lemma list (Windows-1251 lines "lemma type") gives it.
std::map<std::string, std::string> first_lemmas(std::string_view lemma_list);

// The line of paradigm row `row`: its name, the example of `examples` where it has one, else the
// first lemma of `lemmas` (none when the type has no lemma), and the example's forms.
TypeRow type_row(int row, const std::map<std::string, std::string>& examples,
                 const std::map<std::string, std::string>& lemmas);

// The lines of every row of the table that belongs on the page, in table order.
std::vector<TypeRow> page_rows(Page page, const std::map<std::string, std::string>& examples,
                               const std::map<std::string, std::string>& lemmas);

// The text with "&", "<", ">", '"' and "'" written as character references.
std::string html_escape(std::string_view text);

// The whole page: title, a line on what the page is, and one table "type | example | forms",
// the forms comma separated, each followed by its slot name in parentheses; a type without an
// example shows "–" for the example and the forms.
std::string page_html(Page page, const std::vector<TypeRow>& rows);

}  // namespace help_pages
