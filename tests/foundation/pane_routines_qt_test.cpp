// SPDX-License-Identifier: GPL-2.0-or-later
// The pane routines on the Qt half, headless.
#include "tests/foundation/pane_routines_behaviour.h"
#include "tests/support/qt_pane_holder.h"

namespace routines {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PaneRoutines, test::QtPaneTraits);
}
