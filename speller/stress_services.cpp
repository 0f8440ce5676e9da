// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/stress_services.h"

namespace {

void no_stress_source(std::string_view, std::string& out) { out.clear(); }

int no_stress_line(platform::Pane*, std::string_view) { return 0; }

int no_reduction(std::string_view, std::string_view, std::string&, std::FILE*) { return 1; }

}  // namespace

stress_services stress_standins() {
    return {.stress_plus_setname = no_stress_source,
            .reduction = no_reduction,
            .print_stress_setname = no_stress_line};
}
