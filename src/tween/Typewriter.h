#pragma once

#include "tween/Tween.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tween {

// Rich text as ui::Label takes it: UTF-8 with the styling tags <b>, <i>, <u>,
// <color=...>, <size=...> and their closing forms (</b>, </color>, ...). Any
// other '<', such as "a < b", "<3" or an unknown "<x>", is text.

// The code points of text, tags left out. A malformed UTF-8 byte counts as one.
size_t visible_code_points(std::string_view text);

// The start of `full` showing its first `visible` code points. Tags never
// count and are never split: a tag comes along whole as soon as all the text
// before it shows, so "<b>Hi</b>" at 0 is "<b>", at 2 is "<b>Hi</b>".
std::string typewriter_prefix(std::string_view full, size_t visible);

// A tween revealing `full` a code point at a time over the duration, passing
// each new prefix to `set_text` (only when it changed). Linear ease.
Tween typewriter(std::function<void(std::string const&)> set_text, std::string full, float duration);

}
