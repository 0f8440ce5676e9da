// SPDX-License-Identifier: GPL-2.0-or-later
// The start-up without windows against small start folders made for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/editions.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/builtin_data.h"
#include "foundation/store/codec.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "speller/state.h"
#include "speller/user_lists.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "session/messages.h"
#include "session/startup.h"
#include "morphology/stress_standin.h"
#include "session/speech_hooks.h"
#include "session/state.h"
#include "speech/audio.h"
#include "speech/audio_masks.h"

namespace {

namespace fs = std::filesystem;

// Small arrays and no lemma list, so that a start takes a moment; each test adds what it needs.
// No main list either: these folders have none, and its box is tested with the real one.
constexpr std::string_view SMALL =
    "LOAD_BG 0\r\nLOAD_B_BULGARIAN 0\r\nMAX_WORDS_IN_FILE 20000\r\nMAX_UNIQUE_TOKENS 20000\r\n"
    "MAX_UNIQUE_TOKENS4 50000\r\n";

// What the hooks were asked, in order, and the folder current at each call.
std::vector<std::string> calls;

// Only the last part of the current path is kept, so an entry such as "open rtf in alt" checks the
// order of the calls and the folder change at once, without the name of the temporary folder.
void record(const std::string& what) {
    calls.push_back(what + " in " + fs::current_path().filename().string());
}

// Each test gets a temporary start folder with its own "alt" data folder. Most tests start twice:
// measured_use() counts the records that the settings need and clears up, then start() runs again
// with a pool() line made from that count, so that the size of the store causes no message box of
// its own.
class StartUp : public test::StateTest<reset_session_state> {
protected:
    // The list of calls lives outside the fixture, so it has to be emptied here or a test would
    // see the calls of the one before. Creating the corpus folders also creates "alt" itself; a
    // test of a start without it has to remove it.
    void SetUp() override {
        StateTest::SetUp();
        calls.clear();
        // A start folder has its corpus folders; without them start-up says they are missing.
        fs::create_directories(data() / "__c");
        fs::create_directories(data() / "c");
        fs::current_path(start_.path());
    }

    // Writes the start folder's "settings.txt": the test's settings and the lines of SMALL whose
    // key they do not set; then starts.
    void start(std::string_view settings) {
        std::string text(settings);
        std::size_t at = 0;
        for (std::size_t end; (end = SMALL.find("\r\n", at)) != std::string_view::npos;
             at = end + 2) {
            const std::string_view line = SMALL.substr(at, end + 2 - at);
            const std::string key(line.substr(0, line.find(' ') + 1));
            // The key keeps its trailing space, so "MAX_UNIQUE_TOKENS " is not taken for the start
            // of "MAX_UNIQUE_TOKENS4 50000". The "\n" put before both sides ties the match to the
            // start of a line, the first line included. The test's settings have to end in CR LF,
            // or the first line added here would run into their last one.
            if (("\n" + text).find("\n" + key) == std::string::npos) text += line;
        }
        test::write_file(start_.path() / "settings.txt", text);
        // An earlier start in the same test leaves the data folder current, so the start folder
        // has to be made current again before each start.
        fs::current_path(start_.path());
        start_without_windows();
    }

    // The records the lists take in a start with these settings.
    std::int32_t measured_use(std::string_view settings) {
        start(settings);
        // The count is read before the reset. Resetting the memory backend as well drops the
        // message boxes of this trial start, so that the test sees only those of its real start.
        const std::int32_t use = arl_nd;
        reset_session_state();
        platform::memory_backend().reset();
        return use;
    }

    // "MAX_TOKENS_IN_ALL_DICTIONARIES n", with CR LF.
    static std::string pool(std::int64_t records) {
        // Callers pass the measured use plus one for a store that just fits, more to test the
        // upper limits, and -1 for one that cannot be allocated.
        return "MAX_TOKENS_IN_ALL_DICTIONARIES " + std::to_string(records) + "\r\n";
    }

    // Joins caption and text as "caption: text" in UTF-8, so that one comparison checks the
    // number, order and wording of the boxes and a failure prints them readably.
    static std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const platform::MessageBoxRecord& b : boxes())
            texts.push_back(test::u8(b.caption) + ": " + test::u8(b.text));
        return texts;
    }

    const fs::path& folder() const { return start_.path(); }
    // Only builds the path; the folder need not exist, as in the test that removes it.
    fs::path data() const { return start_.path() / "alt"; }

    test::TempFolder start_{"startup"};
};

TEST_F(StartUp, CopiesTextsTitlesPaceAndTablesFromTheStartFolder) {
    const std::string settings =
        "FONT_SIZE_RIGHT 200\r\nRANK_RARE 70000\r\nRESPOND_TOKEN 123\r\nAVER_LEN 33\r\n";
    const std::int32_t use = measured_use(settings);
    start(settings + pool(use + 1));

    EXPECT_TRUE(boxes().empty()) << testing::PrintToString(box_texts());
    EXPECT_EQ(gl_FIND_COMMA, 1) << "no line for FIND_COMMA: its built-in default";
    // 200 does not fit a signed 8-bit number and is read as 200 - 256 = -56. The 70000 below is
    // more than 16 bits can hold and must come through whole.
    EXPECT_EQ(gl_FONT_SIZE_RIGHT, -56);
    EXPECT_EQ(gl_RANK_RARE, 70000);
    // One settings line fills every slot: 50000 comes from the MAX_UNIQUE_TOKENS4 line of SMALL,
    // 33 from this test's AVER_LEN.
    for (std::size_t n = 0; n < G4_COUNT; ++n) {
        EXPECT_EQ(MAX4[n], 50000) << n;
        EXPECT_EQ(AVER4[n], 33) << n;
    }
    EXPECT_EQ(respond_token, 1230) << "ten times RESPOND_TOKEN";

    // The spaces at the start or end of these texts belong to them, so loading must not trim them.
    // Slot 0 keeps "-", the value that every slot has when no text is filled in.
    EXPECT_TRUE(gl_lang[34].starts_with(u" "));
    for (std::size_t slot : {150, 151, 152}) EXPECT_TRUE(gl_lang[slot].ends_with(u" ")) << slot;
    EXPECT_EQ(gl_lang[0], u"-");

    EXPECT_EQ(kiv_versionS, "1.0");
    EXPECT_EQ(KIVtitle, u" Slovo Dictionary 4.88");
    EXPECT_EQ(KIVtitleAl, u" Slovo English revision 15");
    EXPECT_EQ(KIVtitleS, u" Slovo Spell 1.0");
    EXPECT_EQ(KIVtitleM, u" Slovo Translator 0.47");
    EXPECT_EQ(KIVtitleM2, u" Slovo Context 0.47");
    EXPECT_EQ(KIVtitleCorpus, u" Slovo Corpus 1.02");
    EXPECT_EQ(KIVtitleT, u" Slovo English Test 1.02");
    EXPECT_EQ(KIVtitleCurrentBig, KIVtitleS);
    // Start-up takes one lock for each of the seven titles, in this order. The names are the full
    // titles with their leading space and version, so a changed title changes its lock too.
    const std::vector<std::u16string> locks = {KIVtitle,   KIVtitleAl,     KIVtitleS, KIVtitleM,
                                               KIVtitleM2, KIVtitleCorpus, KIVtitleT};
    EXPECT_EQ(platform::memory_backend().locks(), locks);
    EXPECT_EQ(platform::memory_backend().priority_lowered(), 1);

    EXPECT_EQ(gl_enrank_one.value, std::string_view("5000"));
    EXPECT_EQ(gl_SPELLING_MODE, 1);
    EXPECT_EQ(gl_say_word, 1);
    EXPECT_EQ(bgtypesct, 505);
    EXPECT_EQ(static_cast<int>(slab_id_bot.size()), 505);
    EXPECT_EQ(gl_bct, 112);
    EXPECT_EQ(gl_cct, 635);
    EXPECT_NE(sen_floorR, nullptr);
    EXPECT_NE(g_floor3[STARTUP_G3], nullptr);
    // This is the well-known check value of the ordinary CRC-32, the one used by zip and PNG, for
    // these nine digits. Despite the function's name it is not the Castagnoli variant, so the
    // table must not be swapped for that one.
    EXPECT_EQ(crc32c("123456789"), 0xCBF43926u);
}

TEST_F(StartUp, TheEnglishEditionLeavesEveryTextUnfilled) {
    const std::string settings = "ENGLISH_VERSION 1\r\n";
    // The argument is worked out first: the trial start runs and is reset before the real start
    // begins.
    start(settings + pool(measured_use(settings) + 1));
    EXPECT_TRUE(std::all_of(gl_lang.begin(), gl_lang.end(),
                            [](std::u16string_view t) { return t == u"-"; }));
}

TEST_F(StartUp, WithoutAltTheStartFolderIsTheDataFolder) {
    fs::remove_all(data());
    test::write_file(folder() / "b_bulgarian_custom.txt", test::cp("дума\r\nслово\r\n"));
    test::write_file(folder() / "settings.txt", "");
    const std::string settings = test::cp("INPUT_FILE /текстове/вход.txt\r\n");
    start(settings + pool(measured_use(settings) + 1));
    const std::u16string start_folder = folder().u16string() + u"/";
    // start_dir ends in "/" while dir_alt does not, though both name the same folder here. Code
    // that joins a file name to them has to allow for the difference.
    EXPECT_EQ(start_dir, start_folder);
    EXPECT_EQ(start_dirA, utf16_to_cp1251(start_folder));
    EXPECT_EQ(dir_alt, folder().u16string());
    EXPECT_EQ(fs::current_path(), folder());
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_CUSTOM].count, 2) << "loading went on with what it found";
    EXPECT_EQ(gl_dir_customdic, dir_alt);
    EXPECT_EQ(gl_dir_wav77, dir_alt);
    EXPECT_EQ(dir_fl, u"/текстове/вход.txt") << "a full path stays as it is";
    // Each start names the missing folder, and says nothing of the room, which is not at fault.
    const std::vector<std::string> named = {
        "Oops!: The data folder alt is missing from " + folder().string() +
        "/; the word lists are looked for in the start folder."};
    // Two starts ran, but only one box is expected, because measured_use() dropped the box of the
    // first.
    EXPECT_EQ(box_texts(), named);
}

TEST_F(StartUp, WithAltItIsTheDataFolderAndTheFullFormTableIsBuiltFromIt) {
    test::write_file(data() / "b_bulgarian_custom.txt", test::cp("дума\r\n"));
    fs::create_directories(data() / "wav77");
    // Ten lemmas of paradigm 1, with the numbers the program's own first pass counts for them.
    complete_paradigm_table();
    const std::string lemmas = test::cp(
        "аванпост 1\nавтогол 1\nавтопарк 1\nавтоплуг 1\nавтостоп 1\nагитпункт 1\nаероклуб 1\n"
        "акростих 1\nамперчас 1\nархитип 1\n");
    const lemma_list_trailer t = make_lemma_list_trailer(lemmas);
    // The four numbers after the lemmas are computed from the same text, so they agree with it. A
    // changed lemma list needs no change here, as long as the trailer is made from the new text.
    test::write_file(data() / "bgtypes2" / "_a2.txt",
                     lemmas + " " + std::to_string(t.record_count) + " " +
                         std::to_string(t.string_bytes) + " " + std::to_string(t.unpacked_length) +
                         " " + std::to_string(t.group_bytes));
    // Building the paradigm table and the trailer has touched the session state. The reset makes
    // the start below build everything itself, so the test does not pass on leftovers.
    reset_session_state();

    // Since the key is set here, start() leaves out the "LOAD_BG 0" of SMALL and the full-form
    // table is built.
    const std::string settings = "LOAD_BG 1\r\n";
    start(settings + pool(measured_use(settings) + 1));
    EXPECT_TRUE(boxes().empty()) << testing::PrintToString(box_texts());
    EXPECT_EQ(dir_alt, data().u16string());
    EXPECT_EQ(dir_altA, utf16_to_cp1251(data().u16string()));
    EXPECT_EQ(fs::current_path(), data()) << "the data folder is current after start-up";
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_CUSTOM].count, 1);
    // A sound folder that exists below the data folder gets its own path. "wav78" was not created,
    // so its variable falls back to the data folder itself.
    EXPECT_EQ(gl_dir_wav77, data().u16string() + u"/wav77");
    EXPECT_EQ(gl_dir_wav78, dir_alt);
    EXPECT_EQ(dir_fl, data().u16string() + u"/texts/translate.txt")
        << "the default batch input file lies in the data folder";
    // This form is not in the lemma file, which has only "автогол" with paradigm 1. Finding it
    // shows that the table was built by inflecting the lemma, and the next check that the entry
    // leads back to it. The assertion has to stop the test on null, because the pointer is
    // dereferenced next.
    ASSERT_NE(find_bgmul(test::cp("автоголът")), nullptr);
    EXPECT_EQ(std::string_view(bgmul_lemma(*find_bgmul(test::cp("автоголът")))),
              test::cp("автогол"));
    EXPECT_EQ(gl_fg_bulg_cut, 1) << "no main list: it cannot match the full-form table";
    EXPECT_NE(gl_stressed_form_source, &unstressed_form_of_slot)
        << "the word-stress layer replaces the unstressed stand-in";
}

TEST_F(StartUp, SecondStartWhileALockIsHeldEndsWithCode1BeforeLoadingAnything) {
    test::write_file(folder() / "settings.txt", std::string(SMALL));
    // Only one of the seven titles is held, and not the first, so a single held lock is enough to
    // stop the start.
    platform::memory_backend().locks_held_elsewhere = {u" Slovo Translator 0.47"};
    try {
        start_without_windows();
        FAIL() << "start-up went on";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"It's already running!");
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    EXPECT_EQ(boxes()[0].style, platform::MB_ICONERROR);
    EXPECT_EQ(boxes()[0].owner, nullptr);
    // An empty record store and an unset data folder show that the lock check comes before both
    // the folder search and the loading.
    EXPECT_TRUE(arl.empty());
    EXPECT_TRUE(dir_alt.empty());
}

TEST_F(StartUp, AStoreRoomThatCannotBeAllocatedEndsTheProgram) {
    try {
        // A store of -1 records cannot be allocated. Start-up must show exactly one box and end
        // with code 1, not go on without a store.
        start(pool(-1));
        FAIL() << "start-up went on";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"Insufficient memory")) << test::u8(boxes()[0].text);
}

TEST_F(StartUp, TooLargeAStoreRoomIsNoticedAndStartUpGoesOn) {
    fs::create_directories(data());
    test::write_file(folder() / "settings_common.txt", "MAINTAINER_CODE 7\r\n");
    // The use is measured for each mode, as the mode may change what is loaded. REGKEY 7 equals
    // the MAINTAINER_CODE just written, which turns on maintainer mode, so that file has to exist
    // before the second measurement.
    const std::int32_t normal = measured_use("");
    const std::int32_t maintainer = measured_use("REGKEY 7\r\n");
    const struct {
        const char* name;
        std::string settings;
        std::vector<std::string> boxes;
    } cases[] = {
        {"normal, at the limit", pool(normal + 20'000), {}},
        {"normal, above it",
         pool(normal + 20'001),
         {"Oops!: Option MAX_TOKENS_IN_ALL_DICTIONARIES too big: " +
          std::to_string(normal + 20'001) + ", needed: " + std::to_string(normal + 1)}},
        {"maintainer, at the limits",
         "REGKEY 7\r\nMAX_WORDS_IN_FILE 850000\r\n" + pool(maintainer + 2'000'000),
         {}},
        {"maintainer, above them",
         "REGKEY 7\r\nMAX_WORDS_IN_FILE 850001\r\n" + pool(maintainer + 2'000'001),
         {"Oops!: Option MAX_TOKENS_IN_ALL_DICTIONARIES too big: " +
              std::to_string(maintainer + 2'000'001) +
              ", needed: " + std::to_string(maintainer + 1),
          "Oops!: Option MAX_WORDS_IN_FILE too big (850001), unless you generate "
          "STRESS_CONTEXT_SINGLE; needed ~671K"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.settings);
        EXPECT_EQ(box_texts(), c.boxes);
        EXPECT_NE(g_floor4[STARTUP_G4], nullptr) << "start-up went on to the collectors";
        // Without both resets the records and boxes of one case would be counted in the next.
        reset_session_state();
        platform::memory_backend().reset();
    }
}

// Stands in for the parts behind the hooks, so that a start only notes which of them it would have
// run. It also empties the list, which allows it to be used again for each start within a test.
void install_recording_hooks() {
    calls.clear();
    load_rechnik_BAN_to_arrays = [] { record("page lists"); };
    empty_rtf_folder = [] { record("empty rtf"); };
    open_rtf = [] { record("open rtf"); };
    open_bg_rtf = [] { record("open bg rtf"); };
    delete_folder = [](std::u16string_view f) { record("delete " + utf16_to_utf8(f)); };
    open_audio_files = [] { record("audio"); };
    c_files_menus = [] { record("c menus"); };
    context_menus = [] { record("context menus"); };
    bgtypes_popup_menus = [] { record("type menus"); };
}

TEST_F(StartUp, HooksOfPartsStillToComeAreCalledInOrderAndMode) {
    fs::create_directories(data());
    const std::int32_t use = measured_use("");
    // The hooks go in after measured_use(), so the trial start records nothing and its reset
    // cannot undo them.
    install_recording_hooks();
    start(pool(use + 1));
    // A normal start skips the folder clean-up, the audio and "open rtf". The data folder is
    // already current at the first hook, so hooks may use paths relative to it.
    EXPECT_EQ(calls, (std::vector<std::string>{"page lists in alt", "c menus in alt",
                                               "context menus in alt", "type menus in alt",
                                               "open bg rtf in alt"}));
    EXPECT_TRUE(dir_PlayerExeA.empty());

    // Maintainer mode, with an audio index list: the plain list "b_english_ao0.txt". A player
    // path with a drive or a leading "/" is whole; another is below the start folder.
    test::write_file(folder() / "settings_common.txt", "MAINTAINER_CODE 7\r\n");
    test::write_file(data() / "b_english_ao0.txt", "word 1 2\r\n");
    const struct {
        const char* path;
        std::string player;
    } players[] = {
        {"/usr/bin/ffplay", "/usr/bin/ffplay"},
        {"c:\\ffplay\\ffplay.exe", "c:\\ffplay\\ffplay.exe"},
        {"ffplay/ffplay", utf16_to_cp1251(folder().u16string()) + "/ffplay/ffplay"},
    };
    for (const auto& p : players) {
        SCOPED_TRACE(p.path);
        reset_session_state();
        install_recording_hooks();
        // There is no pool() line here: the boxes are not checked in this loop, so the store need
        // not fit closely.
        start("REGKEY 7\r\nLOAD_ENGLISH_AUDIO0 1\r\nPLAYER_PATH " + std::string(p.path) + "\r\n");
        EXPECT_EQ(calls, (std::vector<std::string>{
                             "page lists in alt", "delete audio_opus in alt", "empty rtf in alt",
                             "c menus in alt", "context menus in alt", "type menus in alt",
                             "audio in alt", "open rtf in alt", "open bg rtf in alt"}));
        EXPECT_EQ(dir_PlayerExeA, p.player);
    }
}

// The windows' start puts the speech output into start-up's hook: the loaded sets open from the
// data folder, a missing set folder is named once, and later uses name it again.
TEST_F(StartUp, TheLoadedAudioSetsOpenFromTheDataFolder) {
    fs::create_directories(data() / "audio0");
    test::write_file(data() / "audio0" / "audio", "clip");
    // The index value gives the clip's place in the set's "audio" file: offset 0 and length 4, the
    // whole of "clip". The value is masked together with its key, so it has to be made for exactly
    // this word.
    test::write_file(data() / "b_english_ao0.txt",
                     "word " + masked_ao_index_value("word", 0, 4) + "\r\n");
    // This index is loaded too, but no "audio3" folder exists, which gives the test its missing
    // set.
    test::write_file(data() / "b_english_ao3.txt",
                     "7 " + masked_ao_index_value("7", 0, 1) + "\r\n");
    const std::string settings = "LOAD_ENGLISH_AUDIO0 1\r\n";
    const std::int32_t use = measured_use(settings);
    // Installed after the trial start, whose reset would otherwise undo it and whose box would be
    // lost.
    install_speech_start_hooks();
    start(settings + pool(use + 1));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Oops!: Папката ./audio3 липсва!"}));
    EXPECT_EQ(fs::current_path(), data());
    std::string clip;
    // The result is the number of bytes put into the buffer, or -1 when the set's folder is
    // missing. In the second case a further box with its own wording is added to the one from the
    // start.
    EXPECT_EQ(audio_to_buffer("word", LIST_B_ENGLISH_AO0, clip), 4);
    EXPECT_EQ(clip, "clip");
    EXPECT_EQ(audio_to_buffer("7", LIST_B_ENGLISH_AO3, clip), -1);
    EXPECT_EQ(box_texts().back(), "Oops!: Липсва папката ./audio3");
    EXPECT_EQ(box_texts().size(), 2u);
}

TEST_F(StartUp, TheRunIsCountedInTheDataFolder) {
    fs::create_directories(data());
    const std::int32_t use = measured_use("");
    start(pool(use + 1));
    EXPECT_EQ(run_counter, 0) << "no set.txt outside maintainer mode: nothing counted";
    EXPECT_EQ(fg_run_first, 0);
    reset_session_state();
    // With the same settings, the presence of this file is what turns the counting on. The start
    // also writes the file anew, so what it holds afterwards differs from what was read.
    test::write_file(data() / "set.txt", "1000003");
    start(pool(use + 1));
    EXPECT_EQ(run_counter, 1);
    EXPECT_EQ(fg_run_first, 1);
    EXPECT_EQ(test::read_file(data() / "set.txt"), "1000100");
}

// Regression: a word added to b_bulgarian_new was saved to its plain file while a normal start read
// the packed one, so two sessions later the word was gone from the file and from its backup.
TEST_F(StartUp, WordsAddedToTheNewWordsListAreThereAfterTwoRestarts) {
    fs::create_directories(data());
    // A packed copy from before: older than anything the program saves.
    const fs::path packed = data() / "_b_bulgarian_new.d";
    test::write_file(packed, pack_container(test::cp("старо\r\n")));
    // The plain and the packed copy are chosen between by file time. An hour back makes the packed
    // one older than any save of this test, without relying on how finely the file system keeps
    // time.
    fs::last_write_time(packed, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // The 100 extra records leave space for the words added below and stay well under the excess
    // that would bring a box.
    const std::string settings = pool(measured_use("") + 100);
    const auto new_words = [] {
        std::vector<std::string> words;
        for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_NEW]))
            words.push_back(test::u8_of_cp(r.key));
        return words;
    };

    start(settings);
    EXPECT_EQ(new_words(), (std::vector<std::string>{"старо"})) << "only the packed copy";
    EXPECT_EQ(add_multi_new(test::cp("кьоше")), 1);
    // Each turn restarts, checks that the earlier words came back, and then adds one more. The
    // saves hold "кьоше, старо", then "балкон, кьоше, старо", then all four words, so after the
    // loop the backup has the three words of the second save.
    for (const char* added : {"балкон", "чардак"}) {
        SCOPED_TRACE(added);
        reset_session_state();
        start(settings);
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(box_texts());
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN_NEW, test::cp("кьоше")));
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN_NEW, test::cp("старо")));
        EXPECT_EQ(add_multi_new(test::cp(added)), 1);
    }
    reset_session_state();
    start(settings);
    EXPECT_EQ(new_words(), (std::vector<std::string>{"балкон", "кьоше", "старо", "чардак"}));
    EXPECT_EQ(test::read_file(data() / "b_bulgarian_new_old.txt"),
              test::cp("балкон\r\nкьоше\r\nстаро\r\n"))
        << "the backup is the file before the last addition";

    // A packed copy made after the last save (the maintainer packed the list) is the newer one.
    test::write_file(packed, pack_container(test::cp("пакетирано\r\n")));
    // A time in the future makes the packed copy the newer one. It then replaces the list as a
    // whole: the two copies are not merged, and the four words of the plain file are not loaded.
    fs::last_write_time(packed, fs::file_time_type::clock::now() + std::chrono::hours(1));
    reset_session_state();
    start(settings);
    EXPECT_EQ(new_words(), (std::vector<std::string>{"пакетирано"}));
}

// One bad byte in a hand-edited user list used to set the whole list aside, and the next added word
// then wrote a list of that word alone: the user's other words were gone. The damaged file is
// still kept aside, but every good line is read, and the next save writes them all.
TEST_F(StartUp, ADamagedUserListKeepsItsGoodWordsThroughTheNextSave) {
    const std::string settings = pool(measured_use("") + 100);
    // 500 words of three letters from "а" to "з", which sort as their bytes do.
    std::vector<std::string> words;
    // The three letters are the digits of n in base 8, counted from 0xE0, which is "а" in code
    // page 1251. So 0 gives "ааа" and 499 = 7*64 + 6*8 + 3 gives "зжг". Counting upwards yields
    // distinct words already in byte order, which the comparison with the saved file relies on.
    for (int n = 0; words.size() < 500; ++n)
        words.push_back({static_cast<char>(0xE0 + n / 64), static_cast<char>(0xE0 + n / 8 % 8),
                         static_cast<char>(0xE0 + n % 8)});
    std::string file;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i == 250) file += test::cp("лоша") + '\0' + "\r\n";
        file += words[i] + "\r\n";
    }
    test::write_file(data() / "b_bulgarian_new.txt", file);
    // With number 1 taken, the damaged file has to be kept under number 2, and the older copy must
    // not be overwritten.
    test::write_file(data() / "b_bulgarian_new_damaged_000001.txt", "older");
    test::write_file(data() / "b_S_log2.txt", test::cp("дума ду`ма\r\n"));

    start(settings);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "Oops!: The word list b_bulgarian_new.txt is damaged (byte 0x00 on "
                               "line 251): those lines are not used, the other lines are. The file "
                               "as it was is kept as b_bulgarian_new_damaged_000002.txt."}));
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_NEW].count, 500);
    for (const std::string& w : words)
        ASSERT_TRUE(list_holds(LIST_B_BULGARIAN_NEW, w)) << test::u8_of_cp(w);
    EXPECT_EQ(b_glob[LIST_B_S_LOG2].count, 1) << "the other lists are read";
    EXPECT_EQ(test::read_file(data() / "b_bulgarian_new_damaged_000002.txt"), file);
    EXPECT_EQ(test::read_file(data() / "b_bulgarian_new_damaged_000001.txt"), "older");

    const std::string added = test::cp("яяя");
    EXPECT_EQ(add_multi_new(added), 1);
    std::string expected;
    // "я" is 0xFF in code page 1251, the highest byte, so the added word sorts last. The saved
    // file is the 500 good words and this one, without the bad line, which is why the next start
    // shows no box.
    for (const std::string& w : words) expected += w + "\r\n";
    expected += added + "\r\n";
    EXPECT_EQ(test::read_file(data() / "b_bulgarian_new.txt"), expected);

    reset_session_state();
    platform::memory_backend().reset();
    start(settings);
    EXPECT_TRUE(boxes().empty()) << testing::PrintToString(box_texts());
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_NEW].count, 501);
}

// A user list far past what the shipped room leaves over used to stop the program at start,
// naming MAX_TOKENS_IN_ALL_DICTIONARIES: the room grows with the user's lists.
TEST_F(StartUp, AUserListAtItsLimitStartsWithTheRoomOfTheSettings) {
    const std::int32_t use = measured_use("");
    std::string file;
    // The numbers run from 100000 to 149999, all of six digits, so the order of the file is also
    // the sorted order.
    for (int n = 0; n < 50'000; ++n) file += "w" + std::to_string(100'000 + n) + "\r\n";
    for (const char* list : {"b_bulgarian_new.txt", "b_S_log2.txt", "a.txt"}) {
        SCOPED_TRACE(list);
        reset_session_state();
        platform::memory_backend().reset();
        // Only one long list may be present in each turn, or the counts below would include the
        // list of the turn before. Removing a file that does not exist is no error.
        for (const char* name : {"b_bulgarian_new.txt", "b_S_log2.txt", "a.txt"})
            fs::remove(data() / name);
        test::write_file(data() / list, file);
        try {
            // The setting covers only the use with empty lists, so start-up itself has to add the
            // room for the 50,000 words.
            start(pool(use + 1));
        } catch (const platform::FatalExit& e) {
            // A failed start is noted and the loop goes on, so one list that ends the program does
            // not hide the result of the others.
            ADD_FAILURE() << "start-up ended: " << e.message;
            continue;
        }
        EXPECT_TRUE(boxes().empty()) << testing::PrintToString(box_texts());
        if (std::string_view(list) == "a.txt") {
            // A work list of the folder tools is loaded twice: sorted and in file order.
            EXPECT_EQ(m_glob[FIRST_WORK_LIST].count, 50'000);
            EXPECT_EQ(m_glob[FIRST_WORK_LIST + 1].count, 50'000);
            EXPECT_EQ(arl_nd, use + 100'000);
            continue;
        }
        const int n =
            std::string_view(list) == "b_S_log2.txt" ? LIST_B_S_LOG2 : LIST_B_BULGARIAN_NEW;
        EXPECT_EQ(b_glob[static_cast<std::size_t>(n)].count, 50'000);
        // The room is the 50,000 words read plus 50,000 still free: a long list does not eat into
        // the space for words added later.
        EXPECT_EQ(b_glob[static_cast<std::size_t>(n)].room, 100'000) << "its spare room is whole";
        EXPECT_EQ(arl_nd, use + 50'000) << "and so is every other list's";
    }
}

}  // namespace
