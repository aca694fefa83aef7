#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// Code-point helpers for editing UTF-8 text.
size_t utf8_length(std::string_view);
// Byte offset of code point `index` (the size when index is past the end).
size_t utf8_offset(std::string_view, size_t index);
// Culture-independent lower-casing of every code point (simple one-to-one
// mapping; bytes that are not UTF-8 are kept).
std::string utf8_lower(std::string_view);
// Lower-casing by the rules of a locale ("en", "fr", "ar", "fr-FR", ...): the
// full Unicode case mapping, where one code point may become several (U+0130
// becomes "i" and a combining dot above) and a capital sigma at the end of a
// word becomes the final form. English, French and Arabic have no rules of
// their own beyond that; Turkish and Azeri ("tr", "az") lower-case I to a
// dotless i and U+0130 to a plain i; any other locale gets the root rules.
// Bytes that are not UTF-8 are kept.
//
//     ui::utf8_lower_in_locale("ÉTÉ ΟΔΟΣ", "fr")   // "été οδος"
std::string utf8_lower_in_locale(std::string_view, std::string_view locale);

}
