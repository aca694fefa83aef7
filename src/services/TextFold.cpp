#include "services/TextFold.h"

#include <utf8proc.h>

#include <cstdlib>

namespace services {

namespace {

// Latin letters that do not decompose into a base letter and a mark, so
// stripping marks leaves them as they are. Lower case only: the case fold
// has run before.
std::string_view plain_letters(utf8proc_int32_t c)
{
    switch (c) {
    case 0x00F8: return "o";  // ø
    case 0x0142: return "l";  // ł
    case 0x0111: return "d";  // đ
    case 0x00F0: return "d";  // ð
    case 0x00E6: return "ae"; // æ
    case 0x0153: return "oe"; // œ
    case 0x0131: return "i";  // dotless ı
    case 0x00FE: return "th"; // þ
    case 0x0127: return "h";  // ħ
    default: return {};
    }
}

bool dropped(utf8proc_int32_t c)
{
    return c == '\'' || c == '.' || c == '`' || c == 0x00B4 || c == 0x2018 || c == 0x2019 || c == 0x02BC;
}

}

std::string fold_for_search(std::string_view text)
{
    // Invalid bytes are skipped one by one so the rest still folds.
    std::string valid;
    valid.reserve(text.size());
    auto const* bytes = reinterpret_cast<utf8proc_uint8_t const*>(text.data());
    utf8proc_ssize_t length = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t at = 0; at < length;) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes + at, length - at, &c);
        if (used <= 0) {
            ++at;
            continue;
        }
        valid.append(text.substr(static_cast<size_t>(at), static_cast<size_t>(used)));
        at += used;
    }

    utf8proc_uint8_t* mapped = nullptr;
    auto options = static_cast<utf8proc_option_t>(UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK | UTF8PROC_CASEFOLD);
    utf8proc_ssize_t mapped_length = utf8proc_map(reinterpret_cast<utf8proc_uint8_t const*>(valid.data()),
        static_cast<utf8proc_ssize_t>(valid.size()), &mapped, options);
    if (mapped_length < 0)
        return {};

    std::string out;
    out.reserve(static_cast<size_t>(mapped_length));
    bool pending_space = false;
    for (utf8proc_ssize_t at = 0; at < mapped_length;) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t used = utf8proc_iterate(mapped + at, mapped_length - at, &c);
        if (used <= 0)
            break;
        auto piece = std::string_view(reinterpret_cast<char const*>(mapped + at), static_cast<size_t>(used));
        at += used;
        if (dropped(c))
            continue;
        auto category = utf8proc_category(c);
        bool letter = category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
        bool digit = category == UTF8PROC_CATEGORY_ND;
        if (!letter && !digit) {
            pending_space = !out.empty();
            continue;
        }
        if (pending_space)
            out += ' ';
        pending_space = false;
        auto plain = plain_letters(c);
        out += plain.empty() ? piece : plain;
    }
    std::free(mapped);
    return out;
}

int match_rank(std::string_view folded_name, size_t offset)
{
    if (offset == 0)
        return 0;
    return folded_name[offset - 1] == ' ' ? 1 : 2;
}

int best_match_rank(std::string_view folded_name, std::string_view folded_query)
{
    if (folded_query.empty())
        return -1;
    int best = -1;
    for (size_t at = folded_name.find(folded_query); at != std::string_view::npos; at = folded_name.find(folded_query, at + 1)) {
        int rank = match_rank(folded_name, at);
        if (best < 0 || rank < best)
            best = rank;
    }
    return best;
}

}
