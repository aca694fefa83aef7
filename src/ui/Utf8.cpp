#include "ui/Utf8.h"

#include <utf8proc.h>

#include <vector>

namespace ui {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void append(std::string& out, utf8proc_int32_t cp)
{
    utf8proc_uint8_t buf[4];
    auto n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<char const*>(buf), static_cast<size_t>(n));
}

// One decoded piece of the text: a code point, or a byte that is not UTF-8.
struct Piece {
    utf8proc_int32_t cp { -1 };
    char raw { 0 };
};

std::vector<Piece> decode(std::string_view s)
{
    std::vector<Piece> out;
    auto const* p = reinterpret_cast<utf8proc_uint8_t const*>(s.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
    while (left > 0) {
        utf8proc_int32_t cp;
        auto used = utf8proc_iterate(p, left, &cp);
        if (used <= 0) {
            out.push_back({ -1, static_cast<char>(*p) });
            used = 1;
        } else {
            out.push_back({ cp, 0 });
        }
        p += used;
        left -= used;
    }
    return out;
}

bool is_cased(utf8proc_int32_t cp)
{
    auto c = utf8proc_category(cp);
    return c == UTF8PROC_CATEGORY_LU || c == UTF8PROC_CATEGORY_LL || c == UTF8PROC_CATEGORY_LT
        || utf8proc_tolower(cp) != cp || utf8proc_toupper(cp) != cp;
}

// Marks, format characters, modifiers and the apostrophes and points that
// may sit inside a word.
bool is_case_ignorable(utf8proc_int32_t cp)
{
    switch (cp) {
    case 0x27: case 0x2E: case 0x3A: case 0x5E: case 0x60: case 0xA8: case 0xAD: case 0xAF:
    case 0xB4: case 0xB7: case 0xB8: case 0x2018: case 0x2019: case 0x2024: case 0x2027:
        return true;
    default:
        break;
    }
    auto c = utf8proc_category(cp);
    return c == UTF8PROC_CATEGORY_MN || c == UTF8PROC_CATEGORY_ME || c == UTF8PROC_CATEGORY_CF
        || c == UTF8PROC_CATEGORY_LM || c == UTF8PROC_CATEGORY_SK;
}

// A capital sigma ends a word when a cased letter comes before it and none
// after it (case-ignorable code points in between do not count).
bool ends_word(std::vector<Piece> const& text, size_t at)
{
    auto cased_at = [&](size_t i) { return text[i].cp >= 0 && is_cased(text[i].cp); };
    auto ignorable_at = [&](size_t i) { return text[i].cp >= 0 && is_case_ignorable(text[i].cp); };
    bool before = false;
    for (size_t i = at; i-- > 0;) {
        if (ignorable_at(i))
            continue;
        before = cased_at(i);
        break;
    }
    if (!before)
        return false;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (ignorable_at(i))
            continue;
        return !cased_at(i);
    }
    return true;
}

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
        append(out, utf8proc_tolower(cp));
        p += used;
        left -= used;
    }
    return out;
}

std::string utf8_lower_in_locale(std::string_view s, std::string_view locale)
{
    // The locales the game ships (en, fr, ar) follow the root rules; Turkish
    // and Azeri have their own dotted and dotless i.
    auto language = locale.substr(0, locale.find_first_of("-_"));
    bool const turkic = language == "tr" || language == "az";
    auto text = decode(s);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto cp = text[i].cp;
        if (cp < 0) {
            out += text[i].raw;
        } else if (turkic && cp == 'I') {
            // I followed by a combining dot above is a dotted i.
            bool dotted = i + 1 < text.size() && text[i + 1].cp == 0x307;
            append(out, dotted ? 'i' : 0x131);
            if (dotted)
                ++i;
        } else if (cp == 0x130) {
            append(out, 'i');
            if (!turkic)
                append(out, 0x307);
        } else if (cp == 0x3A3) {
            append(out, ends_word(text, i) ? 0x3C2 : 0x3C3);
        } else {
            append(out, utf8proc_tolower(cp));
        }
    }
    return out;
}

}
