// SPDX-License-Identifier: GPL-2.0-or-later
// ui/main.cpp: the program's entry.
#include <cstdio>

int main() {
    std::puts("slovo: the language layers and windows are not built yet; nothing to show.");
    return 0;
}
