#pragma once

#include "engine/Math.h"

#include <string_view>

namespace game {

// The cell colours of the word-guess board, shared by everything that paints
// a verdict.
class coler {
public:
    // "#RRGGBB": each byte pair divided by 255, alpha 1. Bad notation reads
    // as opaque black (the palettes are fixed, so that never happens).
    static engine::Color FromHex(std::string_view hex);

    static engine::Color const Grey;
    static engine::Color const Yellow;
    static engine::Color const Green;
};

}
