// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/phrase_study.h"

#include <array>
#include <cstdio>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_context.h"
#include "foundation/text/token_patterns.h"
#include "grammar/context_snippet.h"
#include "morphology/agreement.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "stress/context/preferred_stress.h"
#include "stress/context/type_codes.h"
#include "tools/phrase_data.h"
#include "tools/phrase_filing.h"
#include "tools/phrase_rules.h"
#include "tools/stress_legend.h"
#include "tools/text_study.h"

namespace {

namespace fs = std::filesystem;

// The adjective rows whose masculine singular is also the plural ("78", "78t", "78n").
constexpr std::array<int, 3> ROWS_78 = {ROW_78, ROW_78T, ROW_78N};
// The places of the labels in PREV_ADJ_LABELS and PREV2_ADJ_LABELS.
enum adj_label : std::uint8_t {
    PL_DEF,
    PL_78_INDEF,
    PL_INDEF,
    FEM,
    FEM_DEF,
    NEUT,
    NEUT_DEF,
    MASC,
    MASC_DEF,
    ADVERB_POS,
    NOUN_POS,
    VERB_POS_NUMERAL,
    VERB_POS
};
// The places of the labels in PREV_MULTI_LABELS.
enum multi_label : std::uint8_t {
    M_NOUN,
    M_NOUN_POS,
    M_NOUN_POS_NUMERAL,
    M_VERB,
    M_VERB_POS,
    M_VERB_POS_NUMERAL,
    M_ADVERB,
    M_PROPER,
    M_EPONYM,
    M_TOPONYM,
    M_TRANS,
    M_CULT,
    M_ABBR
};

// Stricter than phrase_blank_sep: exactly one blank, or a comma and one blank. Two blanks in a row
// fail here although they still count as a blank join.
bool plain_sep(std::string_view sep) { return sep == " " || sep == ", "; }

std::string without_marks(std::string_view word) {
    std::string out;
    for (const char c : word)
        if (c != '`') out += c;
    // The cut follows the removal of the marks, so the limit of 63 counts only characters that are
    // kept.
    phrase_cut(out, PHRASE_PLAIN_MAX);
    return out;
}

// A separator as a piece of a file name, as the keys of the context stress tables write it.
std::string sep_file_form(std::string_view sep) {
    std::string out(sep.substr(0, PHRASE_SEP_FN_MAX));
    for (char& c : out) {
        // The cast is needed where char is signed: there 0xA0 is a negative char and would never
        // equal the case label.
        switch (static_cast<unsigned char>(c)) {
            case ' ':
            case 0xA0:
                c = '_';
                break;
            case '\t':
                c = static_cast<char>(0x9B);
                break;
            case '\r':
            case '\n':
                c = static_cast<char>(0xB6);
                break;
            case '\f':
                c = static_cast<char>(0xB7);
                break;
            default:
                break;
        }
    }
    fix_file_name2(out);
    // fix_file_name2 edits the string in place, so the limit is applied again to hold whatever it
    // did to the length.
    phrase_cut(out, PHRASE_SEP_FN_MAX);
    return out;
}

bool has_comma(std::string_view sep) { return sep.find(',') != std::string_view::npos; }

bool in_rows(int row, std::span<const int> rows) {
    for (const int r : rows)
        if (row == r) return true;
    return false;
}

// The adjective flags of the word before the target or of the one two before.
struct adj_flags {
    grammar_facts* info;
    bool *adj, *adj_78, *pl, *pl_def, *pl_indef, *pl_indef_plain, *sg, *f, *f_def, *f_indef, *n,
        *n_def, *n_indef, *m, *m_def, *m_indef;
};

// Lets classify_adjective fill either set of flags through one set of pointers. A flag that only
// the other word has points to the shared static `unused`, so it can be written without a null
// test; its value means nothing. The initialisers are positional and must follow the member order
// of adj_flags.
adj_flags flags_of(phrase_occurrence& o, bool second) {
    static bool unused = false;
    if (!second)
        return {&o.prev_adj_info,
                &o.prev_adj,
                &o.prev_adj_78,
                &o.prev_pl,
                &o.prev_pl_def,
                &o.prev_pl_indef,
                &o.prev_pl_indef_plain,
                &o.prev_sg,
                &o.prev_f,
                &o.prev_f_def,
                &unused,
                &o.prev_n,
                &o.prev_n_def,
                &unused,
                &o.prev_m,
                &o.prev_m_def,
                &unused};
    return {&o.prev2_adj_info, &o.prev2_adj,    &o.prev2_adj_78, &o.prev2_pl,      &o.prev2_pl_def,
            &o.prev2_pl_indef, &unused,         &o.prev2_sg,     &o.prev2_f,       &o.prev2_f_def,
            &o.prev2_f_indef,  &o.prev2_n,      &o.prev2_n_def,  &o.prev2_n_indef, &o.prev2_m,
            &o.prev2_m_def,    &o.prev2_m_indef};
}

// A bounded writer over a class field of the occurrence. It keeps a reference, so that string must
// outlive it. After set or append the text is at most max_ characters long.
class class_text {
public:
    class_text(std::string& text, std::size_t max) : text_(text), max_(max) {}
    // Replaces all that was written before, so a later set overrides an earlier one, and pieces to
    // be kept must be appended after the last set.
    void set(std::string_view label) { text_.assign(label.substr(0, max_)); }
    void append(std::string_view label) {
        text_ += label;
        phrase_cut(text_, max_);
    }

private:
    std::string& text_;
    std::size_t max_;
};

// Rule A: the word S (without its prefix) reads as an adjective of row p.
void classify_adjective(phrase_occurrence& o, bool second, std::string_view w, std::string_view s,
                        int p, sen_pos at, class_text& label) {
    const auto& labels = second ? phrase_data::PREV2_ADJ_LABELS : phrase_data::PREV_ADJ_LABELS;
    adj_flags fl = flags_of(o, second);
    grammar_facts facts{};
    // If GetAdjInfo gives no single answer, or the row is ROW_89A, no flag is set and no gender
    // label is written, but the part-of-speech pieces at the end are still appended.
    if (GetAdjInfo(facts, p, s) == 1 && p != ROW_89A) {
        *fl.info = facts;
        *fl.adj = true;
        *fl.adj_78 = in_rows(p, ROWS_78);
        // Such a form counts as plural and masculine at once, ahead of the gender test. With
        // gender masculine it ends with pl, sg and m all true, so pl and sg do not exclude each
        // other.
        if (*fl.adj_78 && facts.slot == 0) {
            *fl.pl = true;
            *fl.m = true;
        }
        if (facts.gender == GENDER_PLURAL) {
            *fl.pl = true;
            if (facts.definite != 0) {
                *fl.pl_def = true;
                label.set(labels[PL_DEF]);
            } else {
                *fl.pl_indef = true;
                // Both cases set pl_indef, but only a row outside ROWS_78 also sets
                // pl_indef_plain, which tells an unambiguous plural from a form that may be
                // singular.
                if (*fl.adj_78) {
                    label.set(labels[PL_78_INDEF]);
                } else {
                    label.set(labels[PL_INDEF]);
                    *fl.pl_indef_plain = true;
                }
            }
        } else {
            *fl.sg = true;
            const bool definite = facts.definite != 0;
            if (facts.gender == GENDER_FEMININE) {
                *fl.f = true;
                label.set(labels[FEM]);
                // The definite label replaces the plain feminine one just set; the two are not
                // joined. The flag f stays true beside f_def.
                if (definite) label.set(labels[FEM_DEF]);
                *(definite ? fl.f_def : fl.f_indef) = true;
            } else if (facts.gender == GENDER_NEUTER) {
                *fl.n = true;
                label.set(labels[NEUT]);
                if (definite) label.set(labels[NEUT_DEF]);
                *(definite ? fl.n_def : fl.n_indef) = true;
            } else if (facts.gender == GENDER_MASCULINE) {
                // Words of this list are not taken as masculine here: m is left alone, and the
                // word before the target gets LABEL_MULTI_POS, while the one two before gets no
                // label. The test takes the token position, not the word's text.
                const bool multi = iz2(at, phrase_data::MULTI_POS_WORDS) != 0;
                if (!multi) {
                    *fl.m = true;
                    label.set(labels[MASC]);
                } else if (!second) {
                    label.set(phrase_data::LABEL_MULTI_POS);
                }
                if (definite) {
                    *fl.m_def = true;
                    // For the word before the target this also replaces LABEL_MULTI_POS. For the
                    // word two before, a listed word keeps its label unset, though m_def is still
                    // set.
                    if (!(second && multi)) label.set(labels[MASC_DEF]);
                } else {
                    *fl.m_indef = true;
                }
            }
        }
    }
    // From here the pieces add up behind the gender label, and the tests use the whole word w,
    // whereas the adjective row was found for s. A word that is also an adverb and a noun gets
    // both pieces, in this order.
    if (TypeHas(w, ROW_ADVERB) != 0) label.append(labels[ADVERB_POS]);
    if (phrase_has_reading(w, ascii_noun)) label.append(labels[NOUN_POS]);
    if (phrase_has_reading(w, ascii_verb))
        label.append(phrase_has_reading(w, ascii_numeral) ? labels[VERB_POS_NUMERAL]
                                                          : labels[VERB_POS]);
}

// Builds the label from one piece for each kind of reading found, in a fixed order. The noun and
// the verb piece each come in three forms: that reading alone, mixed with others, or mixed with
// others including a numeral.
void classify_several_readings(std::string_view w, class_text& label) {
    const auto& l = phrase_data::PREV_MULTI_LABELS;
    const bool numeral = phrase_has_reading(w, ascii_numeral);
    // The word's being only a noun is tested first, so the numeral matters only for a mixed word:
    // noun and numeral readings give M_NOUN_POS_NUMERAL, noun and adverb readings give M_NOUN_POS.
    if (phrase_has_reading(w, ascii_noun))
        label.append(IsOnlyAsciiType(w, ascii_noun) != 0 ? l[M_NOUN]
                     : !numeral                          ? l[M_NOUN_POS]
                                                         : l[M_NOUN_POS_NUMERAL]);
    if (phrase_has_reading(w, ascii_verb))
        label.append(IsTypeVerbOnly(w) != 0 ? l[M_VERB]
                     : !numeral             ? l[M_VERB_POS]
                                            : l[M_VERB_POS_NUMERAL]);
    if (TypeHas(w, ROW_ADVERB) != 0) label.append(l[M_ADVERB]);
    if (phrase_has_reading(w, ascii_proper)) label.append(l[M_PROPER]);
    if (TypeHas(w, ROW_76N) != 0 || TypeHas(w, ROW_78N) != 0) label.append(l[M_EPONYM]);
    if (TypeHas(w, ROW_78T) != 0) label.append(l[M_TOPONYM]);
    if (TypeHas(w, ROW_TRANS) != 0) label.append(l[M_TRANS]);
    if (TypeHas(w, ROW_CULT) != 0) label.append(l[M_CULT]);
    if (TypeHas(w, ROW_ABBR) != 0) label.append(l[M_ABBR]);
}

// Labels a word that find_bgmul does not have. The stress legend is preferred, then the result of
// the prefix check, and only then the letter case. Reading w[0] relies on the caller having turned
// away an empty word.
void classify_unknown(phrase_occurrence& o, std::string_view w, class_text& label) {
    const std::string shown = phrase_legend_label(w, o.legend_buf);
    if (!shown.empty()) {
        label.append(shown);
    } else if (nai_many_po_once_WITH_CHECKS(w) < 1) {
        label.set(is_member(ascii_cyrillic_upper, w[0]) ? phrase_data::LABEL_UNKNOWN_NAME
                                                        : phrase_data::LABEL_UNKNOWN_WORD);
    } else {
        label.set(phrase_data::LABEL_PO_NAI);
    }
}

// Binary mode keeps the bytes as they are, so the two line ends written after the context stay
// exactly four bytes. If the file cannot be opened, the context is skipped and the study goes on.
void append_context(const fs::path& file, std::string_view context) {
    FilePtr f(std::fopen(file.c_str(), "ab"));
    if (f == nullptr) return;
    std::fwrite(context.data(), 1, context.size(), f.get());
    std::fwrite("\r\n\r\n", 1, 4, f.get());
}

// A given target wins over the mode: in one-word mode the occurrences are then those of the
// target, while the folder is still named after the study word.
bool is_occurrence(const phrase_run& run, std::string_view word, std::string_view target) {
    if (word.empty()) return false;
    if (!target.empty()) return compare_nocase(word, target) == 0;
    if (run.one_word_mode) return compare_nocase(word, run.study_word) == 0;
    return find_in_list(m_glob[PHRASE_LIST_A], word) != nullptr;
}

void folder_box(std::string_view folder) {
    oops_box(nullptr,
             cp1251_to_utf16("Cannot change to folder " +
                             (folder.empty() ? std::string("(none)") : std::string(folder))));
}

// Runs the stages of one occurrence in their needed order: the classes and flags of the words
// before it are filled first, then the rule stage takes them, and the filing comes last. With no
// blank join before the target, only the clitic rules and the filing run.
void study_occurrence(const phrase_run& run, phrase_occurrence& o) {
    if (o.blank_run_before != 0) {
        classify_before_word(o, false);
        const std::string_view s = po_nai(o.prev_word);
        // The types are looked up for the word without its prefix, and prev_types stays empty if
        // that form is not found.
        if (find_bgmul(s) != nullptr) {
            get_types_string(s, o.prev_types);
            phrase_cut(o.prev_types, PHRASE_TYPES_MAX);
        }
        // A run of 2 means that both separators are blank and both words exist, so prev2_word can
        // be classified. With a run of 1 its class and flags stay empty.
        if (o.blank_run_before >= 2) classify_before_word(o, true);
        apply_phrase_stress_rules(o);
    }
    apply_adjective_clitic_rules(o);
    phrase_file_occurrence(run, o);
}

}  // namespace

// For example, "duma.v2.txt" loses ".txt", then ".v2", and gives "duma"; "duma2b.TXT" becomes
// "duma2b" and is cut at the digit to "duma". Only one further dot is cut, so "a.b.c" gives "a.b".
std::string phrase_study_word(std::string_view bulk_name) {
    std::string w(bulk_name);
    if (w.size() > 4 && compare_nocase(std::string_view(w).substr(w.size() - 4), ".txt") == 0)
        w.resize(w.size() - 4);
    const std::size_t dot = w.rfind('.');
    if (dot != std::string::npos && dot != 0 && dot + 1 < w.size()) w.resize(dot);
    // Starting at 1 keeps a leading digit, so a name that is not empty never shrinks to nothing:
    // "7a3" gives "7a".
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] >= '0' && w[i] <= '9') {
            w.resize(i);
            break;
        }
    }
    phrase_cut(w, PHRASE_STUDY_WORD_MAX);
    return w;
}

std::string phrase_study_folder(std::string_view study_word) {
    std::string folder;
    if (list_holds(LIST_B_S3_SKIP, study_word)) folder = "_SKIP_";
    get_types_string(study_word, folder);
    folder += '_';
    std::string stressed;
    get_preferred_stress(study_word, stressed);
    folder += stressed;
    std::string piece = "_" + std::string(study_word);
    // The "_" counts, so at most 18 characters of the word remain.
    phrase_cut(piece, PHRASE_FOLDER_WORD_MAX);
    folder += piece;
    std::string extra;
    get_types_string_EXTRA(study_word, extra);
    folder += extra;
    // The cut takes from the end, so the extra codes are the first to be lost.
    phrase_cut(folder, PHRASE_FOLDER_MAX);
    return folder;
}

void take_phrase_context(const phrase_run& run, sen_pos tok, phrase_occurrence& o) {
    // The caller reuses one object for all occurrences, and many fields below are set only when a
    // neighbour exists; without this they would keep the values of the occurrence before.
    o = phrase_occurrence{};
    o.tok = tok;
    // The argument counts backwards: for a token at index 5, 2 means index 3 and -1 means index 6.
    // It must be asked before rec, which reads the array with no bounds test.
    const auto exists = [&](std::ptrdiff_t back) {
        const std::ptrdiff_t i = tok.index - back;
        return i >= run.tok_begin && i < run.tok_end;
    };
    const auto rec = [&](std::ptrdiff_t back) -> const sen_rec& {
        return run.array->floor[tok.index - back];
    };
    // These positions are computed without a bounds test and may lie outside the run near its
    // ends. Check blank_run_before or the has_ flags before using them.
    o.prev_tok1 = tok - 1;
    o.prev_tok2 = tok - 2;
    o.prev_tok3 = tok - 3;
    o.prev_tok4 = tok - 4;
    o.prev_tok5 = tok - 5;
    o.prev_tok6 = tok - 6;
    o.prev_tok7 = tok - 7;
    o.prev_tok8 = tok - 8;
    o.prev_tok9 = tok - 9;
    o.prev_tok10 = tok - 10;
    o.prev_tok11 = tok - 11;
    o.next_tok = tok + 1;
    o.target_word = sen_word(rec(0));
    // A record holds the separator in front of its own word. So prev_sep stands between prev2_word
    // and prev_word, and next_sep between the target and next_word.
    o.sep_before = sen_sep(rec(0));

    // Back over the blank separators, each only while the token before it exists.
    for (int j = 0; j < PHRASE_BLANK_RUN_MAX; ++j) {
        // With separators " ", " " and ", " going back from the target, j = 0 and 1 pass and j = 2
        // stops, leaving a run of 2. For the second token of the array the run is at most 1, as no
        // token lies further back.
        if (!exists(j + 1) || !phrase_blank_sep(sen_sep(rec(j)))) break;
        o.blank_run_before = j + 1;
    }
    if (exists(1)) {
        o.prev_word = sen_word(rec(1));
        o.prev_sep = sen_sep(rec(1));
        o.sep_before_fn = sep_file_form(o.sep_before);
        o.sep_before_plain = plain_sep(o.sep_before);
        // Only a blank-joined word gets prev_plain; the plain forms of the words further back are
        // filled whatever their separators.
        if (phrase_blank_sep(o.sep_before)) o.prev_plain = without_marks(o.prev_word);
        o.has_prev = true;
        if (has_comma(o.sep_before)) o.comma_mark = -1;
    }
    if (exists(2)) {
        o.prev2_word = sen_word(rec(2));
        o.prev2_sep = sen_sep(rec(2));
        o.prev2_plain = without_marks(o.prev2_word);
        // The tests of prev_sep wait for this block, because that separator joins two words only
        // if there is a word before prev_word.
        o.prev_sep_fn = sep_file_form(o.prev_sep);
        o.prev_sep_plain = plain_sep(o.prev_sep);
        o.has_prev2 = true;
    }
    if (exists(3)) {
        o.prev3_word = sen_word(rec(3));
        o.prev3_sep = sen_sep(rec(3));
        o.prev3_plain = without_marks(o.prev3_word);
    }
    if (exists(4)) {
        o.prev4_word = sen_word(rec(4));
        o.prev4_sep = sen_sep(rec(4));
        o.prev4_plain = without_marks(o.prev4_word);
    }
    if (exists(-1)) {
        o.next_word = sen_word(rec(-1));
        o.next_sep = sen_sep(rec(-1));
        o.next_sep_fn = sep_file_form(o.next_sep);
        o.next_sep_plain = plain_sep(o.next_sep);
        if (phrase_blank_sep(o.next_sep)) {
            o.blank_run_after = 1;
            o.next_plain = without_marks(o.next_word);
        }
        o.has_next = true;
        // Depends on the block for the previous word having run first. A comma on both sides turns
        // -1 into 1, while a comma only after the target leaves 0.
        if (has_comma(o.next_sep) && o.comma_mark == -1) o.comma_mark = 1;
    }
    if (run.one_word_mode && exists(-2)) {
        o.next2_word = sen_word(rec(-2));
        o.next2_sep = sen_sep(rec(-2));
        // The run grows to 2 only if the first separator was blank as well, so a blank further on
        // does not count after a comma.
        if (phrase_blank_sep(o.next2_sep) && o.blank_run_after == 1) o.blank_run_after = 2;
        o.next2_sep_fn = sep_file_form(o.next2_sep);
        o.next2_sep_plain = plain_sep(o.next2_sep);
        o.has_next2 = true;
    }

    get_context_string_UNFIXED(tok, gl_get_context_string, 0);
    const std::string_view ends = ".!;?:|";
    // The test for empty guards back(), which must not be called on an empty string. An empty
    // snippet becomes "|".
    if (gl_get_context_string.empty() ||
        ends.find(gl_get_context_string.back()) == std::string_view::npos)
        gl_get_context_string += '|';
    o.context = gl_get_context_string;
}

// The first test that holds decides. An adjective reading of the word without its prefix comes
// ahead of everything else, and the remaining tests use the whole word. The noun and name tests
// precede the count of readings, so a word with several noun readings can still get the definite
// noun label.
void classify_before_word(phrase_occurrence& o, bool second) {
    const std::string& w = second ? o.prev2_word : o.prev_word;
    class_text label(second ? o.prev2_class : o.prev_class,
                     second ? PHRASE_PREV2_CLASS_MAX : PHRASE_PREV_CLASS_MAX);
    if (w.empty()) return;
    const std::string_view s = po_nai(w);
    const int p = TypeHasAscii(s, ascii_adj);
    if (p != -1) {
        classify_adjective(o, second, w, s, p, second ? o.prev_tok2 : o.prev_tok1, label);
        return;
    }
    const bgmul_rec* rec = find_bgmul(w);
    if (IsOnlyAsciiType(w, ascii_noun) != 0 && IsNounEdinChisloChlenuvano(w) != 0) {
        label.set(phrase_data::LABEL_NOUN_SG_DEF);
    } else if (IsTypeNameOnly(w) != 0) {
        label.set(phrase_data::LABEL_NAME_ONLY);
    } else if (rec != nullptr && rec->count <= 1) {
        label.set(phrase_single_label(rec->type, phrase_data::PREV_SINGLE_LABELS));
    } else if (rec != nullptr) {
        classify_several_readings(w, label);
    } else {
        classify_unknown(o, w, label);
    }
}

int PUNC_phrase_from_a(const sen_array& tokens, std::string_view target_word_arg,
                       bool one_word_mode) {
    phrase_run run;
    run.array = &tokens;
    // This return comes before gl_log_fn is set, so the name from an earlier study stays.
    if (OP[OPT_LOAD_BG].value == 0) return 0;
    gl_log_fn = " " + gl_fn_bulk3;
    phrase_cut(gl_log_fn, PHRASE_LOG_FN_MAX);
    run.one_word_mode = one_word_mode;

    // Nothing is written outside a result folder that exists.
    if (gl_dir_res.empty()) {
        folder_box(gl_dir_res);
        return -1;
    }
    std::error_code error;
    run.out_folder = fs_path(gl_dir_res);
    if (one_word_mode) {
        run.study_word = phrase_study_word(gl_fn_bulk3);
        run.study_folder = phrase_study_folder(run.study_word);
        run.out_folder /= fs_path(run.study_folder);
        // The error code form does not throw, and its result is not looked at here: the directory
        // test below decides for both modes. Plain mode makes no folder, so its result folder must
        // already exist.
        fs::create_directories(run.out_folder, error);
    }
    if (!fs::is_directory(run.out_folder, error)) {
        folder_box(one_word_mode ? gl_dir_res + "/" + run.study_folder : gl_dir_res);
        return -1;
    }

    // An array without storage is not a failure. In one-word mode the study folder has been made
    // by then.
    if (run.array->floor == nullptr) return 0;
    run.tok_begin = 0;
    run.tok_end = run.array->nd - run.array->floor;
    run.tok_total = static_cast<int>(run.tok_end - run.tok_begin);
    phrase_occurrence o;
    for (std::ptrdiff_t i = run.tok_begin; i < run.tok_end; ++i) {
        // This stands ahead of the occurrence test so that its `continue` cannot skip it and a
        // long stretch without matches still shows progress. The first display is at i = 9999 and
        // reads "9999/" and the total.
        if ((i + 1) % PHRASE_PROGRESS_EVERY == 0) {
            char progress[32];
            std::snprintf(progress, sizeof progress, "%d/%d", static_cast<int>(i), run.tok_total);
            show_status_line(progress);
            unfreeze2();
        }
        if (!is_occurrence(run, sen_word(run.array->floor[i]), target_word_arg)) continue;
        take_phrase_context(run, sen_pos{run.array, i}, o);
        if (!one_word_mode) {
            // The name is built from a copy, so target_word keeps its text, and it uses the word
            // as spelled in the checked text, not as given in the target or the list.
            std::string name = o.target_word + ".txt";
            fix_file_name(name);
            append_context(run.out_folder / fs_path(name), o.context);
            continue;
        }
        study_occurrence(run, o);
    }
    return 0;
}
