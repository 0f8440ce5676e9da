// SPDX-License-Identifier: GPL-2.0-or-later
// The stressed-text pass: sentences and clauses, the token window, the default stress and the
// gate, the counted names, the progress line and the write-out, on small lists of our own.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/stress/stress_pass.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "stress/word/reduction.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/stress_text_test.h"
#include "tests/engine/stress_window.h"
#include "foundation/files/folders.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace {

using test::cp;
using test::u8_of_cp;

// The default stress of a handful of words, and a reduction that leaves their stressed final to
// the context.
const std::map<std::string, std::string>& paradigm_stress() {
    // Built once and returned by reference. Keys and values are Windows-1251, and the mark "`"
    // stands before the stressed vowel.
    static const std::map<std::string, std::string> m = {
        {cp("стоя"), cp("сто`я")},   {cp("чета"), cp("чет`а")}, {cp("стоят"), cp("сто`ят")},
        {cp("четат"), cp("чет`ат")}, {cp("къща"), cp("к`ъща")}, {cp("носи"), cp("н`оси")},
        {cp("коса"), cp("кос`а")}};
    return m;
}
int fake_nonlemma(std::string_view form, std::string& out) {
    const auto hit = paradigm_stress().find(std::string(form));
    // An unknown word gives -1 and leaves the output as it was; a known one gives 1 and its marked
    // form.
    if (hit == paradigm_stress().end()) return -1;
    out = hit->second;
    return 1;
}
int no_nonlemma(std::string_view, std::string& out) {
    // Knows no word at all. It stands in where a test needs the default stress to fail.
    out.clear();
    return -1;
}
int fake_reduction(std::string_view, std::string_view, std::string& word, std::FILE*) {
    // Undecided when the word ends in a stressed "я", "а", "ят" or "ат", as "чет`ат" does. "к`ъща"
    // also ends in "а", but its mark is elsewhere, so it is plain.
    return word.ends_with(cp("`я")) || word.ends_with(cp("`а")) || word.ends_with(cp("`ят")) ||
                   word.ends_with(cp("`ат"))
               ? REDUCTION_UNDECIDED
               : REDUCTION_PLAIN;
}

// Most tests install small lists in the slots of the word store, run the whole pass on a text and
// compare the stressed text that comes back. Others build the window of a single word and call one
// rule group on it, which lets them read the flags that the group leaves there. The word lists are
// the test's own and the default stress comes from the fakes above, so a result depends on what
// the test has set up.
class StressPass : public test::StressTextTest {
protected:
    void SetUp() override {
        StressTextTest::SetUp();
        // Replaces the services after the base class has run, so every pass starts with the fakes
        // unless a test changes them.
        gl_default_stress_services = {fake_nonlemma, fake_reduction};
        // The context tables' review files of the pass go here, not into the current folder.
        gl_dir_res = results_.path().string();
    }

    // The sentences of the text, each a list of its clauses' words joined by blanks.
    std::vector<std::vector<std::string>> sentences(std::string_view utf8) {
        put(other, utf8);
        tokenise(other);
        std::vector<std::vector<std::string>> out;
        stress_frame frame;
        // The callback runs once for each sentence, with the frame filled in for it.
        cut_sentences(sen_small, frame, [&](stress_frame& f, std::ptrdiff_t) {
            std::vector<std::string> clauses;
            std::ptrdiff_t start = f.sentence_start;
            for (int c = 0; c < f.clause_count; ++c) {
                std::string words;
                // The ends are record numbers in the whole text, each one past the clause's last
                // record. The next clause therefore starts where this one ends.
                for (std::ptrdiff_t i = start; i < f.clause_end[static_cast<std::size_t>(c)]; ++i) {
                    const std::string w = u8_of_cp(sen_read(sen_small, i).word);
                    // A record without a word adds nothing, so a clause made of the closing full
                    // stop alone comes out as an empty string.
                    if (w.empty()) continue;
                    words += (words.empty() ? "" : " ") + w;
                }
                clauses.push_back(words);
                start = f.clause_end[static_cast<std::size_t>(c)];
            }
            out.push_back(clauses);
        });
        return out;
    }

    test::TempFolder results_{"stress_pass"};
    // The lists are members and not locals of a block, so that a list once installed lives until
    // the test ends.
    test::TestList bulk_;
    test::TestList manual_;
    test::TestList skip_;
    test::TestList concat_;
    test::TestList plural_;
    test::TestList feminine_;
    test::TestList masculine_;
    test::TestList neuter_;
    test::TestList imperative_;
    test::TestList concat_no_;
    test::TestList main_;
    test::TestList prepositions_;
};

using Sentences = std::vector<std::vector<std::string>>;

// ---- sentences and clauses ----

TEST_F(StressPass, TheTextIsCutIntoSentencesAndClauses) {
    // A comma ends a clause and a full stop ends a sentence. The second sentence is closed by the
    // end of the text.
    EXPECT_EQ(sentences("Той дойде, тя остана. После си тръгнаха"),
              (Sentences{{"Той дойде", "тя остана"}, {"После си тръгнаха"}}));
    // The closing full stop is a record of its own after the last word: the sentinel after it
    // closes the last sentence, which holds that record alone.
    EXPECT_EQ(sentences("Край."), (Sentences{{"Край"}, {""}}));
}

TEST_F(StressPass, ASentenceOf120CommasIsCutAtTheHundredthClause) {
    std::string text = "а";
    // 120 commas part 121 words, which makes 121 clauses: the first sentence takes MAX_CLAUSES of
    // them and the rest open a second one.
    for (int i = 0; i < 120; ++i) text += ", а";
    for (const bool maintainer : {false, true}) {
        SCOPED_TRACE(maintainer ? "maintainer mode" : "normal mode");
        fresh_run();
        // Maintainer mode is on when this code equals the registration key, so 4711 on both sides
        // switches it on and 0 switches it off.
        OPCOMMON[OPTC_MAINTAINER_CODE].value = maintainer ? 4711 : 0;
        OP[OPT_REGKEY].value = 4711;
        const Sentences got = sentences(text);
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[0].size(), static_cast<std::size_t>(MAX_CLAUSES));
        EXPECT_EQ(got[1].size(), 121u - MAX_CLAUSES);
        const auto& boxes = platform::memory_backend().boxes();
        // The cut is made in both modes, but the box is shown in maintainer mode alone.
        ASSERT_EQ(boxes.size(), maintainer ? 1u : 0u);
        if (maintainer)
            test::expect_error_box(boxes[0], u"|More than 100 clauses: а, а, а", nullptr);
    }
}

// ---- the window ----

TEST_F(StressPass, AClausesFirstWordSeesNothingBeforeItButTheSeparatorAfterIt) {
    put(other, "едно, две три");
    tokenise(other);
    stress_frame frame;
    // The frame is filled by hand. Records 0, 1 and 2 are the three words and an end is one past
    // the last record, so clause 1 holds records 1 and 2.
    frame.clause_end[0] = 1;
    frame.clause_end[1] = 3;
    frame.clause_count = 2;
    frame.clause_no = 1;
    frame.clause_start = 1;
    stress_window w;
    set_up_window(w, sen_small, frame, 1);
    EXPECT_EQ(u8_of_cp(w.w0), "две");
    for (int k = 1; k <= WINDOW_WORDS_BACK; ++k) {
        // "едно" stands just before in the text, but it belongs to the clause before, and the
        // window does not reach across that border.
        EXPECT_TRUE(w.w_minus[static_cast<std::size_t>(k)].empty()) << k;
        EXPECT_TRUE(w.s_minus[static_cast<std::size_t>(k)].empty()) << k;
    }
    EXPECT_EQ(u8_of_cp(w.s0), ", ");
    EXPECT_EQ(u8_of_cp(w.w_plus[1]), "три");
    EXPECT_EQ(u8_of_cp(w.s_plus[1]), " ");
    // These numbers stay inside the clause: nothing before "две", one word after it, and 3 - 1 = 2
    // in all.
    EXPECT_EQ(w.before, 0);
    EXPECT_EQ(w.after, 1);
    EXPECT_EQ(w.clause_len, 2);
    EXPECT_EQ(u8_of_cp(w.clause_last_word), "три");
    EXPECT_TRUE(w.at_sentence_end == false && w.at_clause_end == false);

    // The text's first word: every record before it reads empty.
    frame.clause_no = 0;
    // The same window is set up again, so whatever the first word left in it has to be
    // overwritten. Clause 0 holds this one record, which is therefore also at the clause's end.
    frame.clause_start = 0;
    set_up_window(w, sen_small, frame, 0);
    EXPECT_EQ(w.before, 0);
    EXPECT_TRUE(w.at_clause_end);
    for (int k = 1; k <= WINDOW_RECORDS_BACK; ++k) {
        // Reading before the first record has to give an empty record as far back as
        // WINDOW_RECORDS_BACK, so a look back from the first word finds empty text.
        const sen_rec& r = sen_read(sen_small, -k);
        EXPECT_EQ(std::string_view(r.word), "") << k;
        EXPECT_EQ(std::string_view(r.sep), "") << k;
    }
}

// ---- default stress and the gate ----

TEST_F(StressPass, AnEndingTheContextDecidesIsWrittenReduced) {
    // An entry with two marks is a word that can be stressed in either place.
    bulk_ = test::TestList{{"чета", "ч`ет`а"}};
    install(LIST_B_S3_BULK, bulk_);
    const struct {
        const char* word;
        const char* stress;
        // 0 is a settled or unknown word, 1 a word whose stressed ending waits for the context,
        // and 2 one that is also in the free-stress list. The waiting ending is written with
        // capitals: "сто`я" becomes "стоЙ`Ъ" and "чет`а" becomes "чет`Ъ".
        int ambiguous;
    } cases[] = {
        {"стоя", "стоЙ`Ъ", 1},  {"чета", "чет`Ъ", 2}, {"стоят", "стоЙ`ЪТ", 1},
        {"четат", "чет`ЪТ", 1}, {"къща", "к`ъща", 0}, {"непозната", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out;
        // Starts at -1, a value that no row expects, so a call that fails to set it is noticed.
        int ambiguous = -1;
        default_stress_of(cp(c.word), out, ambiguous);
        EXPECT_EQ(u8_of_cp(out), c.stress);
        EXPECT_EQ(ambiguous, c.ambiguous);
    }
}

TEST_F(StressPass, OnlyWordsPastTheGateReachTheContextTables) {
    // A key of this table opens with the number of words and joins them with "_".
    concat_ = test::TestList{{"2ще_носи", "н`оси"}};
    install(LIST_B_STR_CONCAT, concat_);
    // The table has the pair and the default stress knows "носи", but the word is not ambiguous,
    // so it is left without any mark.
    EXPECT_EQ(stressed("Ще носи."), "Ще носи.") << "not a free-stress word";
    bulk_ = test::TestList{{"носи", "н`ос`и"}};
    install(LIST_B_S3_BULK, bulk_);
    EXPECT_EQ(stressed("Ще носи."), "Ще н`оси.");
    skip_ = test::TestList{{"носи", "1"}};
    // The skip list wins over the free-stress list: the word is in both and stays as it is.
    install(LIST_B_S3_SKIP, skip_);
    EXPECT_EQ(stressed("Ще носи."), "Ще носи.") << "a word the lists leave alone";
}

TEST_F(StressPass, AComparativeOfAFreeStressWordTakesItsOwnStress) {
    // Without a list entry the compound is left alone, though the default stress knows "коса".
    // With one, the part after the hyphen takes the entry's first mark: "к`ос`а" gives "по-к`оса".
    EXPECT_EQ(stressed("по-коса и най-коса"), "по-коса и най-коса");
    for (const int list : {LIST_B_S3_BULK, LIST_B_S3_MANUAL}) {
        SCOPED_TRACE(list);
        test::TestList l{{"коса", "к`ос`а"}};
        install(list, l);
        EXPECT_EQ(stressed("по-коса и най-коса"), "по-к`оса и най-к`оса");
        test::TestList none;
        // Puts an empty list back, so the second round depends on its own slot alone and the local
        // list is no longer installed.
        install(list, none);
    }
}

// ---- what a pass keeps per word ----

// A default stress that shows a box for "коса", as the real one does for a broken table entry.
int boxing_nonlemma(std::string_view form, std::string& out) {
    // The box comes first and the word still gets its usual stress, so the pass goes on as normal.
    if (form == cp("коса")) oops_box(nullptr, u"DDD");
    return fake_nonlemma(form, out);
}

TEST_F(StressPass, AWordWhoseStressShowsABoxShowsItAtEachOfItsTokens) {
    gl_default_stress_services = {boxing_nonlemma, fake_reduction};
    // Drops boxes from the set-up, so that the count below belongs to this pass.
    platform::memory_backend().reset();
    stressed("коса, коса и пак коса. Стоя.");
    const auto& boxes = platform::memory_backend().boxes();
    // "коса" stands three times and "Стоя" shows no box, hence three. Keeping a word's result for
    // its later tokens must not swallow the box that came with it.
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes) test::expect_error_box(box, u"DDD", nullptr);
}

TEST_F(StressPass, ALaterPassWorksTheWordsOutAgainWithItsOwnServicesAndLists) {
    concat_ = test::TestList{{"2ще_коса", "к`оса"}};
    install(LIST_B_STR_CONCAT, concat_);
    // Its ending waits for the context: past the gate, the table decides both tokens.
    EXPECT_EQ(stressed("Ще коса. Ще коса."), "Ще к`оса. Ще к`оса.");
    // The table is still installed, but without a default stress the word does not get past the
    // gate. A result kept from the pass before would still write the mark here.
    gl_default_stress_services = {no_nonlemma, fake_reduction};
    EXPECT_EQ(stressed("Ще коса. Ще коса."), "Ще коса. Ще коса.") << "no default stress now";
    bulk_ = test::TestList{{"коса", "к`ос`а"}};
    install(LIST_B_S3_BULK, bulk_);
    // The free-stress entry is enough to open the gate, even with a service that knows no word.
    EXPECT_EQ(stressed("Ще коса. Ще коса."), "Ще к`оса. Ще к`оса.") << "a free-stress word now";
}

// ---- counted names ----

TEST_F(StressPass, NamesAreCountedOnlyInTheMiddleOfASentence) {
    const auto count_of = [&](const char* text, const char* name) {
        put(other, text);
        tokenise(other);
        const auto counts = count_names(sen_small, sen_count(sen_small));
        // The lookup needs the names in cmp_simple order. The counts run parallel to that list, so
        // the distance of the hit from its start is the index into them.
        const char* const* at = find_sorted<cmp_simple>(cp(name), gl_stress_counted_names);
        EXPECT_NE(at, nullptr);
        return counts[static_cast<std::size_t>(at - gl_stress_counted_names.data())];
    };
    EXPECT_EQ(count_of("Видях Аги, Аги  Аги и аги.", "Аги"), 2)
        << "after a blank and after a comma and a blank; not after two blanks nor in small letters";
    // Both capitalised tokens stand in mid-sentence after one blank, yet neither is counted. The
    // next text counts the same name twice, so what decides is the rest of the text and not the
    // name.
    EXPECT_EQ(count_of("Тя попи Попи сълзите с кърпичка и Попи с кърпичка.", "Попи"), 0);
    EXPECT_EQ(count_of("Тя видя Попи вчера, Попи дойде.", "Попи"), 2);
}

// ---- progress ----

TEST_F(StressPass, ALongTextShowsTheProgressOfTheSecondPass) {
    // The two sizes sit on either side of the limit: 1,000 records show nothing and 1,001 show the
    // progress.
    for (const int records : {1'000, 1'001}) {
        SCOPED_TRACE(records);
        // Clears the caption, so that an empty one afterwards means this pass wrote nothing.
        label.set_caption(u"");
        std::string text = "а";
        // Starts at 1 because the first word is already there. The text has no closing full stop,
        // which would add a record of its own.
        for (int i = 1; i < records; ++i) text += ". а";
        stressed(text, "debug_stress2");
        const std::string shown = test::u8(label.caption());
        if (records > 1'000)
            EXPECT_TRUE(shown.starts_with("Пас 2: ударения: ")) << shown;
        else
            EXPECT_EQ(shown, "");
    }
}

// ---- the write-out ----

TEST_F(StressPass, TheWrittenTokenKeepsTheWordsCase) {
    // The slot holds the stressed form in small letters, and its mark is carried over to the
    // letters of the word. With an empty slot the word's own mark is tidied: after a vowel it
    // moves before it, as in "кни`га", and a word of one letter loses it. A slot may also be
    // longer than the word, and then "В" becomes "В`ъв".
    const struct {
        const char* word;
        const char* slot;
        const char* written;
    } cases[] = {
        {"Яка", "`яка", "`Яка"},
        {"Води", "вод`и", "Вод`и"},
        {"ВОДИ", "вод`и", "ВОД`И"},
        {"води", "", "води"},
        {"и`", "", "и"},
        {"И`", "", "И"},
        {"о`", "", "о"},
        {"кни`га", "", "кн`ига"},
        {"кн`ига", "", "кн`ига"},
        {"В", "в`ъв", "В`ъв"},
        {"ноСи", "н`оси", "н`оСи"},  // a capital inside the word stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(u8_of_cp(written_token(cp(c.word), cp(c.slot))), c.written);
    }
}

TEST_F(StressPass, TheStressedTextKeepsTheRestOfTheTextAndASecondRunChangesNothing) {
    bulk_ = test::TestList{{"носи", "н`ос`и"}};
    install(LIST_B_S3_BULK, bulk_);
    concat_ = test::TestList{{"2ще_носи", "н`оси"}};
    install(LIST_B_STR_CONCAT, concat_);
    std::string long_word;  // 300 letters and a mark
    // The middle step adds the mark and a vowel, and the others one consonant each, so the word
    // must pass through whole with its mark unmoved.
    for (int i = 0; i < 300; ++i) long_word += i == 150 ? "`а" : "ж";
    const std::string text = "Ще носи " + long_word + "!\r\r„ЩЕ НОСИ“ — кни`га...\r";
    const std::string once = stressed(text);
    // The pair is also found in capitals and keeps them. "кни`га" is put right without being in
    // any list here.
    EXPECT_EQ(once, "Ще н`оси " + long_word + "!\r\r„ЩЕ Н`ОСИ“ — кн`ига...\r");
    // The second input already has its marks, and they must be neither doubled nor moved.
    EXPECT_EQ(stressed(once), once);
}

// ---- the first rule groups ----

TEST_F(StressPass, ANounAfterADeterminerAndACliticTakesTheAgreeingStress) {
    bulk_ = test::TestList{{"бели", "б`ел`и"}, {"пари", "п`ар`и"}};
    install(LIST_B_S3_BULK, bulk_);
    // "пари" is in both lists just as "бели" is, so the row that leaves it unstressed shows a
    // choice of the rule and not a missing entry.
    plural_ = test::TestList{{"бели", "б`ели"}, {"пари", "п`ари"}};
    install(LIST_B_STR_ADJ_NOUN_PL, plural_);
    // The clitic between the determiner and the noun has to be a dative: "ми" lets the stress
    // through and "се" does not. A capital makes a short determiner such as "Тези" read as a name,
    // except when it opens the sentence, while "Някакви" is long enough to pass.
    const struct {
        const char* name;
        const char* text;
        const char* stressed;
    } cases[] = {
        {"ending its clause", "Стигат ми тези ми бели.", "Стигат ми тези ми б`ели."},
        {"a determiner opening the clause", "Тези ми бели стигат.", "Тези ми б`ели стигат."},
        {"a capitalised determiner inside the clause reads as a name", "Стигат ми Тези ми бели.",
         "Стигат ми Тези ми бели."},
        {"a capitalised determiner of seven letters or more", "Стигат ми Някакви ми бели.",
         "Стигат ми Някакви ми б`ели."},
        {"a capitalised determiner after a comma", "Стига, Тези ми бели.", "Стига, Тези ми бели."},
        {"a clitic that is no dative", "Стигат ми тези се бели.", "Стигат ми тези се бели."},
        {"a word the plural family leaves out", "Стигат ми тези ми пари.",
         "Стигат ми тези ми пари."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stressed(c.text), c.stressed);
    }
    // The two- and three-word table giving another form keeps the family from writing.
    concat_no_ = test::TestList{{"3тези_ми_бели", "бел`и"}};
    install(LIST_B_STR_CONCAT_NO, concat_no_);
    EXPECT_EQ(stressed("Стигат ми тези ми бели."), "Стигат ми тези ми бели.");
}

TEST_F(StressPass, TheWordBeforeSignalsAPrepositionOrAConjunctionButNotLi) {
    prepositions_ = test::TestList{{"без", "без"}};
    // Prepositions are looked up in this slot. "значи" is not in the list planted here and signals
    // all the same.
    install(LIST_B_BULGARIAN_192_VERB, prepositions_);
    const struct {
        const char* text;
        bool signal;
    } cases[] = {
        {"без вода", true},      {"значи вода", true}, {"ли вода", false},
        {"студена вода", false}, {"вода", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window w = window(c.text, "вода");
        // The rule group is called directly on the window, so its flag can be read without writing
        // any text.
        first_rule_groups(w, frame_);
        EXPECT_EQ(w.w1_signal, c.signal);
    }
}

TEST_F(StressPass, ASpacedDashBeforeTheWordIsSeen) {
    // The dash needs a blank after it and a word somewhere before it. A comma, a full stop or line
    // ends may come between that word and the dash, but the longer run "?!." hides it.
    const struct {
        const char* text;
        bool dash;
    } cases[] = {
        {"каза — вода", true},   {"каза, — вода", true}, {"каза.\r\r— вода", true},
        {"каза.\r— вода", true}, {"каза —вода", false},  {"каза?!. — вода", false},
        {"— вода", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window w = window(c.text, "вода");
        first_rule_groups(w, frame_);
        EXPECT_EQ(w.dash_before, c.dash);
    }
}

TEST_F(StressPass, ADialogueLineOpensWithAnImperativeOnlyWithAggressivePlacement) {
    bulk_ = test::TestList{{"носи", "н`ос`и"}, {"свърши", "св`ърш`и"}, {"обади", "`обад`и"}};
    install(LIST_B_S3_BULK, bulk_);
    imperative_ = test::TestList{{"носи", "нос`и"}, {"свърши", "свърш`и"}, {"обади", "обад`и"}};
    install(LIST_B_STR_VERB_IMPERATIVE, imperative_);
    // Makes "веднага" a known word. "Петров" is in no list, and after "Обади се" that is enough to
    // leave the verb unstressed.
    main_ = test::TestList{{"веднага", ""}};
    install(LIST_B_BULGARIAN, main_);
    // The dash must follow a line end, with at most a tab between them. A following "ли" blocks
    // the imperative, and so does "се" after "Носи" but not after "Обади". "Свърши" has the same
    // entries as the others and is still left alone.
    const struct {
        const char* text;
        const char* stressed;
    } cases[] = {
        {"Рече:\r— Носи вода!", "Рече:\r— Нос`и вода!"},
        {"Рече:\r\t— Носи вода!", "Рече:\r\t— Нос`и вода!"},
        {"Рече: — Носи вода!", "Рече: — Носи вода!"},  // no line end before the dash
        {"Рече:\r— Носи ли вода?", "Рече:\r— Носи ли вода?"},
        {"Рече:\r— Свърши вода!", "Рече:\r— Свърши вода!"},
        {"Рече:\r— Носи се слух.", "Рече:\r— Носи се слух."},
        {"Рече:\r— Обади се веднага!", "Рече:\r— Обад`и се веднага!"},
        {"Рече:\r— Обади се Петров.", "Рече:\r— Обади се Петров."},  // a word of no list
    };
    for (const int aggressive : {0, 1}) {
        gl_AUTO_STRESS_AGGRESSIVE = static_cast<std::int8_t>(aggressive);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(aggressive) + " " + c.text);
            // Without the aggressive setting, each text must come back exactly as it went in.
            EXPECT_EQ(stressed(c.text), aggressive != 0 ? c.stressed : c.text);
        }
    }
    // The setting is global, so it goes back to 0 for the tests that follow.
    gl_AUTO_STRESS_AGGRESSIVE = 0;
}

TEST_F(StressPass, ASpeakersVerbAfterADashTakesTheStressOfItsAorist) {
    // The entries only mark the verbs as free-stress words; no table here gives the form that is
    // expected, so it comes from the rule.
    bulk_ = test::TestList{{"учуди", "`уч`уд`и"}, {"разкрещя", "разкр`ещ`я"}};
    install(LIST_B_S3_BULK, bulk_);
    // The dash is what decides: the same verb without one stays unmarked in the last row. A
    // stressed final "я" is written as a capital, as in "разкрещ`Я".
    const struct {
        const char* text;
        const char* stressed;
    } cases[] = {
        {"Тя мълча.\r— Учуди се той.", "Тя мълча.\r— Уч`уди се той."},
        {"— Наистина? — учуди се той.", "— Наистина? — уч`уди се той."},
        {"— Стига! — разкрещя се той.", "— Стига! — разкрещ`Я се той."},
        {"Той се учуди.", "Той се учуди."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stressed(c.text), c.stressed);
    }
}

TEST_F(StressPass, ProstiBeforeMiIsTheImperative) {
    bulk_ = test::TestList{{"прости", "пр`ост`и"}};
    install(LIST_B_S3_BULK, bulk_);
    EXPECT_EQ(stressed("Прости ми!"), "Прост`и ми!");
    // An apostrophe inside "ми" does not hide the word from the rule, whereas a comma before it,
    // as in the next text, does.
    EXPECT_EQ(stressed("Прости м'и!"), "Прост`и м'и!");
    EXPECT_EQ(stressed("Прости, ми каза."), "Прости, ми каза.");
}

// ---- the count context and the agreement lists ----

TEST_F(StressPass, ANumeralBeforeTheWordMakesACountContext) {
    // Words such as "му", "ми" and "такива" may stand between the numeral and the noun, and so may
    // "и". A comma ends the context. "десетките" makes a count but not a strict one, and "хиляди"
    // makes none.
    const struct {
        const char* text;
        bool count;
        bool strict;
    } cases[] = {
        {"три вълка", true, true},          {"десетките вълка", true, false},
        {"двата му вълка", true, true},     {"пет такива вълка", true, true},
        {"няколкото ми вълка", true, true}, {"пет такива и такива вълка", true, true},
        {"три и пет вълка", true, true},    {"хиляди вълка", false, false},
        {"три, вълка", false, false},       {"ми вълка", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stress_window w = window(c.text, "вълка");
        count_and_agreement(w, frame_);
        EXPECT_EQ(w.count_context, c.count);
        EXPECT_EQ(w.count_context_strict, c.strict);
    }
}

TEST_F(StressPass, ACapitalisedWordJustBeforeBlocksTheAgreementListsInsideTheClause) {
    // The lists' words with the stress of their agreeing reading, and the flag of W-1 that
    // triggers each list.
    feminine_ = test::TestList{{"вина", "в`ина"}};
    install(LIST_B_STR_ADJ_NOUN_FEM, feminine_);
    masculine_ = test::TestList{{"века", "век`а"}};
    install(LIST_B_STR_ADJ_NOUN_MALE, masculine_);
    neuter_ = test::TestList{{"ведро", "ведр`о"}};
    install(LIST_B_STR_ADJ_NOUN_SREDEN, neuter_);
    plural_ = test::TestList{{"бели", "б`ели"}};
    install(LIST_B_STR_ADJ_NOUN_PL, plural_);
    const struct {
        const char* word;
        // A pointer to member lets each row name the flag that opens its list, so one loop serves
        // all four.
        bool adjective_flags::*flag;
        const char* form;
    } lists[] = {
        {"бели", &adjective_flags::pl, "б`ели"},
        {"вина", &adjective_flags::f, "в`ина"},
        {"ведро", &adjective_flags::n, "ведр`о"},
        {"века", &adjective_flags::m, "век`а"},
    };
    // A capitalised word before the noun is taken for a name and blocks the lists, both in
    // mid-clause and after a comma. At the very start of the text the capital tells nothing, so
    // the list writes.
    const struct {
        const char* before;
        bool writes;
    } places[] = {
        {"видях Иван ", false},  {"Иван ", true},
        {"видях, Иван ", false}, {"видях Иванушка ", true},  // seven letters: no name
        {"видях иван ", true},
    };
    for (const auto& l : lists) {
        for (const auto& p : places) {
            SCOPED_TRACE(std::string(p.before) + l.word);
            stress_window w = window(std::string(p.before) + l.word, l.word);
            // Sets the trigger by hand, since no adjective stands before the word in these texts.
            w.a[1].*l.flag = true;
            count_and_agreement(w, frame_);
            // A blocked list leaves the slot empty, so no form is expected there.
            EXPECT_EQ(u8_of_cp(w.stress_slot), p.writes ? l.form : "");
        }
    }
}

TEST_F(StressPass, AnotherFormInTheWordTableSkipsAListAndTheNextListIsTried) {
    // "пола": the skirt, or the counted form of "пол"; "половин" opens both lists.
    bulk_ = test::TestList{{"пола", "п`ол`а"}};
    install(LIST_B_S3_BULK, bulk_);
    feminine_ = test::TestList{{"пола", "пол`а"}};
    install(LIST_B_STR_ADJ_NOUN_FEM, feminine_);
    masculine_ = test::TestList{{"пола", "п`ола"}};
    install(LIST_B_STR_ADJ_NOUN_MALE, masculine_);
    // With no entry the feminine list is tried first and gives "пол`а". The entry "п`ола"
    // contradicts it, so that list is skipped and the masculine one, which agrees, writes "п`ола".
    // An entry that opens with "#" or "@" does not count as another form, and the feminine list
    // writes as before.
    const struct {
        const char* entry;
        const char* stressed;
    } cases[] = {
        {nullptr, "Купих половин пол`а."},  {"п`ола", "Купих половин п`ола."},
        {"пол`а", "Купих половин пол`а."},  {"#п`ола", "Купих половин пол`а."},
        {"@п`ола", "Купих половин пол`а."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry == nullptr ? "no entry" : c.entry);
        // Built anew for each row, so that only the entry of this row is in the table.
        concat_no_ =
            c.entry == nullptr ? test::TestList{} : test::TestList{{"2половин_пола", c.entry}};
        install(LIST_B_STR_CONCAT_NO, concat_no_);
        EXPECT_EQ(stressed("Купих половин пола."), c.stressed);
    }
}

TEST_F(StressPass, APluralAfterNyakolkoIsDecidedUnlessItIsOftenAnotherNoun) {
    bulk_ = test::TestList{{"мисли", "м`исл`и"}, {"опити", "`оп`ити"}};
    install(LIST_B_S3_BULK, bulk_);
    plural_ = test::TestList{{"мисли", "м`исли"}, {"опити", "`опити"}};
    install(LIST_B_STR_ADJ_NOUN_PL, plural_);
    EXPECT_EQ(stressed("Имаше няколко мисли."), "Имаше няколко м`исли.");
    // "опити" has the same kind of entries as "мисли" but stays unmarked after "няколко". The next
    // text shows that it is stressed after "такива", so the exception belongs to "няколко" and not
    // to the plural list.
    EXPECT_EQ(stressed("Направи няколко опити."), "Направи няколко опити.");
    EXPECT_EQ(stressed("Направи такива опити."), "Направи такива `опити.");
}

}  // namespace
