#include "tween/Typewriter.h"

#include <algorithm>
#include <cmath>

namespace tween {

namespace {

bool is_styling_tag(std::string_view name)
{
    return name == "b" || name == "i" || name == "u" || name == "color" || name == "size";
}

// The length of the tag starting at `at`, or 0 when there is none. Read the
// way labels read it: up to the next '>', with a name labels style by.
size_t tag_length(std::string_view text, size_t at)
{
    if (at >= text.size() || text[at] != '<')
        return 0;
    size_t close = text.find('>', at);
    if (close == std::string_view::npos)
        return 0;
    std::string_view inside = text.substr(at + 1, close - at - 1);
    if (!inside.empty() && inside.front() == '/')
        inside.remove_prefix(1);
    if (!is_styling_tag(inside.substr(0, inside.find('='))))
        return 0;
    return close + 1 - at;
}

// The length of the code point starting at `at`: its lead byte and the
// continuation bytes after it. A stray continuation byte, or a byte that can
// never lead, stands alone.
size_t code_point_length(std::string_view text, size_t at)
{
    auto lead = static_cast<unsigned char>(text[at]);
    size_t wanted = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    size_t length = 1;
    while (length < wanted && at + length < text.size()
        && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

class TypewriterTrack final : public Track {
public:
    TypewriterTrack(std::function<void(std::string const&)> set_text, std::string full)
        : m_set_text(std::move(set_text))
        , m_full(std::move(full))
        , m_total(visible_code_points(m_full))
    {
    }

    std::unique_ptr<Track> clone() const override { return std::make_unique<TypewriterTrack>(*this); }
    void begin() override { m_shown = npos; }
    void apply(float progress) override
    {
        size_t count = m_total;
        if (progress != 1.0f) {
            float clamped = std::clamp(progress, 0.0f, 1.0f);
            count = std::min(m_total, static_cast<size_t>(std::floor(clamped * static_cast<float>(m_total))));
        }
        if (count == m_shown)
            return;
        m_shown = count;
        m_set_text(count == m_total ? m_full : typewriter_prefix(m_full, count));
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    std::function<void(std::string const&)> m_set_text;
    std::string m_full;
    size_t m_total { 0 };
    size_t m_shown { npos };
};

}

size_t visible_code_points(std::string_view text)
{
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (size_t tag = tag_length(text, i)) {
            i += tag;
            continue;
        }
        i += code_point_length(text, i);
        ++count;
    }
    return count;
}

std::string typewriter_prefix(std::string_view full, size_t visible)
{
    size_t shown = 0;
    size_t i = 0;
    while (i < full.size()) {
        if (size_t tag = tag_length(full, i)) {
            i += tag;
            continue;
        }
        if (shown == visible)
            break;
        i += code_point_length(full, i);
        ++shown;
    }
    return std::string(full.substr(0, i));
}

Tween typewriter(std::function<void(std::string const&)> set_text, std::string full, float duration)
{
    Tween tween(std::make_unique<TypewriterTrack>(std::move(set_text), std::move(full)), duration);
    tween.set_ease(Ease::Linear);
    return tween;
}

}
