// SPDX-License-Identifier: GPL-2.0-or-later
// tests/engine/stress_text_test.h: a fixture of the stressed-text pass on the small array (the
// stressed text of a text, the window of one of its words, lists of our own), and a run of the
// homograph table generator on a table of one file.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/stress/stress_pass.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/stress_window.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace test {

class StressTextTest : public EngineTest {
protected:
    void install(int list, TestList& l) { l.install(b_glob[static_cast<std::size_t>(list)]); }

    // The stressed text the pass writes for the UTF-8 text, in UTF-8.
    std::string stressed(std::string_view utf8, const char* tag = "debug_stress1") {
        put(other, utf8);
        std::string out;
        translate_text(&other, &left, &label, buffer, 0, nullptr, &out, 0, tag, windows_for(other));
        return u8_of_cp(out);
    }

    // The window of the first token spelt `word` of the UTF-8 text; its frame in frame_.
    stress_window window(std::string_view utf8, std::string_view word) {
        put(other, utf8);
        tokenise(other);
        stress_window w;
        EXPECT_TRUE(window_of_word(sen_small, cp(word), w, frame_)) << word;
        return w;
    }

    stress_frame frame_;
};

// What the homograph table generator made of a folder holding only t.txt.
struct generator_run {
    int status = 0;
    std::string err;     // what it wrote on the error stream
    std::string tables;  // the C++ it wrote, empty when none
};

// Runs the generator on `text` as t.txt; with `lists`, it writes the free-stress list too.
inline generator_run run_homograph_generator(std::string_view text, bool lists = false) {
    const TempFolder folder("homograph_tables");
    const auto in = folder.path() / "in";
    std::filesystem::create_directories(in);
    { std::ofstream(in / "t.txt") << text; }
    const auto out = folder.path() / "out.inc";
    std::string command = std::string(GEN_HOMOGRAPH_TABLES) + " " + in.string() + " " +
                          SLOVO_B_GLOB + " " + SLOVO_BUILTIN_TABLES + " " + out.string() + " hd_t";
    if (lists) command += " " + (folder.path() / "lists").string();
    command += " 2>" + (folder.path() / "err").string();
    generator_run run;
    run.status = std::system(command.c_str());
    run.err = read_file(folder.path() / "err");
    if (std::filesystem::exists(out)) run.tables = read_file(out);
    return run;
}

}  // namespace test
