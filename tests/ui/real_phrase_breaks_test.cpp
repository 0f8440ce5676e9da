// SPDX-License-Identifier: GPL-2.0-or-later
// The joining rules of the speech phrase breaks that ask the morphology of the start folder the
// build assembles about a word: relative pronouns that agree with a participle, a participle that
// agrees with the noun before it (and the match log of such agreements), gerunds.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "foundation/text/tokens.h"
#include "speech/phrase_breaks.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/token_filler.h"
#include "tests/ui/real_start_fixture.h"

namespace {

struct join_case {
    const char* why;
    const char* text;
    const char* review;  // as ___ФРАЗИ.txt shows it: ",-" a joined comma
};

class RealPhraseBreaks : public test::RealStartTest {
protected:
    // The text (UTF-8) as the export's ___ФРАЗИ.txt shows it after both passes, with the match
    // log of the agreements in `log` when given.
    std::string joined(std::string_view utf8, std::string* log = nullptr) {
        sen_rewind(sen_right);
        test::put_text(sen_right, test::cp(utf8));
        std::vector<std::uint8_t> marks = mark_breaks(sen_right, phrase_break_options{});
        const test::TempFolder dir("real_phrase_breaks");
        const std::string path = (dir.path() / "log.txt").string();
        std::FILE* f = std::fopen(path.c_str(), "wb+");
        join_clauses(sen_right, marks, f);
        if (log != nullptr) {
            std::rewind(f);
            std::string bytes;
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                bytes.append(buffer, n);
            *log = test::u8_of_cp(bytes);
        }
        std::fclose(f);
        return test::u8_of_cp(marked_text(sen_right, marks, "\r\n"));
    }
    void expect_reviews(std::span<const join_case> cases) {
        for (const join_case& c : cases) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(joined(c.text), c.review);
        }
    }
};

TEST_F(RealPhraseBreaks, ARelativeClauseJoinsUnlessItsPronounAgreesWithTheParticipleBefore) {
    const join_case cases[] = {
        // "видял" and "който" agree: the clause may belong to the subject, so the comma stays.
        {"agreeing participle", "Той мълча, видял мъжа, който плачеше.",
         "Той мълча, видял мъжа, който плачеше."},
        {"participle of another gender", "Тя мълча, видяла мъжа, който плачеше.",
         "Тя мълча, видяла мъжа,- който плачеше."},
        // The same through a preposition before the pronoun.
        {"agreeing, after a preposition", "Той мълча, видял мъжа, на който помогна.",
         "Той мълча, видял мъжа, на който помогна."},
        {"another gender, after a preposition", "Тя мълча, видяла мъжа, на който помогна.",
         "Тя мълча, видяла мъжа,- на който помогна."},
        // A short relative clause before a last "за да" clause joins on both sides.
        {"embedded clause", "Дойде, видял жената, която пееше, за да я чуе.",
         "Дойде, видял жената,- която пееше,- за да я чуе."},
        {"embedded clause, agreeing", "Дойде, видяла жената, която пееше, за да я чуе.",
         "Дойде, видяла жената, която пееше, за да я чуе."},
    };
    expect_reviews(cases);
}

TEST_F(RealPhraseBreaks, AParticipleThatAgreesWithTheNounBeforeItJoinsUnlessExcluded) {
    const struct {
        const char* why;
        const char* text;
        const char* review;
        const char* log;  // the match log: empty when no agreement was found
    } cases[] = {
        {"agreement", "Видях къщата, боядисана в бяло.", "Видях къщата,- боядисана в бяло.",
         "(1) боядисана\tВидях къщата, боядисана в бяло.\r\n"},
        {"no agreement", "Видях къщата, боядисан в бяло.", "Видях къщата, боядисан в бяло.", ""},
        // "от" is a preposition, though the source lists it among the adverbs only.
        {"agreement, \"от\" after the participle", "Видях писмото, написано от Иван.",
         "Видях писмото,- написано от Иван.", "(1) написано\tВидях писмото, написано от Иван.\r\n"},
        {"adverb after the passive participle", "Видях къщата, боядисана наскоро.",
         "Видях къщата,- боядисана наскоро.",
         "(1) боядисана\tВидях къщата, боядисана наскоро.\r\n"},
        {"passive participle without its complement", "Видях къщата, боядисана синя.",
         "Видях къщата, боядисана синя.",
         "(1) боядисана\t!!! (BAD AN - липсва предлог/наречие+предлог след) Видях къщата, "
         "боядисана синя.\r\n"},
        {"active participle", "Видях хората, дошли рано.", "Видях хората,- дошли рано.",
         "(1) дошли\tВидях хората, дошли рано.\r\n"},
        {"finite verb after the participle", "Видях мъжа, дошъл седна.", "Видях мъжа, дошъл седна.",
         "(1) дошъл\t!!! (BAD VERB) Видях мъжа, дошъл седна.\r\n"},
        {"auxiliary after the participle", "Видях къщата, боядисана беше отдавна.",
         "Видях къщата, боядисана беше отдавна.",
         "(1) боядисана\t!!! (BAD AN - липсва предлог/наречие+предлог след) !!! (BAD VERB) "
         "Видях къщата, боядисана беше отдавна.\r\n"},
        {"listed participle", "Видях хората, чули вика.", "Видях хората, чули вика.",
         "(1) чули\t== (skip) Видях хората, чули вика.\r\n"},
        {"after \"сър\"", "Видях сър, облечен в бяло.", "Видях сър, облечен в бяло.",
         "(1) облечен\t== (skip) Видях сър, облечен в бяло.\r\n"},
        // Three clauses: the first word of A must not be a participle of the same class.
        {"after a finite verb", "Дойде, видях къщата, боядисана в бяло.",
         "Дойде, видях къщата,- боядисана в бяло.",
         "(1) боядисана\tДойде, видях къщата, боядисана в бяло.\r\n"},
        {"after a participle of the same class", "Дойде, видяла къщата, боядисана в бяло.",
         "Дойде, видяла къщата, боядисана в бяло.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string log;
        EXPECT_EQ(joined(c.text, &log), c.review);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(RealPhraseBreaks, AGerundJoinsItsClauseToTheOneBeforeOrAfter) {
    const join_case cases[] = {
        {"gerund in the last clause", "Той стоеше, гледайки морето.",
         "Той стоеше,- гледайки морето."},
        {"finite verb in the last clause", "Той стоеше, гледаше морето.",
         "Той стоеше, гледаше морето."},
        {"gerund in the opening clause", "Гледайки морето, той се усмихна.",
         "Гледайки морето,- той се усмихна."},
        {"finite verb in the opening clause", "Гледаше морето, той се усмихна.",
         "Гледаше морето, той се усмихна."},
    };
    expect_reviews(cases);
}

}  // namespace
