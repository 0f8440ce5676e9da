# SPDX-License-Identifier: GPL-2.0-or-later
# Gives a start folder its run count: writes COUNT into FILE when FILE is not there yet. A count
# that is there is the user's and is never touched, so it survives every rebuild.
#   cmake -DFILE=<start>/alt/set.txt -DCOUNT=<masked 0> -P fresh_run_count.cmake
if(NOT DEFINED FILE OR NOT DEFINED COUNT)
  message(FATAL_ERROR "fresh_run_count.cmake needs FILE and COUNT")
endif()
if(NOT EXISTS "${FILE}")
  file(WRITE "${FILE}" "${COUNT}")
endif()
