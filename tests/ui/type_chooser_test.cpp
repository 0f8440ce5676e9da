// SPDX-License-Identifier: GPL-2.0-or-later
// The inflection-type chooser: its items and sub-menus as built at start-up, the row each command
// names, and the type name each label carries against the name of the row its command names.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/encoding.h"
#include "morphology/paradigms.h"
#include "tests/support/foundation_test.h"
#include "ui/context_menus.h"
#include "ui/state.h"
#include "ui/type_chooser.h"

namespace {

using platform::Menu;
using platform::MenuItem;

class TypeChooser : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        test::StateTest<reset_ui_state>::SetUp();
        build_context_menus();
        build_type_chooser();
    }
};

const MenuItem* find_label(const Menu& menu, std::u16string_view label) {
    for (const MenuItem& item : menu)
        if (item.label == label) return &item;
    return nullptr;
}

// Every command item of the menu and its sub-menus, the edit menu left out.
void paradigm_items(const Menu& menu, std::vector<const MenuItem*>& out) {
    for (const MenuItem& item : menu) {
        if (item.type == MenuItem::Type::submenu) {
            if (item.label != u"Едит") paradigm_items(item.items, out);
        } else if (item.type == MenuItem::Type::command && type_chooser_row(item.id)) {
            out.push_back(&item);
        }
    }
}

// A type name as compared: without leading zeros, in lower case, the Cyrillic look-alikes of a,
// c and e read as Latin.
std::string comparable(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (out.empty() && c == '0' && i + 1 < name.size()) continue;
        if (c == 0xE0 || c == 0xC0)  // а А
            out += 'a';
        else if (c == 0xF1 || c == 0xD1)  // с С
            out += 'c';
        else if (c == 0xE5 || c == 0xC5)  // е Е
            out += 'e';
        else
            out += static_cast<char>(std::tolower(c));
    }
    return out;
}

// The type name a label carries: its last word when that begins with a digit (before a comment
// on persons in parentheses), the Latin first word of the foreign-name items, or the name in
// parentheses of "без тип"; empty for a label that carries none.
std::string label_type_name(std::u16string_view label) {
    std::string text = utf16_to_cp1251(label);
    if (const std::size_t p = text.find(" (\xEB\xE8\xF6\xE5"); p != std::string::npos)  // " (лице"
        text.resize(p);
    if (const std::size_t open = text.rfind('(');
        open != std::string::npos && text.back() == ')' &&
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyz", open + 1) == text.size() - 1)
        return text.substr(open + 1, text.size() - open - 2);
    const std::size_t space = text.rfind(' ');
    const std::string last = text.substr(space == std::string::npos ? 0 : space + 1);
    if (!last.empty() && std::isdigit(static_cast<unsigned char>(last[0]))) return last;
    const std::string first = text.substr(0, text.find(' '));
    if (!first.empty() &&
        first.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos)
        return first;
    return "";
}

TEST_F(TypeChooser, TheChooserHoldsItsItemsTheFiveSubMenusAndTheEditMenuLast) {
    ASSERT_EQ(hMenuPopupBgType.size(), 49U);
    EXPECT_EQ(hMenuPopupBgType.front().id, ID_CM_COPY);
    EXPECT_EQ(hMenuPopupBgType.front().label, u"&Copy");
    EXPECT_EQ(hMenuPopupBgType[4].type, MenuItem::Type::separator);
    const MenuItem& edit = hMenuPopupBgType.back();
    EXPECT_EQ(edit.label, u"Едит");
    EXPECT_EQ(edit.items, hMenuPopupEdit);
    EXPECT_FALSE(hMenuPopupEdit.empty());
    const std::vector<std::pair<std::u16string_view, const Menu*>> subs = {
        {u"м.р. съществително", &hMenuPopupBgMale},
        {u"ж.р. съществително", &hMenuPopupBgFemale},
        {u"ср.р. съществително", &hMenuPopupBgNeutral},
        {u"глагол", &hMenuPopupBgVerb},
        {u"прилагателно", &hMenuPopupBgAdj}};
    for (const auto& [label, menu] : subs) {
        const MenuItem* sub = find_label(hMenuPopupBgType, label);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->type, MenuItem::Type::submenu);
        EXPECT_EQ(sub->items, *menu);
    }
    EXPECT_EQ(hMenuPopupBgMale.size(), 35U);
    EXPECT_EQ(hMenuPopupBgFemale.size(), 8U);
    EXPECT_EQ(hMenuPopupBgNeutral.size(), 11U);
    EXPECT_EQ(hMenuPopupBgVerb.size(), 27U);
    EXPECT_EQ(hMenuPopupBgAdj.size(), 11U);
    ASSERT_NE(find_label(hMenuPopupBgType, u"ДРУГ ТИП"), nullptr);
    EXPECT_EQ(find_label(hMenuPopupBgType, u"ДРУГ ТИП")->id, ID_OTHER_TYPE);
}

TEST_F(TypeChooser, TheSameParadigmSendsTheSameCommandFromTheChooserAndFromItsSubMenu) {
    const MenuItem* chooser =
        find_label(hMenuPopupBgType, u"- (лъч, месец) лъч, лъча, лъчът, лъчи, лъчите 007");
    const MenuItem* male =
        find_label(hMenuPopupBgMale, u"- (лъч, месец) лъч, лъча, лъчът; лъчи, лъчите 7");
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(male, nullptr);
    EXPECT_EQ(chooser->id, 8270);
    EXPECT_EQ(male->id, 8270);
    EXPECT_EQ(type_chooser_row(8270), 18);
    EXPECT_EQ(std::string_view(bgtype_ar[18].name), "7");
    const MenuItem* none = find_label(hMenuPopupBgType, u"без тип (unclassified)");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->id, 8755);
    EXPECT_EQ(type_chooser_row(8755), 503);
    EXPECT_EQ(std::string_view(bgtype_ar[503].name), "unclassified");
}

TEST(TypeChooserRows, OnlyIdsOfTheTablesRowsNameAParadigm) {
    struct Case {
        int id;
        std::optional<int> row;
    };
    const Case cases[] = {{8251, std::nullopt},
                          {8252, 0},
                          {IncID(BGTYPE_ROWS - 1), BGTYPE_ROWS - 1},
                          {IncID(BGTYPE_ROWS), std::nullopt},
                          {8760, std::nullopt},
                          {8799, std::nullopt},
                          {8800, std::nullopt},
                          {ID_OTHER_TYPE, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(type_chooser_row(c.id), c.row) << c.id;
    EXPECT_EQ(IncID(18), 8270);
}

TEST_F(TypeChooser, EachLabelsTypeNameIsTheNameOfTheRowItsCommandNames) {
    std::vector<const MenuItem*> items;
    paradigm_items(hMenuPopupBgType, items);
    ASSERT_EQ(items.size(), 36U + 35U + 8U + 11U + 27U + 11U);
    int named = 0;
    for (const MenuItem* item : items) {
        const std::string name = label_type_name(item->label);
        if (name.empty()) continue;
        ++named;
        const int row = *type_chooser_row(item->id);
        EXPECT_EQ(comparable(name), comparable(bgtype_ar[static_cast<std::size_t>(row)].name))
            << utf16_to_utf8(item->label) << " row " << row;
    }
    EXPECT_GT(named, 120);
}

}  // namespace
