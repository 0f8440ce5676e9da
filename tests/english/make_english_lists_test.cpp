// SPDX-License-Identifier: GPL-2.0-or-later
// make_english_lists on a few lines of each source: the lists it writes, and the lines it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path FIXTURE = fs::path(ENGLISH_TEST_DIR) / "fixtures" / "small";
const fs::path TABLES = SLOVO_ENGLISH_DATA;

struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

// The sources of fixtures/small with the program's own tables, in a folder of the test's own.
class MakeEnglishLists : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(FIXTURE, sources_, fs::copy_options::recursive);
        for (const char* table : {"ipa.txt", "tags.txt", "place_words.txt"})
            fs::copy_file(TABLES / table, sources_ / table);
    }

    ToolRun run() {
        const std::string command =
            std::string("'") + MAKE_ENGLISH_LISTS + "' '" + sources_.string() + "' '" +
            (sources_ / "frequency").string() + "' '" + out_.string() + "' > '" +
            (temp_.path() / "out").string() + "' 2> '" + (temp_.path() / "err").string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::read_file(temp_.path() / "out"),
                test::read_file(temp_.path() / "err")};
    }

    std::string list(std::string_view name) const {
        return test::read_file(out_ / (std::string(name) + ".txt"));
    }

    test::TempFolder temp_{"make_english_lists_test"};
    const fs::path sources_ = temp_.path() / "sources";
    const fs::path out_ = temp_.path() / "alt";
};

// UTF-8 lines to the Windows-1251 text of a list file.
std::string lines(std::string_view utf8) {
    std::string text;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t end = utf8.find('\n', pos);
        text += test::cp(utf8.substr(pos, end - pos)) + "\r\n";
        pos = end + 1;
    }
    return text;
}

TEST_F(MakeEnglishLists, WritesEveryListInTheReadersOrder) {
    const ToolRun r = run();
    ASSERT_EQ(r.status, 0) << r.err;
    struct Case {
        const char* list;
        const char* expected;  // UTF-8, one entry a line
    };
    const Case cases[] = {
        // Diacritics folded, the lower-case spelling kept, the value the line of the lower-case
        // form in the frequency list; "chișinău" left out.
        {"wl_english", "cafe 5\ncolour\ndon't\nnaive\nParis\npolish 4\nthe 3\nyou 1\n"},
        {"b_capit", "Paris\n"},
        // Glosses per part of speech; the level-70 word the dictionary has ("water") only once.
        {"wl_english2",
         "a_lot (1) pron # a large amount\n"
         "Aachen (1) pn # city in North Rhine-Westphalia\n"
         "abacus (1) n # device for calculations # uppermost portion of a column\n"
         "abandon (1) v # to leave behind or desert # to no longer exercise a right\n"
         "above_all (1) # of prime importance\n"
         "book (1) n # collection of sheets # major division of a work\n"
         "glue (1) n # sticky substance\n"
         "water (1) n # clear liquid # urine\n"
         "zyzzyva\n"},
        {"wl_abbreviation", "e.g.\n"},
        {"wl_surname", "iPad\nRebecca\n"},
        {"wl_place", "Aachen\n"},
        {"wl_diacritic", "cafe\nnaive\n"},
        {"wl_mixedcap", "iPad\n"},
        {"wl_tech", "grep\n"},
        // The fragment "-saɪ" is no transcription; "@ " only with two parts of speech; "# " only
        // with two senses; links unwrapped, a repeated translation once, the stress of "лепѝло"
        // and the glued number of the next sense ("вода 2.") taken off, the sense with no
        // translation dropped.
        {"b_en_bg",
         "a_lot [э'lat] pron много\n"
         "Aachen ['akэn] pn Ахен\n"
         "abacus ['єbэkэs] n # абак, сметало # абак\n"
         "abandon [э'bєndэn] @ n изоставяне, напускане @ v # изоставям, напускам # отказвам се "
         "от\n"
         "above_all [эb,ќv '©:l] преди всичко\n"
         "book [bu:k] n # книга # том, книгата\n"
         "glue [glu:] n лепило, туткал\n"
         "water ['w©:tэ] n вода\n"},
        // "café" and "cafe" make one key, the more frequent first; "yοu" with a Greek letter is
        // left out.
        {"b_corpus", "cafe 40 5\ni 90 2\npolish 50 4\nrebecca 10 8\nthe 80 3\nyou 100 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(test::u8_of_cp(list(c.list)), test::u8_of_cp(lines(c.expected)));
        EXPECT_TRUE(fs::exists(out_ / ("_" + std::string(c.list) + ".d")));
    }
    EXPECT_NE(r.out.find("wl_english: 8 entries, 1 keys left out"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("b_corpus: 6 entries, 1 keys left out"), std::string::npos) << r.out;
}

TEST_F(MakeEnglishLists, ShareAlikeListsCarryTheirSourceNote) {
    ASSERT_EQ(run().status, 0);
    for (const char* list : {"wl_english", "wl_english2", "wl_place", "b_en_bg", "b_corpus"}) {
        SCOPED_TRACE(list);
        const std::string note = test::read_file(out_ / (std::string(list) + "_SOURCE.md"));
        EXPECT_NE(note.find("CC BY-SA"), std::string::npos) << note;
        EXPECT_NE(note.find("note of the"), std::string::npos) << note;
    }
    for (const char* list : {"b_capit", "wl_abbreviation", "wl_surname", "wl_tech"})
        EXPECT_FALSE(fs::exists(out_ / (std::string(list) + "_SOURCE.md"))) << list;
    EXPECT_EQ(test::read_file(out_ / "SCOWL-COPYRIGHT"), "SCOWL notice (test copy).\n");
}

TEST_F(MakeEnglishLists, StopsNamingTheFileAndLine) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"words: no category", "words.txt", "# head\ncolour 10\n", "words.txt:2: not \"word level"},
        {"words: level", "words.txt", "colour ten words\n",
         "words.txt:1: the level is not a number"},
        {"words: category", "words.txt", "colour 10 nouns\n",
         "words.txt:1: unknown category \"nouns\""},
        {"frequency: no count", "frequency/en_50k.txt", "you 100\nthe\n",
         "en_50k.txt:2: not \"word count\""},
        {"dictionary: no tab", "eng-bul.tsv", "glue\tglue //ɡluː// <n>\\nлепило\nbook <n>\n",
         "eng-bul.tsv:2: not \"index-word TAB entry\""},
        {"dictionary: IPA symbol", "eng-bul.tsv", "click\tclick //ʘɪk// <n>\\nцъкане\n",
         "eng-bul.tsv:1: the IPA symbol U+0298 \"ʘ\" is not in the IPA table"},
        {"dictionary: tag", "eng-bul.tsv", "glue\tglue //ɡluː// <noun>\\nлепило\n",
         "eng-bul.tsv:1: the tag <noun> is not in the tag table"},
        {"dictionary: open group", "eng-bul.tsv", "glue\tglue //ɡluː <n>\\nлепило\n",
         "eng-bul.tsv:1: a pronunciation not closed"},
        {"IPA table: display letter", "ipa.txt", "# table\næ e\n",
         "ipa.txt:2: the display map shows this letter for \"є\""},
        {"tag table: no label", "tags.txt", "n\n", "tags.txt:1: not \"tag label\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = test::read_file(sources_ / c.file);
        test::write_file(sources_ / c.file, c.text);
        const ToolRun r = run();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        test::write_file(sources_ / c.file, good);
    }
}

}  // namespace
