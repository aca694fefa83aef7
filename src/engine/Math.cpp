#include "engine/Math.h"

namespace engine {

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

std::optional<Color> Color::from_hex(std::string_view hex)
{
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9))
        return std::nullopt;
    float channels[4] = { 0, 0, 0, 1 };
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = hex_digit(hex[1 + i * 2]);
        int lo = hex_digit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color { channels[0], channels[1], channels[2], channels[3] };
}

}
