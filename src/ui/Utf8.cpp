#include "ui/Utf8.h"

#include <utf8proc.h>

namespace ui {

namespace {
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}

size_t utf8_length(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s) {
        if (!is_continuation(c))
            ++n;
    }
    return n;
}

size_t utf8_offset(std::string_view s, size_t index)
{
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!is_continuation(static_cast<unsigned char>(s[i]))) {
            if (seen == index)
                return i;
            ++seen;
        }
    }
    return s.size();
}

std::string utf8_lower(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    auto const* p = reinterpret_cast<utf8proc_uint8_t const*>(s.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
    while (left > 0) {
        utf8proc_int32_t cp;
        auto used = utf8proc_iterate(p, left, &cp);
        if (used <= 0) {
            // Not UTF-8: keep the byte as it is.
            out += static_cast<char>(*p);
            ++p;
            --left;
            continue;
        }
        utf8proc_uint8_t buf[4];
        auto n = utf8proc_encode_char(utf8proc_tolower(cp), buf);
        out.append(reinterpret_cast<char const*>(buf), static_cast<size_t>(n));
        p += used;
        left -= used;
    }
    return out;
}

}
