// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/output_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/text/char_tables.h"
#include "foundation/base/encoding.h"
#include "foundation/files/state.h"
#include "platform/program_windows.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A program path (Windows-1251) of a real path, with "\" or "/" between folders.
std::string program_path(const fs::path& path, char separator) {
    // utf16_to_cp1251 yields one byte per character, so a Cyrillic name in a test becomes the kind
    // of text gl_dropped holds. The replace below turns "/" into the wanted separator; with '/' as
    // separator it changes nothing.
    std::string text = utf16_to_cp1251(path.u16string());
    std::replace(text.begin(), text.end(), '/', separator);
    return text;
}

// Every test runs in a fresh folder with a start folder, its data folder "alt" (current, as in
// the program) and a folder of texts; the folder that was current before comes back afterwards.
class OutputNames : public test::StateTest<reset_files_state> {
protected:
    // The base SetUp runs first, before any global is set here. start_ is not created by itself:
    // it comes into being as the parent of data_. The current folder is set last and differs from
    // both start_ and texts_, so an output written to the wrong place shows up, and tests can
    // compare fs::current_path() with data_ afterwards.
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays();
        fs::create_directories(data_);
        fs::create_directories(texts_);
        // The slash at the end belongs to the value. Outputs made with nothing dropped are
        // expected in this folder.
        start_dir = start_.u16string() + u"/";
        fs::current_path(data_);
    }

    // Sets both forms of the dropped path together, the wide one derived from the ANSI one so that
    // they agree. The code under test looks at the wide path to decide whether anything was
    // dropped. The file itself is not created: the naming rules work from the path alone.
    void drop(const fs::path& file, char separator = '/') {
        gl_dropped = program_path(file, separator);
        gl_droppedW = cp1251_to_utf16(gl_dropped);
    }

    // The order of these members matters: each path is built from one declared above it, and
    // members are initialized in order of declaration.
    test::TempFolder temp_{"output_names_test"};
    const fs::path root_ = temp_.path();
    const fs::path start_ = root_ / "start";
    const fs::path data_ = start_ / "alt";
    const fs::path texts_ = root_ / "texts";
};

// One row of the table test below. The row picks the function to call: a set extension wins, then
// numbered, and otherwise the plain variant is used, so numbered has no effect in a row with an
// extension.
struct RuleCase {
    const char* name;
    std::optional<std::string> dropped;  // UTF-8 file name in the texts folder; none: no drop
    char separator;
    const char* prefix;
    std::optional<std::string> extension;
    bool numbered;
    const char* folder;    // "texts" or "start"
    std::string expected;  // UTF-8 bare name
};

TEST_F(OutputNames, DroppedOutputNameRuleCreatesTheFileWhereTheRuleSays) {
    // With a drop the plain name is P + "_" + N, and an extension goes behind the whole of it:
    // LOG_story.txt.bat. Without a drop it is P + ".txt" or P + "." + extension. The numbered
    // variant raises a number already in the name: NEW99.txt has k = 99 and gives NEW100.txt,
    // while 007 counts as 7 and gives NEW8_a.txt. The 23-digit row needs the carry done on the
    // digits as text. Where P is followed by 0, a letter or nothing, N counts as a plain name and
    // gets "NEW_" in front.
    const RuleCase cases[] = {
        {"file in a folder", "story.txt", '/', "FREQ", {}, false, "texts", "FREQ_story.txt"},
        {"program path with backslashes",
         "story.txt",
         '\\',
         "FREQ",
         {},
         false,
         "texts",
         "FREQ_story.txt"},
        {"Cyrillic name", "разказ.txt", '/', "COPY", {}, false, "texts", "COPY_разказ.txt"},
        {"nothing dropped", {}, '/', "COPY", {}, false, "start", "COPY.txt"},
        {"extension, nothing dropped", {}, '/', "_08", "bat", false, "start", "_08.bat"},
        {"extension, dropped", "story.txt", '/', "LOG", "bat", false, "texts", "LOG_story.txt.bat"},
        {"numbered: plain name starts the series",
         "story.txt",
         '/',
         "NEW",
         {},
         true,
         "texts",
         "NEW_story.txt"},
        {"numbered: P_ becomes P2_",
         "NEW_story.txt",
         '/',
         "NEW",
         {},
         true,
         "texts",
         "NEW2_story.txt"},
        {"numbered: case ignored",
         "new_story.txt",
         '/',
         "NEW",
         {},
         true,
         "texts",
         "NEW2_story.txt"},
        {"numbered: k becomes k + 1",
         "NEW7_story.txt",
         '/',
         "NEW",
         {},
         true,
         "texts",
         "NEW8_story.txt"},
        {"numbered: carry", "NEW99.txt", '/', "NEW", {}, true, "texts", "NEW100.txt"},
        {"numbered: leading zeros", "NEW007_a.txt", '/', "NEW", {}, true, "texts", "NEW8_a.txt"},
        {"numbered: a number longer than any integer",
         "NEW99999999999999999999999_a.txt",
         '/',
         "NEW",
         {},
         true,
         "texts",
         "NEW100000000000000000000000_a.txt"},
        {"numbered: k 0 is no number",
         "NEW0_a.txt",
         '/',
         "NEW",
         {},
         true,
         "texts",
         "NEW_NEW0_a.txt"},
        {"numbered: P followed by a letter",
         "NEWS.txt",
         '/',
         "NEW",
         {},
         true,
         "texts",
         "NEW_NEWS.txt"},
        {"numbered: N is P alone", "NEW", '/', "NEW", {}, true, "texts", "NEW_NEW"},
        {"numbered, nothing dropped", {}, '/', "NEW", {}, true, "start", "NEW.txt"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both paths are emptied so that a row without a drop does not inherit the file of the row
        // before it.
        gl_dropped.clear();
        gl_droppedW.clear();
        // Building the path from a u8string makes the file system library read the bytes as UTF-8
        // whatever the locale, which the Cyrillic row needs.
        if (c.dropped)
            drop(texts_ / std::u8string(c.dropped->begin(), c.dropped->end()), c.separator);
        const std::string P = c.prefix;
        // A value that no row expects, so the check on name_out fails if the function leaves it
        // untouched or appends to it.
        std::string name_out = "stale";
        SavedFile file = c.extension ? generate_file_from_dropped_or_predifined_extension(
                                           P, *c.extension, &name_out)
                         : c.numbered ? generate_file_from_dropped_or_predifined2(P, &name_out)
                                      : generate_file_from_dropped_or_predifined(P, &name_out);
        // An ASSERT, because the fputs below must not get a null stream. It ends the whole test,
        // not just this row.
        ASSERT_TRUE(file);
        std::fputs("x", file.get());
        // The output stands under its final name once it is committed, so the check for existence
        // has to come after this call.
        EXPECT_TRUE(file.commit());

        const fs::path folder = std::string(c.folder) == "texts" ? texts_ : start_;
        const fs::path expected = folder / std::u8string(c.expected.begin(), c.expected.end());
        EXPECT_TRUE(fs::exists(expected)) << expected;
        // name_out receives the bare name without a folder, in Windows-1251, hence the conversion
        // of the UTF-8 expectation.
        EXPECT_EQ(name_out, test::cp(c.expected));
        EXPECT_EQ(fs::current_path(), data_) << "the data folder is current again";
        EXPECT_TRUE(boxes().empty());
        // Several rows expect the same name, for instance FREQ_story.txt in the first two. Without
        // the removal a later row could pass on the file of an earlier one.
        fs::remove(expected);
    }
}

TEST_F(OutputNames, OutputIsOpenedForReadingAndWritingAndTruncated) {
    drop(texts_ / "story.txt");
    {
        // The inner block lets go of the first file before the second is opened under the same
        // name. Leaving out the name_out argument is allowed.
        SavedFile old = generate_file_from_dropped_or_predifined("FREQ");
        std::fputs("an older and longer report", old.get());
        EXPECT_TRUE(old.commit());
    }
    SavedFile file = generate_file_from_dropped_or_predifined("FREQ");
    ASSERT_TRUE(file);
    std::fputs("new", file.get());
    // C requires a repositioning call between writing and reading on the same stream; rewind also
    // goes back to the first byte.
    std::rewind(file.get());
    // The zero fill ends the text: after three bytes are read, back[3] is still 0, so
    // std::string(back) stops there. Were the older 26 characters still in the file, fread would
    // fill all 16 bytes and return 16 instead of 3.
    char back[16] = {};
    EXPECT_EQ(std::fread(back, 1, sizeof back, file.get()), 3u) << "\"wb+\": truncated, readable";
    EXPECT_EQ(std::string(back), "new");
    EXPECT_EQ(test::read_file(texts_ / "FREQ_story.txt"), "an older and longer report")
        << "the older output stays until the new one is committed";
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(test::read_file(texts_ / "FREQ_story.txt"), "new");
}

TEST_F(OutputNames, TrailingBackslashOfTheDroppedPathIsRemovedInPlace) {
    drop(texts_ / "story.txt", '\\');
    const std::string without = gl_dropped;
    // The backslash goes on the ANSI path alone; gl_droppedW keeps the form without it. The call
    // is expected to shorten the global itself, which the comparison with the copy taken before
    // shows.
    gl_dropped += '\\';
    std::string name_out;
    SavedFile file = generate_file_from_dropped_or_predifined("FREQ", &name_out);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(name_out, "FREQ_story.txt");
    EXPECT_EQ(gl_dropped, without);
    EXPECT_TRUE(fs::exists(texts_ / "FREQ_story.txt"));
}

TEST_F(OutputNames, FolderThatCannotBeEnteredIsReportedAndTheOutputGoesToTheDataFolder) {
    // A real window object gives main_window() a non-null address, so the owner check at the end
    // proves that the box belongs to the main window.
    platform::Window main;
    platform::main_window() = &main;
    // The folder "gone" is never created, so changing to it fails. The name is still built from
    // the dropped path; just the place changes, to the data folder that is current at the time of
    // the call, not to the start folder.
    drop(root_ / "gone" / "story.txt", '\\');
    std::string name_out;
    SavedFile file = generate_file_from_dropped_or_predifined("FREQ", &name_out);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file.commit());
    EXPECT_TRUE(fs::exists(data_ / "FREQ_story.txt"));
    EXPECT_EQ(name_out, "FREQ_story.txt");
    EXPECT_EQ(fs::current_path(), data_);
    ASSERT_EQ(boxes().size(), 1u);
    const platform::MessageBoxRecord& box = boxes()[0];
    // The 24 characters are the length of the fixed opening, with its blank at the end.
    EXPECT_EQ(box.text.substr(0, 24), u"Cannot change to folder ");
    // The path must stand directly before ", reason: ". The system's own wording of the reason is
    // not compared, only the error number at the end: 2 is ENOENT, no such file or folder.
    EXPECT_NE(box.text.find(cp1251_to_utf16(gl_dropped) + u", reason: "), std::u16string::npos)
        << test::u8(box.text);
    EXPECT_TRUE(box.text.ends_with(u", (errno = 2)\n")) << test::u8(box.text);
    EXPECT_EQ(box.caption, u"Oops!");
    EXPECT_EQ(box.owner, platform::main_window());
    // The mask keeps the icon bits, so other style bits do not affect the comparison.
    EXPECT_EQ(box.style & platform::MB_ICONS, platform::MB_ICONERROR);
}

// Regression: an output that could not be created used to vanish without a word.
TEST_F(OutputNames, OutputThatCannotBeCreatedIsReportedAndGivesNoFile) {
    platform::Window main;
    platform::main_window() = &main;
    drop(texts_ / "story.txt");
    fs::create_directory(texts_ / "FREQ_story.txt");  // a folder where the file should go
    // "_story.txt" has 10 characters, so this prefix has OUTPUT_NAME_MAX - 9 and the joined name
    // comes to OUTPUT_NAME_MAX + 1, the shortest one that is too long.
    const std::string too_long(OUTPUT_NAME_MAX - std::string("_story.txt").size() + 1, 'P');

    struct Case {
        const char* name;
        std::string prefix;
        std::u16string errno_text;
    };
    // The numbers are those of Linux: 21 is EISDIR, for opening a folder as a file, and 36 is
    // ENAMETOOLONG.
    const Case cases[] = {
        {"a folder of that name", "FREQ", u"(errno = 21)"},
        {"name one longer than the limit", too_long, u"(errno = 36)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list of recorded boxes, so that each row can expect exactly one.
        platform::memory_backend().reset();
        SavedFile file = generate_file_from_dropped_or_predifined(c.prefix);
        EXPECT_FALSE(file);
        // The change of folder has to be undone on the failing path too.
        EXPECT_EQ(fs::current_path(), data_);
        ASSERT_EQ(boxes().size(), 1u);
        const platform::MessageBoxRecord& box = boxes()[0];
        EXPECT_TRUE(box.text.starts_with(u"\r\nCannot open ")) << test::u8(box.text);
        EXPECT_NE(box.text.find(c.errno_text), std::u16string::npos) << test::u8(box.text);
        EXPECT_EQ(box.caption, u"Oops!");
        EXPECT_EQ(box.owner, platform::main_window());
        EXPECT_EQ(box.style & platform::MB_ICONS, platform::MB_ICONERROR);
    }
    // The one entry is the folder made above. A temporary file left behind by a failed attempt
    // would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(texts_), fs::directory_iterator()), 1)
        << "nothing was created beside the folder";
}

TEST_F(OutputNames, NamesLongerThanTheLimitAreRefused) {
    // The path need not exist, as both functions only build text and open nothing.
    gl_dropped = "D:\\t\\story.txt";
    gl_droppedW = cp1251_to_utf16(gl_dropped);
    const std::size_t rest = std::string("_story.txt").size();
    const std::size_t folder = std::string("D:\\t\\").size();
    // The two functions measure different things against the same limit. The bare name is P plus
    // the 10 characters of "_story.txt"; the full one also counts the 5 characters of "D:\t\", so
    // its longest prefix is 5 shorter. A result of exactly OUTPUT_NAME_MAX passes, and one more
    // character gives an empty string, not a shortened name.
    const std::string bare_fits(OUTPUT_NAME_MAX - rest, 'P');
    const std::string full_fits(OUTPUT_NAME_MAX - rest - folder, 'P');

    EXPECT_EQ(file_name_without_folder_from_gl_dropped(bare_fits).size(), OUTPUT_NAME_MAX);
    EXPECT_EQ(file_name_without_folder_from_gl_dropped(bare_fits + "P"), "");
    EXPECT_EQ(get_file_name_from_dropped_or_predifined(full_fits).size(), OUTPUT_NAME_MAX);
    EXPECT_EQ(get_file_name_from_dropped_or_predifined(full_fits + "P"), "");
}

TEST_F(OutputNames, NamesWithoutCreating) {
    struct Case {
        const char* name;
        std::optional<std::string> dropped;  // program path
        std::optional<std::string> prefix;
        std::string full;  // get_file_name_from_dropped_or_predifined("FREQ")
        std::string bare;  // file_name_without_folder_from_gl_dropped(prefix)
    };
    // The full name always uses "FREQ", whatever the row's prefix, which is why the Linux row
    // expects FREQ in one column and LOG in the other. With no prefix the bare name is the dropped
    // name unchanged. With nothing dropped the bare name is "_FILE.txt" and the prefix is ignored.
    const Case cases[] = {
        {"file in a folder", "D:\\texts\\story.txt", "FREQ", "D:\\texts\\FREQ_story.txt",
         "FREQ_story.txt"},
        {"no prefix", "D:\\texts\\story.txt", {}, "D:\\texts\\FREQ_story.txt", "story.txt"},
        {"drive root keeps its backslash", "C:\\story.txt", "FREQ", "C:\\FREQ_story.txt",
         "FREQ_story.txt"},
        {"Linux path", "/home/user/story.txt", "LOG", "/home/user/FREQ_story.txt", "LOG_story.txt"},
        {"file system root keeps its slash", "/story.txt", "LOG", "/FREQ_story.txt",
         "LOG_story.txt"},
        {"nothing dropped", {}, "FREQ", "FREQ.txt", "_FILE.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl_dropped = c.dropped.value_or("");
        gl_droppedW = cp1251_to_utf16(gl_dropped);
        EXPECT_EQ(get_file_name_from_dropped_or_predifined("FREQ"), c.full);
        EXPECT_EQ(file_name_without_folder_from_gl_dropped(c.prefix), c.bare);
        // Asking for a name must leave the current folder alone, unlike creating the file, which
        // changes folder and comes back.
        EXPECT_EQ(fs::current_path(), data_);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OutputNames, DropIsDecidedByTheUtf16Path) {
    // A stale ANSI path with an empty UTF-16 one means nothing is loaded.
    gl_dropped = "D:\\texts\\story.txt";
    // gl_dropped stays filled on purpose: code that looked at it would answer
    // D:\texts\FREQ_story.txt here.
    gl_droppedW.clear();
    EXPECT_EQ(get_file_name_from_dropped_or_predifined("FREQ"), "FREQ.txt");
    EXPECT_EQ(file_name_without_folder_from_gl_dropped("FREQ"), "_FILE.txt");
}

TEST_F(OutputNames, SafeFileNames) {
    using Fix = void (*)(std::string&);
    // The fixers change the string in place and return nothing, so one function pointer type
    // serves all three.
    struct Case {
        const char* name;
        Fix fix;
        std::string in;
        std::string out;
    };
    // A device name gets its first dot replaced, or a mark appended if it has no dot: lpt1.tar.gz
    // becomes lpt1_tar.gz, AUX becomes AUX_. Blanks and dots at the end are replaced one for one,
    // so "story. ." gives three underscores. Variants 2 and 3 use "^" as the mark and other bytes
    // for excluded characters, not the same ones for ":" and "*". Literals such as "a\x81" "b" are
    // split because a hex escape would swallow the following b, and an explicit length keeps a NUL
    // inside the string.
    const Case cases[] = {
        {"reserved AUX", fix_file_name, "AUX", "AUX_"},
        {"reserved, lower case", fix_file_name, "nul", "nul_"},
        {"reserved, mixed case", fix_file_name, "Con", "Con_"},
        {"reserved prn", fix_file_name, "prn", "prn_"},
        {"con.txt", fix_file_name, "con.txt", "con_txt"},
        {"CON.TXT", fix_file_name, "CON.TXT", "CON_TXT"},
        {"reserved word inside a longer name", fix_file_name, "auxiliary", "auxiliary"},
        {"console", fix_file_name, "console", "console"},
        // Regression: a device name with an extension is the device too, and com1-9, lpt1-9 are
        // devices as well; such names did not open on Windows.
        {"aux with an extension", fix_file_name, "aux.txt", "aux_txt"},
        {"nul.txt", fix_file_name, "nul.txt", "nul_txt"},
        {"COM1", fix_file_name, "COM1", "COM1_"},
        {"lpt9.log", fix_file_name, "lpt9.log", "lpt9_log"},
        {"lpt1.tar.gz: only the first dot", fix_file_name, "lpt1.tar.gz", "lpt1_tar.gz"},
        {"con.", fix_file_name, "con.", "con_"},
        {"com0", fix_file_name, "com0", "com0_"},
        {"LPT0.txt", fix_file_name, "LPT0.txt", "LPT0_txt"},
        {"conin$", fix_file_name, "conin$", "conin$_"},
        {"CONOUT$.log", fix_file_name, "CONOUT$.log", "CONOUT$_log"},
        {"blanks before the dot of a device name", fix_file_name, "nul .txt", "nul _txt"},
        {"a device name and a blank", fix_file_name, "aux ", "aux _"},
        {"ending in a dot", fix_file_name, "story.", "story_"},
        {"ending in blanks and dots", fix_file_name, "story. .", "story___"},
        {"dot-dot", fix_file_name, "..", "__"},
        {"inner blanks and dots stay", fix_file_name, "a b.c d.txt", "a b.c d.txt"},
        {"2: ending in a blank", fix_file_name2, "story ", "story^"},
        {"3: nul .txt", fix_file_name3, "nul .txt", "nul ^txt"},
        {"com10 is no device", fix_file_name, "com10.txt", "com10.txt"},
        {"a device name inside a name", fix_file_name, "my.nul", "my.nul"},
        {"question mark", fix_file_name, "a?b", "a_b"},
        {"every excluded byte", fix_file_name, "/\\?*:|\"<>\t\n\r\x06\x0c\x7f", "_______________"},
        {"Cyrillic and punctuation pass", fix_file_name, test::cp("дума-2 (б).txt"),
         test::cp("дума-2 (б).txt")},
        {"empty", fix_file_name, "", ""},
        {"2: a control byte", fix_file_name2,
         std::string("a\x01"
                     "b",
                     3),
         "a\x7f"
         "b"},
        {"3: NUL inside", fix_file_name3, std::string("a\0b", 3),
         "a\x7f"
         "b"},
        {"2: reserved", fix_file_name2, "AUX", "AUX^"},
        {"2: con.", fix_file_name2, "con.txt", "con^txt"},
        {"2: look-alikes", fix_file_name2, "a?b:c|d*e",
         "a\x81"
         "b\xa6"
         "c\xaf"
         "d\x7f"
         "e"},
        {"3: reserved", fix_file_name3, "prn", "prn^"},
        {"3: con.", fix_file_name3, "con.x", "con^x"},
        {"3: a?b", fix_file_name3, "a?b",
         "a\x81"
         "b"},
        {"3: look-alikes", fix_file_name3, "a:b|c*d\"e/f<g\\h",
         "a\x9d"
         "b\xaf"
         "c\x8f"
         "d\xa1"
         "e\xa5"
         "f\x7f"
         "g\x7fh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.in;
        c.fix(name);
        EXPECT_EQ(name, c.out);
    }
}

// Regression: control bytes other than TAB, LF, CR, 0x06 and 0x0C passed into file names, which
// Windows refuses.
TEST_F(OutputNames, EveryControlByteIsReplaced) {
    // Starts at 0, so NUL is covered; appending it as a char keeps it in the string. The byte
    // stands between two letters so that the rule for the end of a name plays no part.
    for (int b = 0; b < 0x20; ++b) {
        SCOPED_TRACE(b);
        std::string name = std::string("a") + static_cast<char>(b) + "b";
        fix_file_name(name);
        EXPECT_EQ(name, "a_b");
    }
}

}  // namespace
