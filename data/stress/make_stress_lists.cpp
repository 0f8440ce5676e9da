// SPDX-License-Identifier: GPL-2.0-or-later
// data/stress/make_stress_lists.cpp: build-time tool that writes the stress lists made from the
// stress seed, plain and packed, with their attribution.
//
//   make_stress_lists <lemma data folder> <lemma list> <seed folder> <output folder> <report>
//
// The lemma data folder holds the lemma-list files in "bgtypes2", from which the full-form table
// is built as start-up builds it; the lemma list is the "lemma type" lines they are made from; the
// seed folder holds "stress-seed.tsv", its "SOURCE.md" and "rule_words.tsv", the stressed words of
// the program's own rule tables, and "function_words.tsv", the function words stressed from
// grammar, which both stress the lemmas the seed leaves open, and
// "corrections.tsv", our own stresses of the words the seed has wrong, which come first. Writes
// b_stress_file3 (checked lemma stresses), b_stress_file32 (guessed lemma stresses), b_S_single
// (checked stresses of words the morphology lacks) and b_S3_prefer (the preferred stresses of the
// words whose readings are stressed apart), each as "<name>.txt" and "_<name>.d", and
// "b_stress_SOURCE.md" into the output folder; prints the counts, and writes the seed words and
// rule-table words it could not place, the seed words that do not come back with the seed's
// stress, with the reason, what the corrections changed, and every reading of a seed, rule-table
// or corrected word that the derivation stresses otherwise, with the choice made, into the
// report. Same inputs, same bytes.
//
// The seed is CC BY-SA 3.0 and so are the lists made from it: separate files of the data folder,
// never compiled into the program.
#include "data/stress/stress_data.h"
#include "data/tools/full_form_table.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/codec.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using tool::fail;
using tool::read_file;
using tool::write_file;

constexpr std::string_view ATTRIBUTION_HEAD =
    "# Stress lists b_stress_file3, b_stress_file32, b_S_single and b_S3_prefer\n\n"
    "b_stress_file3.txt, b_stress_file32.txt, b_S_single.txt, b_S3_prefer.txt and their packed\n"
    "forms are made from the stress seed described below: b_stress_file3 holds its words that\n"
    "head a paradigm (and the lemmas of its other words, stressed so that the program's own rules\n"
    "give those words back), b_S_single its words the program's morphology does not know,\n"
    "b_stress_file32 the stresses that a guesser learnt from the seed gives every other lemma, "
    "and\n"
    "b_S3_prefer the stress preferred for a word whose readings are stressed apart. Like the seed\n"
    "they are under Creative Commons Attribution-ShareAlike 3.0 Unported (CC BY-SA 3.0).\n\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6)
        return tool::usage(
            "make_stress_lists <lemma data folder> <lemma list> <seed folder> "
            "<output folder> <report>");
    const std::filesystem::path data_folder = argv[1];
    const std::string lemma_path = argv[2];
    const std::filesystem::path seed_folder = argv[3];
    const std::filesystem::path out_folder = argv[4];
    const std::filesystem::path report_path = argv[5];

    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    if (const int fault = tool::load_full_form_table(data_folder); fault != 0) return fault;

    const std::string seed_path = (seed_folder / "stress-seed.tsv").string();
    const std::optional<std::string> seed_text = read_file(seed_path);
    if (!seed_text) return fail(seed_path, "cannot read the file");
    const std::optional<std::vector<seed_word>> seed = read_seed(seed_path, *seed_text);
    if (!seed) return tool::EXIT_BAD_INPUT;
    const std::string table_path = (seed_folder / "rule_words.tsv").string();
    const std::optional<std::string> table_text = read_file(table_path);
    if (!table_text) return fail(table_path, "cannot read the file");
    std::optional<std::vector<seed_word>> table_words = read_seed(table_path, *table_text);
    if (!table_words) return tool::EXIT_BAD_INPUT;
    const std::string function_path = (seed_folder / "function_words.tsv").string();
    const std::optional<std::string> function_text = read_file(function_path);
    if (!function_text) return fail(function_path, "cannot read the file");
    std::optional<std::vector<seed_word>> function_words = read_seed(function_path, *function_text);
    if (!function_words) return tool::EXIT_BAD_INPUT;
    for (seed_word& w : *function_words) w.from_grammar = true;
    table_words->insert(table_words->end(), function_words->begin(), function_words->end());
    const std::string corrections_path = (seed_folder / "corrections.tsv").string();
    const std::optional<std::string> corrections_text = read_file(corrections_path);
    if (!corrections_text) return fail(corrections_path, "cannot read the file");
    const std::optional<std::vector<seed_word>> corrections =
        read_seed(corrections_path, *corrections_text);
    if (!corrections) return tool::EXIT_BAD_INPUT;
    const std::optional<std::string> source = read_file(seed_folder / "SOURCE.md");
    if (!source) return fail((seed_folder / "SOURCE.md").string(), "cannot read the file");
    const std::optional<std::string> lemma_text = read_file(lemma_path);
    if (!lemma_text) return fail(lemma_path, "cannot read the file");

    stress_lists lists;
    stress_guesser guesser;
    make_stress_lists(*seed, *lemma_text, lists, guesser, *table_words, *corrections);
    std::vector<arl_rec> checked_records;
    std::vector<arl_rec> guessed_records;
    put_stress_list(LIST_B_STRESS_FILE3, lists.checked, checked_records);
    put_stress_list(LIST_B_STRESS_FILE32, lists.guessed, guessed_records);
    const auto prefer = make_prefer_list(*seed, *corrections, *lemma_text);
    std::vector<arl_rec> prefer_records;
    put_stress_list(LIST_B_S3_PREFER, prefer, prefer_records);
    std::vector<seed_word> corrected = *seed;
    correct_seed(corrected, *corrections);
    const std::vector<std::string> mismatches = seed_mismatches(corrected);
    const std::vector<std::string> disagreements =
        derivation_disagreements(*seed, *table_words, *corrections, prefer);

    std::filesystem::create_directories(out_folder);
    if (!write_list_files(out_folder, LIST_B_STRESS_FILE3, lists.checked) ||
        !write_list_files(out_folder, LIST_B_STRESS_FILE32, lists.guessed) ||
        !write_list_files(out_folder, LIST_B_S_SINGLE, lists.single) ||
        !write_list_files(out_folder, LIST_B_S3_PREFER, prefer))
        return tool::EXIT_BAD_INPUT;
    const std::filesystem::path attribution = out_folder / "b_stress_SOURCE.md";
    if (!write_file(attribution, std::string(ATTRIBUTION_HEAD) + *source))
        return fail(attribution.string(), "cannot write the file");

    std::string report = "# Seed words the stress lists could not place (line, word, reason)\n";
    for (const std::string& line : lists.unplaced) report += line + "\n";
    report +=
        "# Words of rule_words.tsv and function_words.tsv not put into b_stress_file3 (line, word, "
        "reason)\n";
    for (const std::string& line : lists.unplaced_table) report += line + "\n";
    report += "# Seed words the program does not give the seed's stress (line, word, reason)\n";
    for (const std::string& line : mismatches) report += line + "\n";
    report += "# Seed lines and lemma stresses of corrections.tsv (line, word, what was chosen)\n";
    for (const std::string& line : lists.corrected) report += line + "\n";
    report +=
        "# Readings the derivation stresses otherwise than their line (source, line, word, "
        "stressed, reading, derived, choice)\n";
    for (const std::string& line : disagreements) report += line + "\n";
    if (!write_file(report_path, report))
        return fail(report_path.string(), "cannot write the file");

    std::printf(
        "make_stress_lists: %zu seed words; b_stress_file3 %zu, b_stress_file32 %zu, "
        "b_S_single %zu, b_S3_prefer %zu entries; %zu words not placed, %zu not given back; %zu "
        "lemmas from the "
        "rule tables; %zu corrections made, %zu readings derived otherwise (%s)\n",
        seed->size(), lists.checked.size(), lists.guessed.size(), lists.single.size(),
        prefer.size(), lists.unplaced.size(), mismatches.size(), lists.from_tables,
        lists.corrected.size(), disagreements.size(), report_path.string().c_str());
    return 0;
}
