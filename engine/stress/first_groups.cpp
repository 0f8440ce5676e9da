// SPDX-License-Identifier: GPL-2.0-or-later
// The rule groups that run before the homograph cascade.
#include "engine/stress/stress_pass.h"

void first_rule_groups(stress_window& /*w*/, const stress_frame& /*frame*/) {}
