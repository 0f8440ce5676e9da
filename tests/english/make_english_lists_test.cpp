// SPDX-License-Identifier: GPL-2.0-or-later
// make_english_lists on a few lines of each source: the lists it writes, and the lines it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>
#include <string>
#include <string_view>

#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// ENGLISH_TEST_DIR and SLOVO_ENGLISH_DATA are macros that must be defined outside the source. The
// files under both paths are copied before a test touches them, so a test may rewrite its sources
// freely.
const fs::path FIXTURE = fs::path(ENGLISH_TEST_DIR) / "fixtures" / "small";
const fs::path TABLES = SLOVO_ENGLISH_DATA;

// What one run of the tool left behind: its exit status, or -1 when it did not exit normally, and
// the full text of its two output streams.
struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

// The sources of fixtures/small with the program's own tables, in a folder of the test's own.
class MakeEnglishLists : public testing::Test {
protected:
    // Gives each test fresh copies to work on. The fixture folder is copied first because that
    // creates sources_, into which the tables then go. copy_file without options fails when the
    // target exists, so fixtures/small must not hold files with the names of the three tables.
    void SetUp() override {
        fs::copy(FIXTURE, sources_, fs::copy_options::recursive);
        for (const char* table : {"ipa.txt", "tags.txt", "place_words.txt"})
            fs::copy_file(TABLES / table, sources_ / table);
    }

    // Runs the tool through the shell with the sources, their "frequency" folder and the output
    // folder as arguments, and the WordNet folder as a fourth one only when it is not empty. The
    // single quotes keep blanks in a path from splitting it; a path with a single quote in it
    // would break the command. A second run in the same test writes to the same out_, so read a
    // list first if its earlier text is still needed.
    ToolRun run(const fs::path& wordnet = {}) {
        const std::string command =
            std::string("'") + MAKE_ENGLISH_LISTS + "' '" + sources_.string() + "' '" +
            (sources_ / "frequency").string() + "' '" + out_.string() + "'" +
            (wordnet.empty() ? std::string() : " '" + wordnet.string() + "'") + " > '" +
            (temp_.path() / "out").string() + "' 2> '" + (temp_.path() / "err").string() + "'";
        // The redirected files are complete once system() returns, so they can be read straight
        // after it.
        const int status = std::system(command.c_str());
        // system() gives a wait status, not the exit code: an exit with 1 has to be unpacked by
        // WEXITSTATUS to compare equal to 1. A shell that cannot find the tool exits with 127, so
        // that case also fails the status checks and leaves its message in err.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::read_file(temp_.path() / "out"),
                test::read_file(temp_.path() / "err")};
    }

    // Returns the raw bytes of a written list, in Windows-1251 with "\r\n" line ends; compare it
    // with lines(), not with a UTF-8 literal.
    std::string list(std::string_view name) const {
        return test::read_file(out_ / (std::string(name) + ".txt"));
    }

    // Must stay declared before sources_ and out_: members are initialized in the order of
    // declaration, and both of those call temp_.path().
    test::TempFolder temp_{"make_english_lists_test"};
    const fs::path sources_ = temp_.path() / "sources";
    // SetUp does not create this folder; the tool has to make it.
    const fs::path out_ = temp_.path() / "alt";
};

// UTF-8 lines to the Windows-1251 text of a list file.
std::string lines(std::string_view utf8) {
    std::string text;
    std::size_t pos = 0;
    // The text must end with a newline. For "Paris\n" end is 5 and pos becomes 6, the size, which
    // ends the loop. Without the last newline end would be npos, end + 1 would wrap to 0 and the
    // loop would start over.
    while (pos < utf8.size()) {
        const std::size_t end = utf8.find('\n', pos);
        text += test::cp(utf8.substr(pos, end - pos)) + "\r\n";
        pos = end + 1;
    }
    return text;
}

TEST_F(MakeEnglishLists, WritesEveryListInTheReadersOrder) {
    // Run without WordNet, so the glosses in wl_english2 come from the small sources alone. The
    // status is asserted first, since lists of a failed run would only add misleading differences.
    const ToolRun r = run();
    ASSERT_EQ(r.status, 0) << r.err;
    struct Case {
        const char* list;
        const char* expected;  // UTF-8, one entry a line
    };
    // The entries stand in the order the tool must write them, in which case does not count:
    // "Paris" comes between "naive" and "polish". The comparison covers the whole file, so an
    // extra or a missing line fails too.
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
        // Both sides are turned back into UTF-8 only so that a failure prints readable Cyrillic.
        EXPECT_EQ(test::u8_of_cp(list(c.list)), test::u8_of_cp(lines(c.expected)));
        // Beside each of these lists the tool must leave a file named after it, such as
        // "_wl_english.d".
        EXPECT_TRUE(fs::exists(out_ / ("_" + std::string(c.list) + ".d")));
    }
    // The counts match the cases above: eight lines expected in wl_english with "chișinău" left
    // out, six in b_corpus with the mixed-script "yοu" left out.
    EXPECT_NE(r.out.find("wl_english: 8 entries, 1 keys left out"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("b_corpus: 6 entries, 1 keys left out"), std::string::npos) << r.out;
}

// A WordNet database of a few synsets, each data line at the byte offset its index names.
class MiniWordNet {
public:
    // Creates the folder at once, but the database files appear only when write() is called.
    explicit MiniWordNet(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
    }
    // Adds a synset of the lemmas with the gloss to part of speech `pos` ("noun", "verb", ...).
    void synset(const std::string& pos, const std::vector<std::string>& lemmas,
                const std::string& gloss) {
        std::string& data = data_[pos];
        // The notice takes the first 35 bytes of the data file, so the first synset of a part of
        // speech has offset 35 and not 0.
        if (data.empty()) data = "  1 Test notice of the database.  \n";
        // The size before the line is added is the byte offset where the line will start. Adding
        // 100000000 and cutting the leading 1 pads it to eight digits: 35 gives 100000035, then
        // "00000035". Take the offset before appending to data, or the index will point past the
        // line.
        const std::string offset = std::to_string(100000000 + data.size()).substr(1);
        // The lemma count is a field of two digits, made here by a fixed "0" and one digit, so a
        // synset may have at most nine lemmas.
        std::string line =
            offset + " 00 " + pos.substr(0, 1) + " 0" + std::to_string(lemmas.size());
        for (const std::string& l : lemmas) line += " " + l + " 0";
        data += line + " 000 | " + gloss + "  \n";
        // Offsets are kept in the order of the calls, which becomes the order of the senses of a
        // lemma in the index.
        for (const std::string& l : lemmas) senses_[pos][l].push_back(offset);
    }
    // Takes a finished line of the exception file: the inflected form, then one or more base
    // forms, separated by blanks.
    void exception(const std::string& pos, const std::string& line) { exc_[pos] += line + "\n"; }
    // Writes index, data and exception files for the four parts of speech, also for those that got
    // no synset, so the reader finds the full set. Call it after the last synset() and
    // exception(); what is added later is not in the files.
    fs::path write() const {
        for (const char* pos : {"noun", "verb", "adj", "adv"}) {
            std::string index = "  1 Test notice of the database.  \n";
            // write() is const, so operator[] is not available, and at() throws for an absent key;
            // hence the contains() checks.
            if (senses_.contains(pos))
                for (const auto& [lemma, offsets] : senses_.at(pos)) {
                    // With two noun senses of "book" the line is "book n 2 0 2 0 00000035
                    // 00000097": the number of synsets, no pointer kinds, the number of senses,
                    // none of them tagged, then the offsets.
                    index += lemma + " " + std::string(1, pos[0]) + " " +
                             std::to_string(offsets.size()) + " 0 " +
                             std::to_string(offsets.size()) + " 0";
                    for (const std::string& o : offsets) index += " " + o;
                    index += "  \n";
                }
            test::write_file(folder_ / ("index." + std::string(pos)), index);
            test::write_file(folder_ / ("data." + std::string(pos)),
                             data_.contains(pos) ? data_.at(pos) : "");
            test::write_file(folder_ / (std::string(pos) + ".exc"),
                             exc_.contains(pos) ? exc_.at(pos) : "");
        }
        return folder_;
    }

private:
    fs::path folder_;
    std::map<std::string, std::string> data_, exc_;
    // Part of speech, then lemma, then the offsets of its synsets. The inner map also keeps the
    // index lines sorted by lemma.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> senses_;
};

TEST_F(MakeEnglishLists, WordNetGivesTheDefinitionsItHoldsAndTheStemsAndGroups) {
    // "volume", "H2O" and "goose" are in this database but not in the expected wl_english2:
    // WordNet replaces glosses of keys that are there and adds no keys. The "#" inside the second
    // gloss of "book" must not survive, because in the list "#" starts a new sense.
    MiniWordNet wn(temp_.path() / "wordnet");
    wn.synset("noun", {"book"}, "a written work; \"a good book\"");
    wn.synset("noun", {"book", "volume"}, "a number of sheets # bound together");
    wn.synset("verb", {"book"}, "engage for a performance");
    wn.synset("noun", {"water", "H2O"}, "binary compound");
    wn.synset("noun", {"goose"}, "web-footed bird");
    wn.exception("noun", "colours colour");
    wn.exception("noun", "geese goose");
    // Two base forms, both words of wl_english. The expected stems line is "thee the", so the
    // first one is taken.
    wn.exception("noun", "thee the you");
    {
        // Adds three inflected forms of "book" to this test's copy of the words, to give
        // b_english_grouped a group. In its expected lines each form heads a line with the other
        // two behind it.
        std::string words = test::read_file(sources_ / "words.txt");
        words += "books 10 words\nbooked 10 words\nbooking 10 words\n";
        test::write_file(sources_ / "words.txt", words);
    }
    const ToolRun without = run();
    ASSERT_EQ(without.status, 0) << without.err;
    // Has to be read before the second run, which writes wl_english2 anew in the same folder.
    const std::string plain = list("wl_english2");
    const ToolRun with = run(wn.write());
    ASSERT_EQ(with.status, 0) << with.err;
    // The keys stay; a key WordNet holds takes its glosses, noun senses first, "#" made a blank.
    EXPECT_EQ(test::u8_of_cp(list("wl_english2")),
              test::u8_of_cp(lines("a_lot (1) pron # a large amount\n"
                                   "Aachen (1) pn # city in North Rhine-Westphalia\n"
                                   "abacus (1) n # device for calculations # uppermost portion of "
                                   "a column\n"
                                   "abandon (1) v # to leave behind or desert # to no longer "
                                   "exercise a right\n"
                                   "above_all (1) # of prime importance\n"
                                   "book (1) n # a written work; \"a good book\" # a number of "
                                   "sheets   bound together (2) v # engage for a performance\n"
                                   "glue (1) n # sticky substance\n"
                                   "water (1) n # binary compound\n"
                                   "zyzzyva\n")));
    // Cuts a list to its keys, the text before the first blank. A line without a blank, such as
    // "zyzzyva", is taken whole, as find gives npos. The text must end with "\r\n", or the step to
    // the next line would wrap.
    const auto keys = [](const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            out.push_back(line.substr(0, line.find(' ')));
            at = end + 2;
        }
        return out;
    };
    EXPECT_EQ(keys(plain), keys(list("wl_english2")));
    // Inflected forms whose base is a word of wl_english; "geese" has none there.
    EXPECT_EQ(test::u8_of_cp(list("b_ospd_defs_fixed_stems")),
              test::u8_of_cp(lines("colours colour\nthee the\n")));
    // The words of wl_english that WordNet's suffix rules take to one base ("book").
    EXPECT_EQ(test::u8_of_cp(list("b_english_grouped")),
              test::u8_of_cp(lines("booked booking books\nbooking booked books\n"
                                   "books booked booking\n")));
    // The text comes from the notice lines at the head of the database files, without the line
    // number and the blanks around it.
    EXPECT_EQ(test::read_file(out_ / "WORDNET-LICENSE"), "Test notice of the database.\n");
    EXPECT_NE(test::read_file(out_ / "wl_english2_SOURCE.md").find("WORDNET-LICENSE"),
              std::string::npos);
}

TEST_F(MakeEnglishLists, ShareAlikeListsCarryTheirSourceNote) {
    // One run serves both loops: the first names lists that must have a note beside them, the
    // second lists that must have none.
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

// Each case replaces one source with a faulty text and expects exit status 1 and a message with
// file name and line.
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
        // The cases share one source folder, so the good text is kept and put back. Otherwise the
        // fault of one case would still be there in the next, and the tool could stop at the wrong
        // one.
        const std::string good = test::read_file(sources_ / c.file);
        test::write_file(sources_ / c.file, c.text);
        const ToolRun r = run();
        EXPECT_EQ(r.status, 1);
        // Searches for a part of the message, so the folder before the file name does not matter.
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // Reached after a failed check as well, because EXPECT does not leave the loop; an ASSERT
        // above would skip it.
        test::write_file(sources_ / c.file, good);
    }
}

}  // namespace
