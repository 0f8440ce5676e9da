// SPDX-License-Identifier: GPL-2.0-or-later
// bench/punctuation_report: checks a file of correct Bulgarian sentences (one a line) on the real
// start folder with the start-up options and prints, for every category of the punctuation
// phase that reports something, its findings and findings per 1,000 words, then the total: on a
// correct text every finding is a false alarm. `--show NAME` prints the findings of the
// categories whose heading begins with NAME.
//
//   punctuation_report [--show NAME] [file]      (the file defaults to the sample of this folder)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/punctuation/phase_f.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/window_handles.h"
#include "platform/memory_pane.h"
#include "session/startup.h"

namespace {

struct Block {
    std::string heading;
    std::vector<std::string> findings;
    std::size_t count = 0;  // the count its heading shows, else its lines
};

// The phase's part of the report cut into blocks at its empty lines: a heading, then its lines.
// A heading that carries its count ("name  N": a separator pattern, one line for all its hits)
// gives the block that count.
std::vector<Block> blocks_of(const std::string& utf8) {
    std::vector<Block> blocks;
    std::istringstream in(utf8);
    bool open = false;
    for (std::string line; std::getline(in, line, '\r');) {
        if (line.empty()) {
            open = false;
            continue;
        }
        if (!open) {
            std::size_t shown = 0;
            const std::size_t count = line.rfind("  ");
            if (count != std::string::npos &&
                line.find_first_not_of("0123456789", count + 2) == std::string::npos &&
                count + 2 < line.size()) {
                shown = std::stoul(line.substr(count + 2));
                line.resize(count);
            }
            blocks.push_back({line, {}, shown});
            open = true;
        } else {
            blocks.back().findings.push_back(line);
            if (blocks.back().count < blocks.back().findings.size())
                blocks.back().count = blocks.back().findings.size();
        }
    }
    return blocks;
}

std::size_t word_count(const std::string& text) {
    std::size_t n = 0;
    bool in_word = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space && !in_word) ++n;
        in_word = !space;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::string show;
    std::filesystem::path file = SLOVO_PUNCTUATION_SAMPLE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--show" && i + 1 < argc) {
            show = argv[++i];
        } else {
            file = a;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "Cannot open %s\n", file.string().c_str());
        return 1;
    }
    const std::string sample((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    const std::size_t words = word_count(sample);

    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    platform::Window window;
    platform::MemoryPane source{&window, 1171};
    platform::MemoryPane report{&window, 1170};
    // The text pane's array holds a whole text; another pane's only its first records.
    hBigReRight = &source;
    source.set_text(utf8_to_utf16(sample));
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "");
    if (gl_punctuation_report_start < 0) {
        std::fprintf(stderr, "The punctuation phase did not run (is punctuation checking off?)\n");
        return 1;
    }
    const std::u16string all = report.text();
    std::string phase = utf16_to_utf8(std::u16string_view(all).substr(
        std::min<std::size_t>(all.size(), static_cast<std::size_t>(gl_punctuation_report_start))));
    // The title above the findings heads no category.
    constexpr std::string_view title = "ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:";
    if (phase.starts_with(title)) phase.erase(0, title.size());

    std::printf("%s: %zu words\n\n%-60s %8s %10s\n", file.filename().string().c_str(), words,
                "category", "findings", "per 1000");
    std::size_t total = 0;
    const std::vector<Block> blocks = blocks_of(phase);
    for (const Block& b : blocks) {
        total += b.count;
        std::printf("%-60s %8zu %10.2f\n", b.heading.c_str(), b.count,
                    1000.0 * static_cast<double>(b.count) / static_cast<double>(words));
    }
    std::printf("%-60s %8zu %10.2f\n", "total", total,
                1000.0 * static_cast<double>(total) / static_cast<double>(words));
    if (!show.empty()) {
        for (const Block& b : blocks) {
            if (b.heading.rfind(show, 0) != 0) continue;
            std::printf("\n%s\n", b.heading.c_str());
            for (const std::string& f : b.findings) std::printf("  %s\n", f.c_str());
        }
    }
    return 0;
}
