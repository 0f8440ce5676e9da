// SPDX-License-Identifier: GPL-2.0-or-later
// data/lemmas/make_lemma_sources.cpp: build-time tool that turns lemmas.txt into the lemma-list
// files "_a2.txt" and "_a3.d" and into the copy of the lemma list built into the program.
//
//   make_lemma_sources <lemmas.txt> <output folder> [<builtin_a3hex.cpp>]
//
// The four numbers after each lemma list are counted by the morphology's own first pass and
// grouping, over the paradigm table this tool is linked with, so they always fit the data the
// program reads. A line that is not "lemma type-name", a type name no paradigm has, or a byte the
// lemma code cannot pack stops the tool with "file:line: reason".
//
// The build makes all three in the build tree. The copies the program reads from its data folder,
// data/start/alt/bgtypes2, are refreshed with
//   cmake --build <build folder> --target lemma_sources
#include "data/tools/tool_files.h"
#include "foundation/store/codec.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

using tool::EXIT_BAD_INPUT;
using tool::fail;
using tool::read_file;
using tool::write_file;
// Bytes per line of the generated string literal.
constexpr std::size_t LITERAL_LINE_BYTES = 40;

// Every line must be "lemma type-name" with one blank, a known type name and packable bytes;
// the program would quietly class a bad line as "unclassified".
std::optional<std::string> check_lines(const std::string& path, std::string_view text) {
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++number;
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos)
            return tool::at_line(path, number) + ": the last line has no LF";
        const std::string_view line = text.substr(pos, lf - pos);
        const std::string where = tool::at_line(path, number);
        const std::size_t blank = line.find(' ');
        if (blank == 0 || blank == std::string_view::npos ||
            line.find(' ', blank + 1) != std::string_view::npos)
            return where + ": not \"lemma type-name\" with one blank";
        if (find_bgtype(line.substr(blank + 1)) < 0)
            return where + ": no paradigm has this type name";
        if (!malloc_co(line)) return where + ": a byte the lemma code cannot pack";
        pos = lf + 1;
    }
    return std::nullopt;
}

std::string trailer_text(const lemma_list_trailer& t) {
    return " " + std::to_string(t.record_count) + " " + std::to_string(t.string_bytes) + " " +
           std::to_string(t.unpacked_length) + " " + std::to_string(t.group_bytes);
}

// The packed lemma list as a C++ source; octal escapes, because a hexadecimal escape would swallow
// a digit or letter that follows it.
std::string builtin_source(std::string_view packed) {
    std::string out =
        "// generated from data/lemmas/lemmas.txt by make_lemma_sources; do not edit\n"
        "#include \"data/lemmas/builtin_a3hex.h\"\n\n"
        "namespace {\n"
        "const char packed[] =\n";
    for (std::size_t i = 0; i < packed.size(); i += LITERAL_LINE_BYTES) {
        out += "    \"";
        for (const char c : packed.substr(i, LITERAL_LINE_BYTES)) {
            const auto b = static_cast<unsigned char>(c);
            out += '\\';
            out += static_cast<char>('0' + (b >> 6));
            out += static_cast<char>('0' + ((b >> 3) & 7));
            out += static_cast<char>('0' + (b & 7));
        }
        out += "\"\n";
    }
    if (packed.empty()) out += "    \"\"\n";
    out +=
        ";\n}  // namespace\n\n"
        "std::string_view builtin_a3hex() { return {packed, sizeof packed - 1}; }\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4)
        return tool::usage("make_lemma_sources <lemmas.txt> <output folder> [<builtin_a3hex.cpp>]");
    const std::string in_path = argv[1];
    const std::filesystem::path folder = argv[2];

    complete_paradigm_table();

    const std::optional<std::string> text = read_file(in_path);
    if (!text) return fail(in_path, "cannot read the file");
    if (const std::optional<std::string> fault = check_lines(in_path, *text)) {
        std::fprintf(stderr, "%s\n", fault->c_str());
        return EXIT_BAD_INPUT;
    }
    const std::string trailer = trailer_text(make_lemma_list_trailer(*text));
    const std::string packed = *malloc_co(*text) + trailer;

    if (!write_file(folder / LEMMA_PLAIN_FILE, *text + trailer))
        return fail((folder / LEMMA_PLAIN_FILE).string(), "cannot write the file");
    if (!write_file(folder / LEMMA_PACKED_FILE, packed))
        return fail((folder / LEMMA_PACKED_FILE).string(), "cannot write the file");
    if (argc == 4 && !write_file(argv[3], builtin_source(packed)))
        return fail(argv[3], "cannot write the file");
    return 0;
}
