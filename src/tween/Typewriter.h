#pragma once

#include "tween/Tween.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tween {

// Rich text as labels take it: plain UTF-8 with tags such as <b>, </b>,
// <color=#FF0000>, </color>, <size=40>. A tag is '<', an optional '/', a name
// of letters (then letters, digits, '-' or '_'), an optional '=value' without
// '<' or '>', and '>'. Anything else, a lone '<' included, is text.

// The code points of text, tags left out. A malformed UTF-8 byte counts as one.
size_t visible_code_points(std::string_view text);

// The start of `full` showing its first `visible` code points. Tags never
// count and are never split: a tag comes along whole as soon as all the text
// before it shows, so "<b>Hi</b>" at 0 is "<b>", at 2 is "<b>Hi</b>".
std::string typewriter_prefix(std::string_view full, size_t visible);

// A tween revealing `full` a code point at a time over the duration, passing
// each new prefix to `set_text` (only when it changed). Linear ease.
Tween typewriter(std::function<void(std::string)> set_text, std::string full, float duration);

}
