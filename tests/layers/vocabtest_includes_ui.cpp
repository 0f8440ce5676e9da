// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled as a file of the vocabulary test's logic would be, with its include folders only: it
// must fail, since that logic stands below the windows and cannot see their headers.
#include "vocabtest/test.h"
#include "ui/windows.h"
