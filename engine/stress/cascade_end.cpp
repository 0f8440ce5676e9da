// SPDX-License-Identifier: GPL-2.0-or-later
// What follows the homograph cascade.
#include "engine/stress/stress_pass.h"

void end_of_cascade(stress_window& /*w*/, const stress_frame& /*frame*/) {}
