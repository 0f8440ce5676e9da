// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/entry_text.h: how a stored definition is shown: its sense marks as numbers,
// its origin labels hidden.
#pragma once
#include <string>
#include <string_view>

// out becomes src (Windows-1251) with every "# " sense mark numbered "1. ", "2. ", ... (the count
// starting again after every "@") and every "@ " group mark made "I. " to "IX. ", then "X?. ";
// out is empty when src holds no mark, and callers then show src itself.
void number_signs_to_numbers(std::string_view src, std::string& out);

// The origin labels " [BULK]", " [AUTO]", " [B]", " (M)", " (M2)", " (M3)" and " (E)" removed from
// text, the other buffer taking each label's result in turn, with its blanks tidied
// (remove_extra_spaces) after a label that was there. Returns the buffer that holds the result;
// other points to the one that does not, free as scratch.
std::u16string& remove_bulk_labelW(std::u16string& text, std::u16string& spare,
                                   std::u16string*& other);
std::string& remove_bulk_labelA(std::string& text, std::string& spare, std::string*& other);
