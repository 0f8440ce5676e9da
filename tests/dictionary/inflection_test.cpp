// SPDX-License-Identifier: GPL-2.0-or-later
// The stubs of inflected and prefixed headwords, and the filer's settling of inflected forms: two
// rule sets that differ on the same words.
#include "dictionary/inflection_filer.h"
#include "dictionary/inflection_stubs.h"
#include "tests/dictionary/dictionary_fixture.h"

namespace {

// The tests start from these lists: english tells which words exist, en_bg supplies transcriptions
// and fixed_stems names bases directly. A test that calls english or en_bg again replaces the
// whole list, so words loaded here are gone from then on.
class Inflections : public test::DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        english({{"box", "851"},   {"study", "300"},  {"stop", "400"}, {"write", "200"},
                 {"walk", "500"},  {"wait", "600"},   {"cat", "700"},  {"run", "100"},
                 {"go", "50"},     {"like", "90"},    {"die", "800"},  {"watch", "900"},
                 {"kind", "300"},  {"cycle", "3000"}, {"fit", "2000"}, {"a", "5"},
                 {"do", "10"},     {"knife", "4000"}, {"try", "120"},  {"dark", "1000"},
                 {"bath", "3500"}, {"hero", "3600"},  {"fly", "1500"}, {"bus", "1600"},
                 {"dog", "700"},   {"thing", "90"}});
        en_bg({{"box", "[baks] n кутия"},
               {"walk", "[wak] v ходя"},
               {"wait", "[weit] v чакам"},
               {"study", "['stќdi] v уча"},
               {"stop", "[stap] v спирам"},
               {"run", "v бягам"},
               {"watch", "[wat§] n часовник"},
               {"kind", "[kaind] adj мил"},
               {"fit", "[fit] adj годен"},
               {"bath", "[ba:Ћ] n баня"},
               {"hero", "[hiэrou] n герой"},
               {"write", "[rait] v пиша"},
               {"thing", "[Ћiђ] n нещо"}});
        fixed_stems({{"went", "go"}, {"knives", "knife"}, {"mice", std::nullopt}});
    }
};

// An empty base is a result to keep, too: flies, tries, goes, liked and dying give nothing
// although fly, try, go, like and die are in the list. studies does reach study, running loses its
// doubled n, and writing gets its e back.
TEST_F(Inflections, TheStubRulesFindTheBaseOnlyFromTheirOwnLengths) {
    const struct {
        const char* word;
        const char* base;
    } cases[] = {
        {"boxes", "box"},    {"glass", ""},        {"studies", "study"}, {"studied", "study"},
        {"stopped", "stop"}, {"writing", "write"}, {"flies", ""},        {"walked", "walk"},
        {"cats", "cat"},     {"bus", ""},          {"watches", "watch"}, {"running", "run"},
        {"went", "go"},      {"goes", ""},         {"liked", ""},        {"dying", ""},
        {"waited", "wait"},  {"knives", "knife"},  {"walking", "walk"},  {"tries", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(test::u8_of_cp(suffix_stub_base(test::cp(c.word))), c.base);
    }
}

// For this short word the rule cuts the s alone and looks for flie. fly is listed in both halves
// of the test and is not taken.
TEST_F(Inflections, FliesHasAStubOnlyWhenFlieIsAKey) {
    EXPECT_EQ(suffix_stub_base("flies"), "");
    english({{"flie", std::nullopt}, {"fly", "1500"}});
    EXPECT_EQ(suffix_stub_base("flies"), "flie");
}

// An ending that adds a syllable brings a stress mark if the base has none: [baks] gives
// ['baksiz], but [wak] gives [wakt]. ['stќdi] keeps the mark it has. The signs of the code page
// come out as Unicode, so § becomes ʃ. run has no transcription and cat no entry, so their stubs
// start at the relation.
TEST_F(Inflections, TheStubCarriesTheFormsTranscriptionBuiltFromTheBases) {
    const struct {
        const char* word;
        // What the lookup box shows already is not repeated: (M) there drops (M) from the stub,
        // and [baksiz] drops the transcription. [B] is not taken for a transcription, so that stub
        // stays whole.
        const char* box;
        const char* stub;
    } cases[] = {
        {"boxes", "", " ['baksiz] pl. of box (M)"},
        {"walked", "", " [wakt] pt/pp of walk (M)"},
        {"waited", "", " ['weitid] pt/pp of wait (M)"},
        {"studied", "", " ['stʌdid] pt/pp of study (M)"},
        {"stopping", "", " ['stapiŋ] prp of stop (M)"},
        {"watches", "", " ['watʃiz] pl. of watch (M)"},
        {"baths", "", " [ba:θs] pl. of bath (M)"},
        {"heroes", "", " [hiәrouz] pl. of hero (M)"},
        {"boxes", "boxes  (M)", " ['baksiz] pl. of box"},
        {"boxes", "boxes [baksiz]", " pl. of box (M)"},
        {"boxes", "boxes [B]", " ['baksiz] pl. of box (M)"},
        {"running", "", " prp of run (M)"},
        {"cats", "", " pl. of cat (M)"},
        {"went", "", " вж. go (M)"},
        {"glass", "", ""},
        {"goes", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word + std::string(" / ") + c.box);
        EXPECT_EQ(test::u8(suffix_stub(test::cp(c.word), test::u16(c.box))), c.stub);
    }
}

TEST_F(Inflections, TheSuffixButtonReadsTheLookupBox) {
    // Starts with old text to show that the call replaces it, also when the word has no stub and
    // the result is empty.
    std::u16string out = u"stale";
    GetSuffixStem(out, u"boxes", u"boxes (M)");
    EXPECT_EQ(test::u8(out), " ['baksiz] pl. of box");
    GetSuffixStem(out, u"glass", u"boxes (M)");
    EXPECT_EQ(out, u"");
    GetSuffixStem(out, u"boxes", u"");
    EXPECT_EQ(test::u8(out), " ['baksiz] pl. of box (M)");
}

TEST_F(Inflections, APrefixStubNeedsAListedRestOfTwoLettersOrMore) {
    en_bg({{"kind", "[kaind] adj мил"},
           {"fit", "[fit] adj годен"},
           {"do", "[du:] v правя"},
           {"write", "[rait] v пиша"},
           {"cycle", "['saikэl] n цикъл"}});
    // una leaves a, which is listed in english but has one letter, so it gets no stub; redo leaves
    // do, which is just long enough. unxyz fails because xyz is not listed. For retro the stub
    // shows ? where the other prefixes show their sound.
    const struct {
        const char* word;
        const char* stub;
    } cases[] = {
        {"unkind", " [ʌn kaind] вж. kind (M)"},
        // "un" leaves "icycle", which is no word: the next fitting prefix is tried.
        {"unicycle", " [ju:ni'saikәl] вж. cycle (M)"},
        {"retrofit", " [? fit] вж. fit (M)"},
        {"redo", " [,ri: du:] вж. do (M)"},
        {"rewrite", " [,ri: rait] вж. write (M)"},
        {"una", ""},
        {"unxyz", ""},
        {"kind", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::u16string out = u"stale";
        GetPrefixStem(out, test::u16(c.word));
        EXPECT_EQ(test::u8(out), c.stub);
    }
}

// cat is in english but has no entry in en_bg, so the brackets are left out instead of being
// printed empty.
TEST_F(Inflections, APrefixedWordWithoutATranscriptionGetsTheBareReference) {
    EXPECT_EQ(test::u8(prefix_stub("recat")), " вж. cat (M)");
}

// A hissing last sound takes iz, whether written as one sign (§) or as the letters ch or SH. kat
// ends in a voiceless sound and takes s; dag, a final vowel and an empty transcription take z. The
// stubs above agree: [baks] becomes ['baksiz] and hero gets a z.
TEST_F(Inflections, ThePluralEndingFollowsTheLastSound) {
    const struct {
        const char* transcription;
        const char* ending;
    } cases[] = {
        {"ba:Ћ", "s"},  {"wat§", "iz"},  {"bЄ", "iz"}, {"tach", "iz"}, {"wiSH", "iz"},
        {"baks", "iz"}, {"hiэrou", "z"}, {"kat", "s"}, {"dag", "z"},   {"", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transcription);
        EXPECT_EQ(plural_ending(test::cp(c.transcription)), c.ending);
    }
}

// ---- the filer ----

struct filed_case {
    const char* form;
    filer_outcome outcome;
    const char* base;
    const char* line;
};

void expect_verdicts(std::initializer_list<filed_case> cases, int button = FILER_AUTO) {
    for (const filed_case& c : cases) {
        SCOPED_TRACE(c.form);
        const filer_verdict v = classify_inflection(test::u16(c.form), button);
        EXPECT_EQ(v.outcome, c.outcome) << test::u8(v.message);
        EXPECT_EQ(test::u8_of_cp(v.base), c.base);
        EXPECT_EQ(test::u8_of_cp(v.line), c.line);
    }
}

// For a form in s the part of speech in english2 picks the label: cat is a noun and gives pl., run
// a verb and gives 3rd, watch is both and gets both, set off by #. Forms in ed and ing do without
// it: walk, like and write are not in english2 here. goes, liked and dying, which have no stub,
// are settled by the filer.
TEST_F(Inflections, TheFilerSettlesTheSameWordsByItsOwnRules) {
    english2({{"stop", "(1) n # a halt (2) v # come to a halt"},
              {"cat", "(1) n # feline mammal"},
              {"run", "(1) v # move fast"},
              {"go", "(1) v # move"},
              {"box", "(1) n # container"},
              {"knife", "(1) n # edge tool"},
              {"watch", "(1) n # clock (2) v # look"}});
    expect_verdicts({
        {"stopped", filer_outcome::relation, "stop", "stopped pt/pp of stop [BULK]"},
        {"walked", filer_outcome::relation, "walk", "walked pt/pp of walk [BULK]"},
        {"liked", filer_outcome::relation, "like", "liked pt/pp of like [BULK]"},
        {"studied", filer_outcome::relation, "study", "studied pt/pp of study [BULK]"},
        {"dying", filer_outcome::relation, "die", "dying prp of die [BULK]"},
        {"running", filer_outcome::relation, "run", "running prp of run [BULK]"},
        {"writing", filer_outcome::relation, "write", "writing prp of write [BULK]"},
        {"goes", filer_outcome::relation, "go", "goes 3rd of go [BULK]"},
        {"cats", filer_outcome::relation, "cat", "cats pl. of cat [BULK]"},
        {"boxes", filer_outcome::relation, "box", "boxes pl. of box [BULK]"},
        {"runs", filer_outcome::relation, "run", "runs 3rd of run [BULK]"},
        {"watches", filer_outcome::relation, "watch",
         "watches # pl. of watch # 3rd of watch [BULK]"},
        {"knives", filer_outcome::relation, "knife", "knives pl. of knife [BULK]"},
    });
}

// The button sets the label and the part of speech is passed over: run is a verb and still gets
// pl., and cat is not in english2 at all. FILER_S_BOTH writes its two labels in the layout used
// for a word that is both noun and verb.
TEST_F(Inflections, TheSButtonsLabelEveryFormAlike) {
    english2({{"run", "(1) v # move fast"}});
    expect_verdicts({{"runs", filer_outcome::relation, "run", "runs pl. of run [BULK]"}},
                    FILER_S_PL);
    expect_verdicts({{"cats", filer_outcome::relation, "cat", "cats 3rd of cat [BULK]"}},
                    FILER_S_3RD);
    expect_verdicts(
        {{"cats", filer_outcome::relation, "cat", "cats # pl. of cat # 3rd of cat [BULK]"}},
        FILER_S_BOTH);
}

// The case in a message names the rule that was tried: -2 undoes a doubled letter (hugged, hug),
// -y puts back a y (lazied, lazy) and -e an e (making, make). The messages of glass and is end in
// a line break and the others do not, and the comparison covers that.
TEST_F(Inflections, TheFilerRejectsWhatItCannotSettle) {
    const struct {
        const char* form;
        filer_outcome outcome;
        const char* message;
    } cases[] = {
        {"glass", filer_outcome::rejected,
         "glass ends in s, but it's not a valid inflection. Removing glass.\r\n"},
        {"is", filer_outcome::not_ending,
         "is not ending in \"s -ed or -ing\" or too short to be an inflection. Removing is.\r\n"},
        {"flies", filer_outcome::rejected,
         "flies - fly NOT in the Dictionary. Removing flies (case: -y => -ies)."},
        {"jumped", filer_outcome::rejected,
         "jumped - jump NOT in the Dictionary. Removing jumped (case: - => -ed)."},
        {"hugged", filer_outcome::rejected,
         "hugged - hug NOT in the Dictionary. Removing hugged (case: -2 => -ed)."},
        {"lazied", filer_outcome::rejected,
         "lazied - lazy NOT in the Dictionary. Removing lazied (case: -y => -ied)."},
        {"making", filer_outcome::rejected,
         "making - make NOT in the Dictionary. Removing making (case: -e => -ing)."},
        {"zebras", filer_outcome::rejected,
         "zebras - zebra NOT in the Dictionary. Removing zebras."},
    };
    // With fl as the sole word, the bases named in the messages are unknown. flies still asks for
    // fly: the bare rest fl is not accepted though it is listed.
    english({{"fl", "1"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const filer_verdict v = classify_inflection(test::u16(c.form), FILER_AUTO);
        EXPECT_EQ(v.outcome, c.outcome);
        EXPECT_EQ(test::u8(v.message), c.message);
    }
}

// The base's transcription gets nis at its end, and a stress mark at its start unless it has one
// already, as in [da:'k]. Without a transcription the brackets stay, empty. The notes repeat the
// base's own entry.
TEST_F(Inflections, NessAndLyEntriesTakeTheBasesTranscription) {
    const struct {
        const char* dark;
        const char* line;
    } cases[] = {
        {"[da:k] adj тъмен", "darkness ['da:knis] n see dark [B]; \r\n"},
        {"[da:'k] adj тъмен", "darkness [da:'knis] n see dark [B]; \r\n"},
        {"adj тъмен", "darkness [] n see dark [B]; \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dark);
        en_bg({{"dark", c.dark}});
        const filer_verdict v = classify_inflection(u"darkness", FILER_AUTO);
        EXPECT_EQ(v.outcome, filer_outcome::ness);
        EXPECT_EQ(test::u8_of_cp(v.line), c.line);
        EXPECT_EQ(test::u8_of_cp(v.notes), std::string("dark ") + c.dark + "\r\n");
    }
}

// The order decides where two candidates are listed: simply takes simple before simpl, and
// basically takes basical before basic. A transcription that ends in l gets i, the others here get
// li: ['simpэl] gives ['simpэli], [kwik] gives ['kwikli]. The bases are found in en_bg, as simple,
// quick and happy are not in english.
TEST_F(Inflections, LyFormsTryTheirCandidatesInOrder) {
    en_bg({{"simple", "['simpэl] adj прост"},
           {"simpl", "[simp] x"},
           {"basical", "[beisikэl] adj основен"},
           {"basic", "['beisik] adj основен"},
           {"quick", "[kwik] adj бърз"},
           {"happy", "['hєpi] adj щастлив"},
           {"dark", "[da:k] adj тъмен"}});
    expect_verdicts({
        {"simply", filer_outcome::ly, "simple", "simply ['simpэli] adv see simple [B]; \r\n"},
        {"basically", filer_outcome::ly, "basical",
         "basically ['beisikэli] adv see basical [B]; \r\n"},
        {"quickly", filer_outcome::ly, "quick", "quickly ['kwikli] adv see quick [B]; \r\n"},
        {"happily", filer_outcome::ly, "happy", "happily ['hєpili] adv see happy [B]; \r\n"},
        {"happiness", filer_outcome::ness, "happy", "happiness ['hєpinis] n see happy [B]; \r\n"},
        {"slowly", filer_outcome::not_found, "slow", "slowly slow not found\r\n"},
        {"lightness", filer_outcome::not_found, "light", "lightness light not found\r\n"},
    });
    en_bg({{"basic", "['beisik] adj основен"}});
    expect_verdicts({{"basically", filer_outcome::ly, "basic",
                      "basically ['beisikli] adv see basic [B]; \r\n"}});
    // A form in ily whose base in y is missing is rejected, while slowly above is not_found.
    const filer_verdict v = classify_inflection(u"busily", FILER_AUTO);
    EXPECT_EQ(v.outcome, filer_outcome::rejected);
    EXPECT_EQ(test::u8(v.message),
              "busily - busy NOT in the Dictionary. Removing busily (case: -y => -ily).");
}

// Three ways to have no label: bath is neither noun nor verb, hero is listed without a definition,
// and dog is not in english2. The line then keeps the transcription, if en_bg has one, and ends in
// (M) in place of [BULK].
TEST_F(Inflections, AnSFormWhoseRelationIsUnclearIsLeftToTheMaintainer) {
    english2({{"bath", "(1) adj # odd"}, {"hero", std::nullopt}});
    expect_verdicts({
        {"baths", filer_outcome::manual, "bath", "baths [ba:Ћs] pl. of bath (M)\r\n"},
        {"heroes", filer_outcome::manual, "hero", "heroes [hiэrouz] pl. of hero (M)\r\n"},
        {"dogs", filer_outcome::manual, "dog", "dogs pl. of dog (M)\r\n"},
    });
    const filer_verdict neither = classify_inflection(u"baths", FILER_ONE);
    EXPECT_EQ(neither.reason, manual_reason::neither);
    EXPECT_EQ(test::u8(neither.message),
              "baths bath  MANUAL FIX, definition found, but NEITHER V NOR N, (1) adj # odd\r\n");
    const filer_verdict no_definition = classify_inflection(u"heroes", FILER_ONE);
    EXPECT_EQ(no_definition.reason, manual_reason::no_definition);
    EXPECT_TRUE(no_definition.base_in_dictionary);
    // A base the part-of-speech list lacks is never filed without a label.
    const filer_verdict missing = classify_inflection(u"dogs", FILER_AUTO);
    // dog is in the english list, yet base_in_dictionary is false: the flag follows english2,
    // where hero counts as present even without a value.
    EXPECT_EQ(missing.reason, manual_reason::not_in_english2);
    EXPECT_FALSE(missing.base_in_dictionary);
    // The s buttons need no part of speech.
    expect_verdicts({{"dogs", filer_outcome::relation, "dog", "dogs pl. of dog [BULK]"}},
                    FILER_S_PL);
}

// The v after (W1) is not counted, as v:0 in the notes shows. If it were, cats would get both
// labels like watches.
TEST_F(Inflections, AVerbLabelAtTheEndOfAWLabelDoesNotCount) {
    english2({{"cat", "(1) n # feline (W1) v "}});
    const filer_verdict v = classify_inflection(u"cats", FILER_AUTO);
    EXPECT_EQ(test::u8_of_cp(v.line), "cats pl. of cat [BULK]");
    EXPECT_EQ(test::u8_of_cp(v.notes), "v:0, n:1, cat (1) n # feline (W1) v \r\n");
}

TEST_F(Inflections, AFixedStemWithoutAValueIsReportedAndTheRulesGoOn) {
    english({{"mouse", "1"}, {"mic", "2"}});
    english2({{"mic", "(1) n # microphone"}});
    // mics is a fixed stem with no base, so the notes open with the report and the rules then cut
    // the s and find mic.
    fixed_stems({{"mics", std::nullopt}});
    const filer_verdict v = classify_inflection(u"mics", FILER_AUTO);
    EXPECT_EQ(test::u8_of_cp(v.line), "mics pl. of mic [BULK]");
    EXPECT_EQ(test::u8_of_cp(v.notes).rfind("BUG, STEM MISSING\r\n", 0), 0u);
}

}  // namespace
