// SPDX-License-Identifier: GPL-2.0-or-later
// make_help_pages: writes the two help pages of the inflection types into the start folder.
//
//   make_help_pages <type_examples.txt> <lemmas.txt> <verb page> <noun and adjective page>
//
// Every verb type of the paradigm table (compiled from data/paradigms/paradigms.txt) goes on the
// first page, every noun and adjective type on the second, each with its example lemma from
// type_examples.txt, or the type's first lemma in the lemma list when that file has none, and the
// lemma's forms as the morphology makes them (see data/tools/help_pages.h). A type name in
// type_examples.txt that the table does not have, or whose example it does not make (the form of
// the lemma slot is not the lemma), stops the tool. A page is rewritten only when
// its text changes.
#include "data/tools/help_pages.h"
#include "data/tools/tool_files.h"
#include "morphology/paradigms.h"

#include <filesystem>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5)
        return tool::usage(
            "make_help_pages <type_examples.txt> <lemmas.txt> <verb page> <noun and adjective "
            "page>");
    const std::string examples_path = argv[1];
    const std::string lemmas_path = argv[2];
    const std::optional<std::string> examples_text = tool::read_file(examples_path);
    if (!examples_text) return tool::fail(examples_path, "cannot read the file");
    const std::optional<std::string> lemma_list = tool::read_file(lemmas_path);
    if (!lemma_list) return tool::fail(lemmas_path, "cannot read the file");

    complete_paradigm_table();
    std::string fault;
    const auto examples = help_pages::read_examples(*examples_text, &fault);
    if (!examples) return tool::fail(examples_path, fault);
    for (const auto& [name, lemma] : *examples) {
        const int row = find_bgtype(name);
        if (row < 0 || bgtype_ar[static_cast<std::size_t>(row)].name != name)
            return tool::fail(examples_path, "the paradigm table has no type \"" + name + "\"");
        if (!help_pages::page_of_row(row))
            return tool::fail(examples_path, "type \"" + name + "\" is on neither page");
        if (!help_pages::fits(lemma, row))
            return tool::fail(examples_path,
                              "type \"" + name + "\" does not make \"" + lemma + "\" of itself");
    }
    const auto lemmas = help_pages::first_lemmas(*lemma_list);

    const struct {
        help_pages::Page page;
        std::filesystem::path path;
    } pages[] = {{help_pages::Page::verbs, argv[3]}, {help_pages::Page::nouns_adjectives, argv[4]}};
    for (const auto& p : pages) {
        const std::string html =
            help_pages::page_html(p.page, help_pages::page_rows(p.page, *examples, lemmas));
        if (p.path.has_parent_path()) std::filesystem::create_directories(p.path.parent_path());
        if (!tool::write_file(p.path, html))
            return tool::fail(p.path.string(), "cannot write the file");
    }
    return 0;
}
