// SPDX-License-Identifier: GPL-2.0-or-later
// ui/welcome.h: the box that greets the user on the program's first run.
#pragma once
#include <string>

struct welcome_box {
    bool text_window;  // the box belongs to the text window (emptied first), else to the main one
    std::u16string caption;
    std::u16string text;
};

// The box for the edition the settings choose: corpus, machine translation, spell checker (the
// text window's three) or the dictionary; the first that is on decides.
welcome_box welcome_for(bool corpus, bool machine_translation, bool spell_checker);
