// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/paradigms.h"

#include "morphology/state.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The 505 type names in row order, as the lemma list and every other part of the program name
// the rows.
const char* const TYPE_NAMES =
    "1 1a 1b 1c 1d 1e 1f 2 2a 2b 3 3a 4 4a 5 5a 5b 6 7 7a 7b 7c 7d 7e 7f 8 8a 8b 8c 8d 8e 8f 9 9a "
    "9b "
    "9c 10 11 11a 12 13 14 14a 14b 14c 14d 15 15a 15b 16 16a 17 18 18a 19 19a 19b 20 21 22 23 24 "
    "24a "
    "25 25a 26 27 28 28a 28b 29 30 31 31a 31b 31c 31d 32 32a 32b 32c 32d 33 33a 34 35 35a 35b 36 "
    "37 "
    "37a 37b 38 38a 38b 38c 38d 38e 39 39a 40 40a 40b 41 41a 41b 42 42a 42b 42c 43 43a 43b 43c 43d "
    "43e 44 45 46 47 47a 47b 48 49 50 51 52 52a 52b 52c 52d 52e 53 53a 54 54a 54b 56 57 57a 58 59 "
    "59a 60 61 62 63 64 65 65a 66 67 68 69 70 71 72 73 74 75 76 76n 77 78 78a 78b 78c 78t 78n 79 "
    "79a "
    "79b 79c 79d 80 81 81a 82 82a 83 83a 84 84a 84b 85 86 87 88 88a 89 89a 901 902 903 90 91 92 93 "
    "95 96 97 98 99 100 101 102 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 "
    "120 "
    "121 122 123 124 125 126 127 128 129 130 131 132 133 134 134a 135 136 136a 137 137a 137b 138 "
    "138a 139 139a 140 141 142 143 144 145az 145az_ 145da 145da_ 1451az 1451az_ 1451da 1451da_ "
    "1452az 1452az_ 1452da 1452da_ 146 146a 147 148az 148az_ 148da 148da_ 149az 149az_ 149da "
    "149da_ "
    "150az 150az_ 150da 150da_ 151az 151az_ 151da 151da_ 152az 152az_ 152da 152da_ 1521az 1521az_ "
    "1521da 1521da_ 153az 153az_ 153da 153da_ 154az 154az_ 154da 154da_ 155az 155az_ 155da 155da_ "
    "156az 156az_ 156da 156da_ 157az 157az_ 157da 157da_ 158az 158az_ 158da 158da_ 159az 159az_ "
    "159da 159da_ 1591az 1591az_ 1591da 1591da_ 160az 160az_ 160da 160da_ 1601az 1601az_ 1601da "
    "1601da_ 161az 161az_ 161da 161da_ 162az 162az_ 162da 162da_ 1621az 1621az_ 1621da 1621da_ "
    "1622az 1622az_ 1622da 1622da_ 163az 163az_ 163da 163da_ 164az 164az_ 164da 164da_ 165 166 "
    "167az "
    "167az_ 167da 167da_ 168az 168az_ 168da 168da_ 169az 169az_ 169da 169da_ 170az 170az_ 170da "
    "170da_ 171az 171az_ 171da 171da_ 172az 172az_ 172da 172da_ 173az 173az_ 173da 173da_ 174az "
    "174az_ 174da 174da_ 175az 175az_ 175da 175da_ 1751az 1751az_ 1751da 1751da_ 1752az 1752az_ "
    "1752da 1752da_ 176az 176az_ 176da 176da_ 1761az 1761az_ 1761da 1761da_ 1762az 1762az_ 1762da "
    "1762da_ 1763az 1763az_ 1763da 1763da_ 177az 177az_ 177da 177da_ 178az 178az_ 178da 178da_ "
    "1781az 1781az_ 1781da 1781da_ 1782az 1782az_ 1782da 1782da_ 1783az 1783az_ 1783da 1783da_ "
    "179az "
    "179az_ 179da 179da_ 180az 180az_ 180da 180da_ 181az 181az_ 181da 181da_ 1811da 182az 182az_ "
    "182da 182da_ 183az 183az_ 183da 183da_ 184az 184az_ 184da 184da_ 1841az 1841az_ 1841da "
    "1841da_ "
    "185az 185az_ 185da 185da_ 186az 186az_ 186az_no 186da 186da_ 187az 187az_ 187da 187da_ 188 "
    "189 "
    "190 191 192 203 204 206 207 301 302 303 304 305 306 abbr place cult name name_place propr "
    "trans "
    "alltowns unclassified new ";

// Adjacent literals join without a separator, so each piece of TYPE_NAMES must end in a blank;
// otherwise the names on both sides of the seam would be read as one.
std::vector<std::string> type_names() {
    std::istringstream in(TYPE_NAMES);
    std::vector<std::string> out;
    for (std::string name; in >> name;) out.push_back(name);
    return out;
}

// The row of a type name by its place in TYPE_NAMES, so that the expected rows come from the
// order this file states and not from the table under test; -1 for a name the list lacks.
int listed_row(std::string_view name) {
    // The list is split once, on the first call. Rows count from 0, so "1" gives 0 and "1a" gives
    // 1.
    static const std::vector<std::string> names = type_names();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The paradigm table is global state. It is reset and completed before each test and reset again
// afterwards, so that no test depends on what an earlier one left behind.
class ParadigmTable : public ::testing::Test {
protected:
    void SetUp() override {
        reset_morphology_state();
        complete_paradigm_table();
    }
    void TearDown() override { reset_morphology_state(); }

    // The index is not checked: r must lie in 0 to BGTYPE_ROWS - 1, and a -1 from a failed lookup
    // would turn into a huge index.
    static const bgtype_rec& row(int r) { return bgtype_ar[static_cast<std::size_t>(r)]; }
    // Looks the name up in the table under test, unlike listed_row, which uses the order stated in
    // TYPE_NAMES; comparing the two shows whether the table keeps that order.
    static int row_of(const char* name) { return find_bgtype(name); }
};

struct row_range {
    // Both ends belong to the run. The runs must follow each other in row order without a gap,
    // which is not numeric order: "901" to "903" come before "90".
    const char* first;
    const char* last;
    int slots;
    const char* label;  // UTF-8
};

// Slot counts and labels by runs of rows, each from its first to its last type name.
const row_range ROW_RANGES[] = {
    {"1", "38b", 7, "същ. м.р."},
    {"38c", "38c", 8, "същ. м.р."},
    {"38d", "40b", 7, "същ. м.р."},
    {"41", "53a", 5, "същ. ж.р."},
    {"54", "75", 4, "същ. ср.р."},
    {"76", "76", 9, "прил."},
    {"76n", "76n", 9, "прил., епоним"},
    {"77", "78c", 9, "прил."},
    {"78t", "78t", 9, "прил., топоним"},
    {"78n", "78n", 9, "прил., епоним"},
    {"79", "89a", 9, "прил."},
    {"901", "901", 1, "възвр. лич. мест. вин. пад."},
    {"902", "902", 1, "възвр. лич. мест. вин./дат. пад."},
    {"903", "903", 1, "лично мест. именит. пад."},
    {"90", "90", 4, "лично мест. вин./дат. пад."},
    {"91", "91", 3, "лично мест. вин./дат. пад."},
    {"92", "93", 4, "лично мест. вин./дат. пад."},
    {"95", "96", 3, "лично мест. вин./дат. пад."},
    {"97", "97", 4, "лично мест. вин./дат. пад."},
    {"98", "102", 4, "показ. мест."},
    {"104", "105", 9, "показ. мест."},
    {"106", "107", 10, "притеж. мест."},
    {"108", "108", 10, "възвр. притеж. мест."},
    {"109", "113", 10, "притеж. мест."},
    {"114", "114", 6, "въпр. мест."},
    {"115", "117", 4, "въпр. мест."},
    {"118", "118", 6, "относ. мест."},
    {"119", "120", 4, "относ. мест."},
    {"121", "121", 6, "неопр. мест."},
    {"122", "123", 4, "неопр. мест."},
    {"124", "124", 6, "отриц. мест."},
    {"125", "126", 4, "отриц. мест."},
    {"127", "127", 6, "обобщ. мест."},
    {"128", "128", 5, "обобщ. мест."},
    {"129", "129", 4, "обобщ. мест."},
    {"130", "130", 8, "обобщ. мест."},
    {"131", "131", 9, "числит. бройно"},
    {"132", "132", 6, "числит. бройно"},
    {"133", "134", 4, "числит. бройно"},
    {"134a", "134a", 6, "числит. бройно"},
    {"135", "136", 4, "числит. бройно"},
    {"136a", "136a", 2, "числит. бройно"},
    {"137", "137", 4, "числит. бройно"},
    {"137a", "137b", 2, "числит. бройно"},
    {"138", "138", 4, "числит. бройно"},
    {"138a", "138a", 2, "числит. бройно"},
    {"139", "139", 5, "числит. бройно"},
    {"139a", "139a", 1, "числит. бройно"},
    {"140", "141", 9, "числит. редно"},
    {"142", "142", 58, "глагол"},
    {"143", "143", 68, "глагол"},
    {"144", "187da_", 57, "глагол"},
    {"188", "188", 1, "наречие"},
    {"189", "189", 1, "съюз"},
    {"190", "190", 1, "междуметие"},
    {"191", "191", 1, "частица"},
    {"192", "192", 1, "предлог"},
    {"203", "203", 1, "фамилия м.р."},
    {"204", "204", 1, "фамилия ж.р."},
    {"206", "206", 1, "име м.р."},
    {"207", "207", 1, "име ж.р."},
    {"301", "301", 4, "същ. ср.р."},
    {"302", "302", 6, "неопр. мест."},
    {"303", "303", 4, "неопр. мест."},
    {"304", "304", 1, "неопр. мест."},
    {"305", "305", 1, "неопр. наречие."},
    {"306", "306", 1, "обръщение"},
    {"abbr", "unclassified", 1, ""},
    {"new", "new", 1, "??"},
};

TEST_F(ParadigmTable, NamesAreInRowOrder) {
    const auto names = type_names();
    // Stops here on a different count, because the loop indexes names by row number.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(BGTYPE_ROWS));
    for (int r = 0; r < BGTYPE_ROWS; ++r)
        EXPECT_EQ(row(r).name, names[static_cast<std::size_t>(r)]) << "row " << r;
}

TEST_F(ParadigmTable, SlotCountsAndLabelsFollowTheRowRanges) {
    // The number of rows checked so far, and so also the row at which the next range has to begin.
    // The run "77" to "78c" takes five rows (77, 78, 78a, 78b, 78c), after which "78t" must be the
    // next row.
    int covered = 0;
    for (const row_range& range : ROW_RANGES) {
        ASSERT_EQ(listed_row(range.first), covered) << range.first;
        // Without this a misspelt last name, which gives -1, would make the loop below run zero
        // times instead of being reported by name.
        ASSERT_GE(listed_row(range.last), listed_row(range.first)) << range.last;
        for (int r = listed_row(range.first); r <= listed_row(range.last); ++r, ++covered) {
            SCOPED_TRACE(row(r).name);
            EXPECT_EQ(row(r).suff_ct, range.slots);
            ASSERT_NE(row(r).pos_label, nullptr);
            // The expected label is UTF-8 and has to be converted before it can be compared with
            // the table's text.
            EXPECT_EQ(std::string(row(r).pos_label), test::cp(range.label));
        }
    }
    // Catches rows after the last range, which the check at the start of each range cannot see.
    EXPECT_EQ(covered, BGTYPE_ROWS);
}

TEST_F(ParadigmTable, LemmaSlotIsZeroExceptForDefectiveRows) {
    // Rows whose first slots have no form. Row 89 begins "- ия", so slot 0 is missing and its
    // lemma stands in slot 1. An empty ending is a form, which is why row 1 keeps slot 0.
    const std::vector<std::pair<std::string, int>> exceptions = {
        {"1c", 3}, {"78b", 3}, {"79a", 3}, {"79b", 3}, {"74", 2}, {"75", 2}, {"78c", 7}, {"89", 1}};
    for (int r = 0; r < BGTYPE_ROWS; ++r) {
        int expected = 0;
        for (const auto& [name, slot] : exceptions)
            if (name == row(r).name) expected = slot;
        EXPECT_EQ(get_first_valid_idsuff(static_cast<std::uint16_t>(r)), expected) << row(r).name;
    }
}

TEST_F(ParadigmTable, LemmaSlotOfARowOutsideTheTableIsZero) {
    // The first index past the end, then the largest 16-bit value, which is also what a lookup
    // result of -1 becomes when narrowed to std::uint16_t.
    EXPECT_EQ(get_first_valid_idsuff(BGTYPE_ROWS), 0);
    EXPECT_EQ(get_first_valid_idsuff(0xFFFF), 0);
}

// A row spelled out slot by slot: "ending" or "ending/flag", "0" for the empty ending.
struct spelled_row {
    const char* name;
    // Letters taken off the end of the lemma before an ending is added: with cut 2, "чета" becomes
    // "че", and the ending "л" gives "чел".
    int cut;
    // The place, counted from the end of the lemma, of the letter that "?" stands for. With 2,
    // "чета" supplies "т", so "че" and "?ящ" make "четящ". It is 0 in rows that use no "?".
    int letterpos;
    // The fields are separated by blanks, and a field without a slash has flag 0. A lone "-" is
    // compared as it stands, since the table holds it too.
    const char* slots;
};

// In these rows flag 1 stands on an ending that an earlier slot of the same row already has: the
// "а" of slot 5 in row "1" repeats slot 1, and "?е" of slots 7 and 8 in "145az" repeats slot 2.
// Flag 2 stands on the definite forms of the imperfect participle, slots 30, 31, 33, 35 and 37.
const spelled_row SPELLED_ROWS[] = {
    {"1", 0, 0, "0 а ът ове овете а/1 -"},
    {"41", 1, 0, "а ата и ите -"},
    {"54", 1, 0, "о ото а ата"},
    {"76", 0, 0, "0 ия ият а ата о ото и ите"},
    {"89", 2, 0, "- ия ият - ата - ото - ите"},
    {"90", 3, 0, "мен мене ме ми"},
    {"106", 3, 0, "мой моя моят моя/1 моята мое моето мои моите ми"},
    {"114", 3, 0, "кой кого кому коя кое кои"},
    {"133", 0, 0, "0 те ма мата"},
    {"188", 0, 0, "0"},
    {"145az", 2, 2,
     "?а ?еш ?е ?ем ?ете ?ат ?ох ?е/1 ?е/1 ?охме ?охте ?оха ?ях ?еше ?еше/1 ?яхме ?яхте ?яха ?и "
     "?ете/1 л лия лият ла лата ло лото ли лите ?ял ?ялия/2 ?ялият/2 ?яла ?ялата/2 ?яло ?ялото/2 "
     "?ели ?елите/2 ?ен ?ения ?еният ?ена ?ената ?ено ?еното ?ени ?ените ?ящ ?ящия ?ящият ?яща "
     "?ящата ?ящо ?ящото ?ящи ?ящите ?ейки"},
};

TEST_F(ParadigmTable, SpelledOutRowsMatchSlotForSlot) {
    for (const spelled_row& want : SPELLED_ROWS) {
        SCOPED_TRACE(want.name);
        // The table and the list must agree on the row before it is used as an index.
        ASSERT_EQ(row_of(want.name), listed_row(want.name));
        const bgtype_rec& r = row(row_of(want.name));
        EXPECT_EQ(r.cut, want.cut);
        EXPECT_EQ(r.letterpos, want.letterpos);
        std::istringstream in(want.slots);
        int s = 0;
        for (std::string field; in >> field; ++s) {
            // Keeps a spelled row that is too long from reading past the slots the table row has.
            ASSERT_LT(s, r.suff_ct);
            int flag = 0;
            if (const auto slash = field.find('/'); slash != std::string::npos) {
                // The flag is a single digit: "?ялия/2" gives flag 2, and the cut at the slash
                // leaves "?ялия". Searching by bytes works because "/" is ASCII and cannot occur
                // inside a UTF-8 letter.
                flag = field[slash + 1] - '0';
                field.resize(slash);
            }
            // Reading by blanks cannot yield an empty field, so the mark is turned into the empty
            // ending only here, after the flag has been removed.
            if (field == "0") field.clear();
            EXPECT_EQ(test::u8(r.suffs[s].ending), field) << "slot " << s;
            EXPECT_EQ(r.suffs[s].flag, flag) << "slot " << s;
        }
        // The loop alone would accept a table row with more slots than are spelled out.
        EXPECT_EQ(s, r.suff_ct);
    }
}

// A verb family member's name: digits, "az" or "da", an optional "_", an optional "no".
struct family_member {
    // Stays false for rows outside the families, such as "142", "146a" or "abbr"; the other
    // members then mean nothing.
    bool valid = false;
    // The leading digits as text, so "178" and "1783" are different families.
    std::string family;
    bool perfective = false;
    bool intransitive = false;
};

// Reads the name from left to right. "186az_no" gives the digits "186", the kind "az", then "_"
// for intransitive, and the remaining "no" is accepted but not stored. Any other remainder leaves
// the result invalid.
family_member parse_member(const std::string& name) {
    family_member m;
    std::size_t i = 0;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    // Turns away names without leading digits and those with fewer than two characters after them,
    // such as "142" and "146a", so that substr always has a full kind to read.
    if (i == 0 || name.size() < i + 2) return m;
    const std::string kind = name.substr(i, 2);
    if (kind != "az" && kind != "da") return m;
    std::string rest = name.substr(i + 2);
    m.intransitive = rest.starts_with("_");
    if (m.intransitive) rest.erase(0, 1);
    if (!rest.empty() && rest != "no") return m;
    m.valid = true;
    m.family = name.substr(0, i);
    m.perfective = kind == "da";
    return m;
}

// Within a verb family every row has the base's cut, letterpos and endings; the flags differ
// only where the family rules say.
int expected_verb_flag(const std::string& name, int slot, int base_flag) {
    // The rules are tried in order and the first that fits decides; a slot that none of them
    // covers keeps the flag of the family's base row.
    const family_member m = parse_member(name);
    if (!m.valid) return base_flag;
    const std::string& family = m.family;
    const bool perfective = m.perfective;
    const bool intransitive = m.intransitive;
    // The definite forms of the imperfect participle carry 2 in every family member, whatever its
    // aspect or transitivity.
    if (slot == 30 || slot == 31 || slot == 33 || slot == 35 || slot == 37) return 2;
    // These are the indefinite forms of the same participle. In this one family they have flag 0
    // in the "az" row and 1 in its other members, so the base flag cannot be passed on.
    if (family == "1783" && (slot == 29 || slot == 32 || slot == 34 || slot == 36))
        return name == "1783az" ? 0 : 1;
    // Slots 47 to 55 are the present participle and 56 is the gerund, which a perfective verb does
    // not have: slot 56 is 2 in "174da" but keeps the base flag in "174az_".
    if (perfective && slot >= 47 && slot <= 56) return 2;
    // Slots 38 to 46 are the passive participle, which a verb without an object does not have. The
    // exception "186az_no" keeps its indefinite neuter singular, slot 43.
    if (intransitive && slot >= 38 && slot <= 46) {
        if (slot == 43 && name == "186az_no") return base_flag;
        return 2;
    }
    // One imperfective row has its gerund marked as well, which the rule on aspect above does not
    // reach.
    if (name == "149az_" && slot == 56) return 2;
    return base_flag;
}

// Each member is compared with the base row of its own family, found by name. Cut, letterpos and
// endings must be equal, and the flags must be those expected_verb_flag derives from the base.
TEST_F(ParadigmTable, VerbFamiliesShareEndingsAndFollowTheFlagRules) {
    int families = 0;
    for (int r = listed_row("142"); r <= listed_row("187da_"); ++r) {
        const std::string name = row(r).name;
        const family_member m = parse_member(name);
        // The span also holds rows that stand alone, such as "143" and "165"; another test looks
        // at their flags.
        if (!m.valid) continue;
        const std::string& family = m.family;
        // The base of a family is its "az" row; "1811da" stands alone.
        const int base = row_of((family + (family == "1811" ? "da" : "az")).c_str());
        ASSERT_GE(base, 0) << name;
        // The base row comes up once in the loop as its own member, so this counts families and
        // not rows.
        if (base == r) ++families;
        const bgtype_rec& b = row(base);
        const bgtype_rec& x = row(r);
        SCOPED_TRACE(name);
        EXPECT_EQ(x.cut, b.cut);
        EXPECT_EQ(x.letterpos, b.letterpos);
        // The slot loop indexes both rows by the count of one, so a difference has to stop the
        // test here.
        ASSERT_EQ(x.suff_ct, b.suff_ct);
        // The present participle and gerund of the verbs in -на belong to their imperfectives:
        // the perfective members keep "-" there.
        const bool na_perfective = (family == "152" || family == "1521" || family == "153") &&
                                   name.find("da") != std::string::npos;
        for (int s = 0; s < x.suff_ct; ++s) {
            // Only these ten slots leave the common pattern. They are checked against "-" and flag
            // 2 directly and skip the comparison with the base; the other slots of these rows
            // still go through it.
            if (na_perfective && s >= 47 && s <= 56) {
                EXPECT_EQ(std::u16string(x.suffs[s].ending), u"-") << s;
                EXPECT_EQ(x.suffs[s].flag, 2) << s;
                continue;
            }
            EXPECT_EQ(std::u16string(x.suffs[s].ending), std::u16string(b.suffs[s].ending)) << s;
            EXPECT_EQ(x.suffs[s].flag, expected_verb_flag(name, s, b.suffs[s].flag))
                << "slot " << s;
        }
    }
    // Counted from the list of names and not from the table, so a family that the loop missed
    // shows up as a difference. Names such as "145az_" do not end in "az" and are not counted.
    int az_rows = 0;
    for (const auto& n : type_names()) az_rows += n.size() > 2 && n.ends_with("az");
    EXPECT_EQ(families, az_rows + 1);  // the "az" rows and "1811da"
}

TEST_F(ParadigmTable, StandaloneVerbRowsMarkOnlyTheDefiniteImperfectParticiple) {
    // Rows that parse_member does not accept, so there is no base row to compare with and the rule
    // is checked on each row by itself.
    for (const char* name : {"142", "143", "144", "146", "146a", "147", "165", "166"}) {
        SCOPED_TRACE(name);
        const bgtype_rec& r = row(row_of(name));
        // The bound is the row's own count because these rows differ in length: "142" has 58
        // slots, "143" has 68 and the others 57.
        for (int s = 0; s < r.suff_ct; ++s) {
            const bool definite_imperfect = s == 30 || s == 31 || s == 33 || s == 35 || s == 37;
            if (definite_imperfect)
                EXPECT_EQ(r.suffs[s].flag, 2) << s;
            else
                EXPECT_NE(r.suffs[s].flag, 2) << s;
        }
    }
}

TEST_F(ParadigmTable, TypeNamesAreFoundWithoutRegardToCase) {
    // The key must match the whole name apart from case. "145" is only the start of names, and a
    // blank at the end is not trimmed, so both give -1.
    const struct {
        const char* key;
        int row;
    } cases[] = {{"145az", listed_row("145az")},
                 {"145AZ", listed_row("145az")},
                 {"1", listed_row("1")},
                 {"188", listed_row("188")},
                 {"UNCLASSIFIED", listed_row("unclassified")},
                 {"new", listed_row("new")},
                 {"186az_no", row_of("186az_no")},
                 {"145", -1},
                 {"", -1},
                 {"145az ", -1},
                 {"1 ", -1},
                 {"zzz", -1}};
    for (const auto& c : cases) EXPECT_EQ(find_bgtype(c.key), c.row) << '"' << c.key << '"';
    const auto names = type_names();
    // This also shows that no two names are equal without regard to case, as one of the two rows
    // could then not be found.
    for (int r = 0; r < BGTYPE_ROWS; ++r)
        EXPECT_EQ(find_bgtype(names[static_cast<std::size_t>(r)]), r);
    EXPECT_GT(row_of("186az_no"), 0);
}

// Code that looks for missing forms therefore has to compare the whole ending with "-"; testing
// only its first character would lose "ДНК-а".
TEST_F(ParadigmTable, HyphenStartsARealEndingAndAloneMarksAMissingForm) {
    // "ДНК-а": the hyphenated ending of "1e" is a form; the lone "-" of its slot 6 is none.
    const bgtype_rec& r = row(row_of("1e"));
    EXPECT_EQ(test::u8(r.suffs[1].ending), "-а");
    EXPECT_EQ(test::u8(r.suffs[6].ending), "-");
    EXPECT_EQ(get_first_valid_idsuff(static_cast<std::uint16_t>(row_of("1e"))), 0);
    const bgtype_rec& c = row(row_of("7c"));
    EXPECT_EQ(test::u8(c.suffs[1].ending), "-а");
}

TEST_F(ParadigmTable, EndingsKeepTheirLimits) {
    for (int r = 0; r < BGTYPE_ROWS; ++r) {
        // The bounds on cut, letterpos, ending length and flag hold for the whole table, so a new
        // row that exceeds one fails here under its type name.
        const bgtype_rec& x = row(r);
        SCOPED_TRACE(x.name);
        EXPECT_GE(x.cut, 0);
        EXPECT_LE(x.cut, 9);
        EXPECT_GE(x.letterpos, 0);
        EXPECT_LE(x.letterpos, 5);
        for (int s = 0; s < x.suff_ct; ++s) {
            const std::u16string e = x.suffs[s].ending;
            EXPECT_LE(e.size(), 12u);
            EXPECT_GE(x.suffs[s].flag, 0);
            EXPECT_LE(x.suffs[s].flag, 2);
            // An ending has at most one "?", among its first three characters, and needs a
            // letterpos other than 0, since otherwise there is no letter to put in its place.
            const auto q = e.find(u'?');
            if (q == std::u16string::npos) continue;
            EXPECT_NE(x.letterpos, 0) << s;
            EXPECT_LE(q, 2u) << s;
            EXPECT_EQ(e.find(u'?', q + 1), std::u16string::npos) << s;
        }
    }
}

// Does not use the fixture, because it has to see the table before it is completed: with no
// endings, no labels and no type name that can be looked up.
TEST(ParadigmTableState, ResetReturnsToTheCompiledTableAndCompletionRepeats) {
    reset_morphology_state();
    EXPECT_EQ(bgtypesct, 0);
    EXPECT_TRUE(slab_id_bot.empty());
    EXPECT_EQ(bgtype_ar[ROW_145AZ].suff_ct, 0);
    EXPECT_EQ(bgtype_ar[ROW_145AZ].pos_label, nullptr);
    EXPECT_EQ(find_bgtype("145az"), -1);
    // The second pass shows that completing the table after a reset builds it anew and does not
    // add to it: slab_id_bot has BGTYPE_ROWS entries both times. The reset at the end of each pass
    // also leaves nothing for later tests.
    for (int pass = 0; pass < 2; ++pass) {
        complete_paradigm_table();
        EXPECT_EQ(slab_id_bot.size(), static_cast<std::size_t>(BGTYPE_ROWS));
        EXPECT_EQ(bgtype_ar[ROW_145AZ].suff_ct, 57);
        EXPECT_EQ(find_bgtype("145az"), ROW_145AZ);
        reset_morphology_state();
    }
}

// The label tables are read without completing the paradigm table first. A "?" entry follows the
// labels where one is checked, and a null pointer ends the table: formlabel_v has "?" at 68, just
// past slots 0 to 67 of the longest verb row, "143", and null at 69.
TEST(ParadigmLabels, PrinterLabelTablesHaveTheirExtraAndEndEntries) {
    EXPECT_EQ(test::u8(formlabel_nm[6]), "звателна форма");
    EXPECT_EQ(test::u8(formlabel_nm[18]), "?");
    EXPECT_EQ(formlabel_nm[19], nullptr);
    EXPECT_EQ(test::u8(formlabel_nf[16]), "?");
    EXPECT_EQ(formlabel_nn[4], nullptr);
    EXPECT_EQ(test::u8(formlabel_adj[20]), "?");
    EXPECT_EQ(test::u8(formlabel_v[0]), "1л., ед.ч.");
    EXPECT_EQ(test::u8(formlabel_v[18]), "ед.ч.");
    EXPECT_EQ(test::u8(formlabel_v[22]), "м.р., пълен член");
    EXPECT_EQ(test::u8(formlabel_v[30]), "ед.ч., м.р., непълен член (грешно)");
    EXPECT_EQ(test::u8(formlabel_v[37]), "мн.ч., членувано (грешно)");
    EXPECT_EQ(test::u8(formlabel_v[36]), "мн.ч.");
    EXPECT_EQ(test::u8(formlabel_v[56]), "деепричастие");
    EXPECT_EQ(test::u8(formlabel_v[68]), "?");
    EXPECT_EQ(formlabel_v[69], nullptr);
    EXPECT_EQ(test::u8(vremeW[3]), "повелит. наклонение ");
}

}  // namespace
