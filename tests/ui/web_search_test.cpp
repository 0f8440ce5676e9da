// SPDX-License-Identifier: GPL-2.0-or-later
// The text window's web searches: the searched text of a selection, its encoding into the
// addresses, the refusal of anything but a web address, the translation address, and the
// buttons themselves against the in-memory platform layer: which pane they read, the boxes, the
// address opened, the page buttons greyed while there are no pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/common_settings.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "ui/state.h"
#include "ui/web_search.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

using test::mem;
using test::u8;

// Expected from two sides: the search buttons give it when neither the remembered pane nor the
// shown text pane has a selection, the translation button when fewer than three characters are
// selected.
constexpr std::u16string_view SELECT_TEXT = u"Първо изберете текст!";
// Shown from 128 characters on; a selection of exactly 127 is still searched.
constexpr std::u16string_view TOO_LONG = u"Selected text too long (>127)!";
// The default address up to the text. Its length is subtracted from TRANSLATE_ADDRESS_MAX in the
// cutting test below, so it must match character for character what translation_address puts in
// front.
constexpr std::u16string_view TRANSLATE =
    u"https://translate.google.com/?hl=en&tab=TT&sl=en&tl=bg&text=";
// settle writes the same number into the maintainer code and into OPT_REGKEY. For the ordinary
// mode it writes 0 into both, so two equal values alone do not make a maintainer: the number must
// not be 0.
constexpr std::int32_t MAINTAINER = 4711;

// ---- the texts and addresses ----

TEST(SearchText, StressMarksGoOnlyFromBulgarianTextAndBlanksAreTidied) {
    // Each pair is a selection and the text searched for it. Both ` and ' count as stress marks,
    // but they stay in "don't" and "rock`n`roll". Underscores are treated as blanks, a run of
    // blanks shrinks to one, and blanks at the ends go, which is why "___" leaves nothing.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"к`ъща", u"къща"},     {u"до'ма", u"дома"},
        {u"Гр`ъм", u"Гръм"},  // "Г" alone marks the text
        {u"don't", u"don't"},    {u"rock`n`roll", u"rock`n`roll"},
        {u"щъ`рк", u"щъ`рк"},  // no vowel of the list: the mark stays
        {u"a__b   c", u"a b c"}, {u"  _x_ ", u"x"},
        {u"___", u""},
    };
    for (const auto& [selected, searched] : cases)
        EXPECT_EQ(search_text(selected), searched) << u8(selected);
}

TEST(PercentEncoded, KeepsOnlyUnreservedAsciiAndEncodesUtf8) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"да не", u"%D0%B4%D0%B0%20%D0%BD%D0%B5"},
        {u"Az09-._~", u"Az09-._~"},
        {u"a&b=c#d?e/f+g%h\"", u"a%26b%3Dc%23d%3Fe%2Ff%2Bg%25h%22"},
        {u"file:///etc/passwd", u"file%3A%2F%2F%2Fetc%2Fpasswd"},
        {u"\r\n\t", u"%0D%0A%09"},
        {u"\U0001F600", u"%F0%9F%98%80"},
        {std::u16string(1, char16_t{0xD83D}) + u"x", u"%EF%BF%BDx"},  // a lone surrogate
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(percent_encoded(text), encoded) << u8(text);
}

TEST(SearchAddress, EachButtonItsSiteWithTheTextEncoded) {
    // The web searches wrap the text in encoded quotes, %22, to look for the phrase; the
    // dictionary and the encyclopedia take it bare. In "+site%3A" the plus is a literal blank of
    // the query and not part of the selected text. An id that is no search button gives an empty
    // address.
    const std::pair<int, std::u16string> cases[] = {
        {ID_SEARCH, u"https://www.google.com/search?&hl=en&q=%22%D0%B4%D0%B0%20%D0%BD%D0%B5%22"},
        {ID_SEARCH_BG,
         u"https://www.google.com/search?&hl=en&q=%22%D0%B4%D0%B0%20%D0%BD%D0%B5%22&lr=lang_bg"},
        {ID_SEARCH_NEWSPAPER,
         u"https://www.google.com/search?&hl=en&safe=off&q=%22%D0%B4%D0%B0%20"
         u"%D0%BD%D0%B5%22+site%3Anytimes.com"},
        {ID_SEARCH_BROADCASTER,
         u"https://www.google.com/search?&hl=en&safe=off&q=%22%D0%B4%D0%B0%20"
         u"%D0%BD%D0%B5%22+site%3Abbc.co.uk"},
        {ID_DICTIONARY_SEARCH, u"https://www.onelook.com/?w=%D0%B4%D0%B0%20%D0%BD%D0%B5"},
        {ID_ENCYCLOPEDIA_BG, u"https://bg.wikipedia.org/wiki/%D0%B4%D0%B0%20%D0%BD%D0%B5"},
        {ID_TRANSLATE, u""},  // not a search button
    };
    for (const auto& [id, address] : cases) EXPECT_EQ(search_address(id, u"да не"), address) << id;
}

TEST(SearchAddress, ALongAddressIsCutBetweenCharacters) {
    // 127 signs of three UTF-8 bytes each: nine characters apiece, more than fits.
    const std::u16string address = search_address(ID_SEARCH, std::u16string(127, u'€'));
    // Ends with the opening quote, so what follows it in the address is the encoded signs alone
    // and its length can be checked in steps of nine.
    const std::u16string head = u"https://www.google.com/search?&hl=en&q=%22";
    ASSERT_TRUE(address.starts_with(head));
    // This bound and the next one together mean that as many whole signs were kept as fit: with
    // nine or more characters to spare another "€" would have gone in.
    EXPECT_LE(address.size(), SEARCH_ADDRESS_MAX);
    EXPECT_GT(address.size(), SEARCH_ADDRESS_MAX - 9);
    // One "€" is %E2%82%AC, nine characters, and 127 of them would need 1143. Any remainder here
    // would mean that the cut fell within a sign.
    EXPECT_EQ((address.size() - head.size()) % 9, 0U) << "cut inside a sign's code";
    // The address ends with a sign and not with %22: the closing quote falls to the cut as well.
    EXPECT_TRUE(address.ends_with(u"%E2%82%AC"));
}

TEST(LinkAddress, ThePlaceholderTakesTheEncodedText) {
    EXPECT_EQ(link_address(u"https://x.org/w/XXXXX", u"дума"),
              u"https://x.org/w/%D0%B4%D1%83%D0%BC%D0%B0");
    // Each placeholder in the template is filled, not just the first.
    EXPECT_EQ(link_address(u"https://x.org/?a=XXXXX&b=XXXXX", u"a b"),
              u"https://x.org/?a=a%20b&b=a%20b");
    EXPECT_EQ(link_address(u"https://x.org/start", u"дума"), u"https://x.org/start")
        << "a template without the placeholder opens as it stands";
    // The colon of the selection becomes %3A, so selected text cannot bring a scheme of its own
    // even when the template is nothing but the placeholder.
    EXPECT_EQ(link_address(u"XXXXX", u"file:///etc/passwd"), u"file%3A%2F%2F%2Fetc%2Fpasswd");
}

TEST(IsWebAddress, OnlyHttpAndHttpsWithSomethingAfterThem) {
    const std::pair<std::u16string, bool> cases[] = {
        {u"https://x.org", true},
        {u"HTTP://x.org", true},
        {u"http://", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"file%3A%2F%2F%2Fetc%2Fpasswd", false},
        {u" https://x.org", false},
        {u"httpsx://x.org", false},
        {u"", false},
    };
    for (const auto& [address, web] : cases) EXPECT_EQ(is_web_address(address), web) << u8(address);
}

TEST(TranslationAddress, LineBreaksCommasQuotesAndUnderscores) {
    // The third field is printed on failure, because the loop checks the rows on one line of code
    // and the row could not be told otherwise.
    struct Case {
        std::u16string_view selected;
        std::u16string_view sent;
        const char* why;
    };
    // A single \r is taken for a wrapped line and becomes %20, while in a run of two or more each
    // \r becomes %0A. So "b\rc\r\rd" gives b%20c%0A%0Ad. Blanks at the ends are kept here, unlike
    // in search_text. The ampersand and the equals sign of the last row are encoded and stay
    // within the text parameter.
    const Case cases[] = {
        {u"a,b\rc\r\rd", u"a%2Cb%20c%0A%0Ad", "a line break is a blank, a paragraph break stays"},
        {u"x\r\r\ry", u"x%0A%0A%0Ay", "every break of a run stays"},
        {u"\rx\r", u"%20x%20", "lone breaks at the ends"},
        {u"say \"a_b\"", u"say%20%27a%20b%27", "quotes become apostrophes, underscores blanks"},
        {u"и&q=1", u"%D0%B8%26q%3D1", "nothing can add a parameter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translation_address(c.selected),
                  std::u16string(TRANSLATE) + std::u16string(c.sent))
            << c.why;
}

TEST(TranslationAddress, ALongAddressIsCutBeforeACodeThatWouldNotFit) {
    // The characters left for the encoded text once the fixed beginning is in place.
    const std::size_t room = TRANSLATE_ADDRESS_MAX - TRANSLATE.size();
    // One character short of the limit in plain letters, then a letter of six.
    const std::u16string selected = std::u16string(room - 1, u'a') + u"я";
    // After room - 1 letters one place is free, but "я" needs the six of %D1%8F. It is dropped
    // whole, which leaves the address one short of the limit.
    EXPECT_EQ(translation_address(selected).size(), TRANSLATE_ADDRESS_MAX - 1);
    // Here the six characters of "я" fill the room exactly: room - 6 letters plus 6. The "a" after
    // it finds no place and is cut.
    const std::u16string exact = std::u16string(room - 6, u'a') + u"яa";
    EXPECT_TRUE(translation_address(exact).ends_with(u"a%D1%8F"));
}

// ---- the buttons ----

class WebSearch : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        settle(false, false);
    }
    // The order matters: the options come first, copy_option_globals then takes them over,
    // init_messages makes the texts, and the window is built last from all of these. A test that
    // changes the edition or the mode calls reset_ui_state and then this again.
    void settle(bool english, bool maintainer) {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = maintainer ? MAINTAINER : 0;
        OP[OPT_REGKEY].value = maintainer ? MAINTAINER : 0;
        test::set_option("ENGLISH_VERSION", english ? 1 : 0);
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        create_text_window();
        // Setting the text of the text pane raises this command. The empty handler keeps select()
        // from starting anything beyond the button under test.
        text_window_commands().add(ID_TEXT_PANE, [] {});
        // Comes last so that opened() and boxes() start empty, whatever building the window has
        // recorded.
        mem().reset();
    }
    // The pane holds the text with start..end selected and is the remembered pane.
    static void select(platform::Pane* pane, std::u16string_view text, std::int32_t start,
                       std::int32_t end) {
        // The text goes in before the selection, whose positions refer to it. They count UTF-16
        // units and the end is exclusive.
        pane->set_text(text);
        pane->set_selection(start, end);
        hReFocus = pane;
    }
    // Sends the command to the text window by its id instead of pressing the control.
    static void click(int id) { hBig->command(id); }
    static const std::vector<std::u16string>& opened() { return mem().opened(); }
};

TEST_F(WebSearch, ASearchButtonOpensItsAddressForTheSelection) {
    // Positions 3 to 8 of "Те да не дойдат" are "да не": the end, 8, is the blank after it.
    select(hBigReRight, u"Те да не дойдат", 3, 8);
    click(ID_SEARCH);
    ASSERT_EQ(opened().size(), 1U);
    EXPECT_EQ(opened()[0],
              u"https://www.google.com/search?&hl=en&q=%22%D0%B4%D0%B0%20%D0%BD%D0%B5%22");
    // The click leaves the focus in the remembered pane, and the selection lives on, so the second
    // button below finds the same text.
    EXPECT_EQ(platform::focused_window(), hBigReRight);
    click(ID_SEARCH_BG);
    ASSERT_EQ(opened().size(), 2U);
    // The ending is enough here; SearchAddress above checks the whole address of this button.
    EXPECT_TRUE(opened()[1].ends_with(u"%22&lr=lang_bg"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WebSearch, ASelectionOf127IsSearchedAnd128GiveTheBox) {
    const std::u16string text(200, u'x');
    // 137 - 10 = 127 characters, the longest selection that is searched; 138 below makes 128.
    select(hBigReBot, text, 10, 137);
    click(ID_ENCYCLOPEDIA);
    ASSERT_EQ(opened().size(), 1U);
    EXPECT_EQ(opened()[0], u"https://en.wikipedia.org/wiki/" + std::u16string(127, u'x'));

    select(hBigReBot, text, 10, 138);
    click(ID_ENCYCLOPEDIA);
    // Still the one address of the first click: too long a selection is refused and not shortened.
    EXPECT_EQ(opened().size(), 1U);
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(boxes()[0], TOO_LONG, nullptr);
}

TEST_F(WebSearch, NothingSelectedInTheRememberedPaneSearchesTheShownTextPane) {
    // The second select() makes the bottom pane the remembered one, with the empty selection 2..2.
    // "къща" stays selected in the text pane as the possible substitute.
    select(hBigReRight, u"къща и двор", 0, 4);
    select(hBigReBot, u"бележка", 2, 2);
    click(ID_WIKI_DICTIONARY);
    EXPECT_TRUE(opened().empty()) << "a hidden text window lends no selection";
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(boxes()[0], SELECT_TEXT, nullptr);

    // The substitute is used only while the text window is visible. The same click that gave the
    // box above now searches "къща".
    hBig->set_visible(true);
    click(ID_WIKI_DICTIONARY);
    ASSERT_EQ(opened().size(), 1U);
    EXPECT_EQ(opened()[0], u"https://en.wiktionary.org/wiki/%D0%BA%D1%8A%D1%89%D0%B0");

    // With both panes lacking a selection the box comes even though the window is visible.
    hBigReRight->set_selection(0, 0);
    click(ID_WIKI_DICTIONARY);
    EXPECT_EQ(opened().size(), 1U);
    ASSERT_EQ(boxes().size(), 2U);
    test::expect_error_box(boxes()[1], SELECT_TEXT, nullptr);
}

TEST_F(WebSearch, NoRememberedPaneIsSilentOutsideMaintainerMode) {
    hReFocus = nullptr;
    click(ID_SEARCH);
    click(ID_TRANSLATE);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(opened().empty());

    reset_ui_state();
    // Building the text window makes the text pane the remembered one, so hReFocus has to be
    // emptied again after this call.
    settle(false, true);
    hReFocus = nullptr;
    click(ID_SEARCH);
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(boxes()[0], u"NULL hReFocus - wrong!", nullptr);
    EXPECT_TRUE(opened().empty());
}

TEST_F(WebSearch, AProgrammableButtonFillsItsTemplate) {
    OP[OPT_LINK1].str = "https://x.org/w/XXXXX";
    select(hBigReRight, u"една дума", 5, 9);
    click(ID_LINK1);
    ASSERT_EQ(opened().size(), 1U);
    EXPECT_EQ(opened()[0], u"https://x.org/w/%D0%B4%D1%83%D0%BC%D0%B0");

    // "дума" is still selected, so the box can only come from the empty template and not from a
    // missing selection.
    OP[OPT_LINK5].str = "";
    click(ID_LINK5);
    EXPECT_EQ(opened().size(), 1U);
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(
        boxes()[0], u"No link associated with this button, please put some link in settings.txt",
        nullptr);
}

TEST_F(WebSearch, ATemplateThatMakesAnythingButAWebAddressIsRefused) {
    // The first template yields the encoded selection without a scheme; the other two yield
    // schemes that is_web_address does not accept.
    const std::pair<int, std::string_view> cases[] = {
        {ID_LINK2, "XXXXX"},
        {ID_LINK3, "file:///tmp/XXXXX"},
        {ID_LINK4, "mailto:XXXXX"},
    };
    for (const auto& [id, link_template] : cases) {
        SCOPED_TRACE(id);
        mem().reset();
        // The three options get the same template in each round, so the round tests that template
        // whichever button is pressed.
        OP[OPT_LINK2].str = OP[OPT_LINK3].str = OP[OPT_LINK4].str = link_template;
        select(hBigReRight, u"file:///etc/passwd", 0, 18);
        click(id);
        EXPECT_TRUE(opened().empty());
        ASSERT_EQ(boxes().size(), 1U);
        // The expected address is computed with link_address, as the button does it. Widening the
        // template character by character is enough because it is plain ASCII.
        EXPECT_NE(
            boxes()[0].text.find(link_address(
                std::u16string(link_template.begin(), link_template.end()), u"file:///etc/passwd")),
            std::u16string::npos)
            << "the box names the address: " << u8(boxes()[0].text);
        EXPECT_EQ(boxes()[0].caption, u"Oops!");
    }
}

TEST_F(WebSearch, TheTranslationButtonTakesThreeCharactersOfTheRememberedPaneOnly) {
    hBig->set_visible(true);
    // "a," is two characters, one fewer than the translation button asks for.
    select(hBigReRight, u"a,b\rc\r\rd", 0, 2);
    click(ID_TRANSLATE);
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(boxes()[0], SELECT_TEXT, nullptr);

    // The text has eight characters, so an end of 9 lies one past it; the address expected below
    // still holds the whole text and nothing more.
    hBigReRight->set_selection(0, 9);
    // The bottom pane becomes the remembered one, empty, while the text pane is visible and has a
    // selection. A search button would use that selection; this button answers with the second
    // box.
    select(hBigReBot, u"", 0, 0);
    click(ID_TRANSLATE);
    EXPECT_TRUE(opened().empty()) << "no fall-back to the text pane";
    EXPECT_EQ(boxes().size(), 2U);

    hReFocus = hBigReRight;
    click(ID_TRANSLATE);
    ASSERT_EQ(opened().size(), 1U);
    EXPECT_EQ(opened()[0], std::u16string(TRANSLATE) + u"a%2Cb%20c%0A%0Ad");
    EXPECT_EQ(boxes().size(), 2U);
}

TEST_F(WebSearch, LookingForANewVersionSearchesTheEditionsName) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        reset_ui_state();
        settle(english, false);
        // The item is enabled although no pane has a selection: this search needs none.
        EXPECT_TRUE(platform::find_menu_item(hBig->menu(), ID_NEW_VERSION)->enabled);
        click(ID_NEW_VERSION);
        ASSERT_EQ(opened().size(), 1U);
        EXPECT_EQ(opened()[0], update_search_address());
    }
    // Relies on the order of the loop: the English edition comes last and is still in force here.
    // Its name is searched as a phrase, hence the %22 at both ends.
    EXPECT_EQ(update_search_address(), u"https://duckduckgo.com/?q=%22Slovo%20English%22");
}

// Without a browser or a launcher that takes the address, each way of opening one says so in a box
// that names it, instead of failing unseen.
TEST_F(WebSearch, AnAddressNoBrowserOpensIsNamedInABox) {
    // One row for each way an address gets opened. The newer version is the one that ignores the
    // selection.
    const struct {
        const char* name;
        int id;
    } cases[] = {
        {"search button", ID_SEARCH},
        {"programmable button", ID_LINK1},
        {"translation button", ID_TRANSLATE},
        {"newer version", ID_NEW_VERSION},
    };
    OP[OPT_LINK1].str = "https://x.org/w/XXXXX";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem().reset();
        // Set after the reset in each round, so that nothing the reset does can undo it. The
        // attempt is still recorded in opened(), which is how the test knows the address that the
        // box must name.
        mem().open_result = false;
        // Five characters, enough for the translation button, which refuses fewer than three.
        select(hBigReRight, u"котка", 0, 5);
        click(c.id);
        ASSERT_EQ(opened().size(), 1U) << "one try";
        ASSERT_EQ(boxes().size(), 1U);
        test::expect_error_box(boxes()[0], u"Failed to open " + opened()[0], nullptr);
    }
}

// ---- the sites of "settings_common.txt" ----

class WebSites : public WebSearch {
protected:
    // "cat" selected in the text pane.
    static void select_cat() { select(hBigReRight, u"a cat", 2, 5); }

    // Each test gets a folder of its own from which the settings are read, so no real settings
    // file takes part.
    test::TempFolder start_{"web_sites"};
};

TEST_F(WebSites, EachButtonOpensTheHostOrSiteOfItsSettingAndTodaysWithout) {
    // The second text is expected with an empty settings text, the third with the one written in
    // the loop. WEB_SEARCH_HOST replaces the host of six buttons here: the plain, Bulgarian, news,
    // images, newspaper and broadcaster searches.
    const struct {
        int id;
        std::u16string_view by_default;
        std::u16string_view by_setting;
    } cases[] = {
        {ID_DICTIONARY_SEARCH, u"https://www.onelook.com/?w=cat",
         u"https://words.example.org/?w=cat"},
        {ID_WIKI_DICTIONARY, u"https://en.wiktionary.org/wiki/cat",
         u"http://wiki.example.org/wiki/cat"},
        {ID_ENCYCLOPEDIA, u"https://en.wikipedia.org/wiki/cat", u"https://en.example.org/wiki/cat"},
        {ID_ENCYCLOPEDIA_BG, u"https://bg.wikipedia.org/wiki/cat",
         u"https://bg.example.org/wiki/cat"},
        {ID_SEARCH, u"https://www.google.com/search?&hl=en&q=%22cat%22",
         u"https://search.example.org/search?&hl=en&q=%22cat%22"},
        {ID_SEARCH_BG, u"https://www.google.com/search?&hl=en&q=%22cat%22&lr=lang_bg",
         u"https://search.example.org/search?&hl=en&q=%22cat%22&lr=lang_bg"},
        {ID_SEARCH_NEWS, u"https://www.google.com/news?&hl=en&lr=&safe=on&sa=N&tab=wn&q=%22cat%22",
         u"https://search.example.org/news?&hl=en&lr=&safe=on&sa=N&tab=wn&q=%22cat%22"},
        {ID_SEARCH_IMAGES, u"https://www.google.com/images?hl=en&safe=on&q=%22cat%22",
         u"https://search.example.org/images?hl=en&safe=on&q=%22cat%22"},
        {ID_SEARCH_NEWSPAPER,
         u"https://www.google.com/search?&hl=en&safe=off&q=%22cat%22+site%3Anytimes.com",
         u"https://search.example.org/search?&hl=en&safe=off&q=%22cat%22+site%3Apaper.example.com"},
        // The domain cannot add a parameter.
        {ID_SEARCH_BROADCASTER,
         u"https://www.google.com/search?&hl=en&safe=off&q=%22cat%22+site%3Abbc.co.uk",
         u"https://search.example.org/search?&hl=en&safe=off&q=%22cat%22+site%3Aradio.example%26x%"
         u"3D1"},
        {ID_TRANSLATE, u"https://translate.google.com/?hl=en&tab=TT&sl=en&tl=bg&text=cat",
         u"https://tr.example.org/?hl=en&tab=TT&sl=en&tl=bg&text=cat"},
    };
    // The default round runs first, before any host has been set.
    for (const bool set : {false, true}) {
        SCOPED_TRACE(set ? "set" : "by default");
        // Hosts are written with none, one or two slashes at the end, and the addresses expected
        // above have a single slash after each. The broadcaster's "&x=1" turns into %26x%3D1, so
        // it stays in the search text.
        test::read_common_settings(start_.path(),
                                   set ? "DICTIONARY_SEARCH_HOST https://words.example.org/\r\n"
                                         "WIKI_DICTIONARY_HOST http://wiki.example.org\r\n"
                                         "ENCYCLOPEDIA_HOST https://en.example.org\r\n"
                                         "ENCYCLOPEDIA_BG_HOST https://bg.example.org//\r\n"
                                         "WEB_SEARCH_HOST https://search.example.org\r\n"
                                         "NEWSPAPER_SITE paper.example.com\r\n"
                                         "BROADCASTER_SITE radio.example&x=1\r\n"
                                         "TRANSLATION_HOST https://tr.example.org\r\n"
                                       : "");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            mem().reset();
            select_cat();
            click(c.id);
            // Comparing the whole list also proves that one click opened exactly one address.
            EXPECT_EQ(opened(), std::vector<std::u16string>{
                                    std::u16string(set ? c.by_setting : c.by_default)});
        }
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WebSites, AHostThatMakesAnythingButAWebAddressIsRefused) {
    // ENCYCLOPEDIA_HOST is left out, so the third click below opens its default address and shows
    // that the refusals touch only the buttons whose host is wrong.
    test::read_common_settings(start_.path(),
                               "WEB_SEARCH_HOST file:///tmp\r\nTRANSLATION_HOST mailto:x\r\n");
    select_cat();
    click(ID_SEARCH_IMAGES);
    click(ID_TRANSLATE);
    click(ID_ENCYCLOPEDIA);
    EXPECT_EQ(opened(), std::vector<std::u16string>{u"https://en.wikipedia.org/wiki/cat"});
    ASSERT_EQ(boxes().size(), 2U);
    test::expect_error_box(boxes()[0],
                           u"Only http and https addresses are opened, not "
                           u"\"file:///tmp/images?hl=en&safe=on&q=%22cat%22\".",
                           nullptr);
    test::expect_error_box(boxes()[1],
                           u"Only http and https addresses are opened, not "
                           u"\"mailto:x/?hl=en&tab=TT&sl=en&tl=bg&text=cat\".",
                           nullptr);
}

// The page lists a test gives the page buttons, and the pages asked for.
std::vector<int> page_lists;
// Both lists stand outside the test because the hook's lambdas capture nothing and reach them by
// name.
std::vector<std::pair<std::u16string, int>> pages_shown;

TEST_F(WebSearch, ThePageButtonsAreGreyedWithoutPagesAndOpenTheChosenList) {
    // No page_count is set yet, and the window was built by SetUp under that condition.
    EXPECT_FALSE(hBig->child(ID_PAGE)->enabled());
    EXPECT_FALSE(hBig->child(ID_PAGE2)->enabled());

    reset_ui_state();
    page_lists = {4, 6};
    pages_shown.clear();
    // Has to be set before settle, which builds the window and with it the state of the two
    // buttons. Only lists 4 and 6 have pages.
    scanned_page_hook.page_count = [](int list) {
        return std::find(page_lists.begin(), page_lists.end(), list) != page_lists.end() ? 10 : 0;
    };
    scanned_page_hook.show_nov = [](std::u16string_view text, int list) {
        pages_shown.emplace_back(text, list);
    };
    settle(false, false);
    EXPECT_TRUE(hBig->child(ID_PAGE)->enabled());
    EXPECT_TRUE(hBig->child(ID_PAGE2)->enabled());

    // The selection covers all 15 characters. The stress mark and the extra blanks go as in
    // search_text, but the underscore stays, so the pages are asked for "какъв зор_".
    select(hBigReRight, u" ка`къв   зор_ ", 0, 15);
    gl_BIG_ACTIVE = 1;
    gl_cancel = 0;
    click(ID_PAGE);
    gl_cancel = 1;
    click(ID_PAGE);
    click(ID_PAGE2);
    gl_BIG_ACTIVE = 0;
    click(ID_PAGE2);
    // ID_PAGE asks for list 0, or for 4 while gl_cancel is set. ID_PAGE2 asks for list 2 while
    // gl_BIG_ACTIVE is 1 and for 6 when it is 0. Lists 0 and 2 are asked for although page_count
    // gives them no pages: one list with pages is enough to enable a button.
    const std::vector<std::pair<std::u16string, int>> expected = {
        {u"какъв зор_", 0}, {u"какъв зор_", 4}, {u"какъв зор_", 2}, {u"какъв зор_", 6}};
    EXPECT_EQ(pages_shown, expected);

    select(hBigReRight, std::u16string(64, u'д'), 0, 64);
    click(ID_PAGE);
    // The limit is 63 characters, not the 127 of the web searches, and going over it is silent.
    EXPECT_EQ(pages_shown.size(), 4U) << "64 characters are ignored";
    select(hBigReRight, std::u16string(64, u'д'), 0, 63);
    click(ID_PAGE);
    EXPECT_EQ(pages_shown.size(), 5U);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
