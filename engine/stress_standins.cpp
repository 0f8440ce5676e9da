// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/stress_standins.h"

const void* get_stress_from_conc(const sen_rec* record, std::string& form, char& flag, int mode) {
    (void)record;
    (void)mode;
    form.clear();
    flag = 0;
    return nullptr;
}
