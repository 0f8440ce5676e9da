// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/hooks.h"

#include "dictionary/corpus_data.h"
#include "dictionary/status_lines.h"
#include "engine/check_hooks.h"

void install_dictionary_hooks() {
    check_hook.PrintH_Triple = PrintH_Triple;
    check_hook.print_DEL_HARD_data = print_DEL_HARD_data;
    check_hook.print_corpus_data_Double = print_corpus_data_Double;
}
