#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// Code-point helpers for editing UTF-8 text.
size_t utf8_length(std::string_view);
// Byte offset of code point `index` (the size when index is past the end).
size_t utf8_offset(std::string_view, size_t index);
// Culture-independent lower-casing of every code point.
std::string utf8_lower(std::string_view);

}
