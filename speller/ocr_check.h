// SPDX-License-Identifier: GPL-2.0-or-later
// speller/ocr_check.h: hidden letter confusions of a scanned text: words of the main list that
// become other words of the main list when one letter is read as another that looks like it.
#pragma once
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>

// Longer words are not examined; a word's list of variants is cut to the second length, after a
// whole variant.
inline constexpr std::size_t OCR_WORD_CUT = 127;
inline constexpr std::size_t OCR_VARIANTS_CUT = 1023;
// The collector slot that counts the words with findings.
inline constexpr int OCR_SLOT = 25;

// The colours of the report.
inline constexpr std::uint32_t COL_OCR_HEADING = 0xFF00FF;
inline constexpr std::uint32_t COL_OCR_NUMBER = 0x080808;
inline constexpr std::uint32_t COL_OCR_CAPITALISED = 0xFF55FF;
inline constexpr std::uint32_t COL_OCR_WORD = 0x2A00FF;
inline constexpr std::uint32_t COL_OCR_COUNT = 0xFF0000;
inline constexpr std::uint32_t COL_OCR_VARIANTS = 0x007F00;

// For every word of the right-pane token array (sen_floorR to sen_ndR) that is in the main list,
// tries each occurrence of letter a (or its other case) read as b (in the same case), one at a
// time; a changed word in the main list is a finding. At the first finding the heading
// "потенциални грешки: a -> b" is appended to the pane; after the last word a summary lists each
// word with findings once, by its count in the text (G4 slot 25), with all its variants. Nothing
// is written when nothing is found.
void check_ocr_char(platform::Pane* pane, char a, char b);
