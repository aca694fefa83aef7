#include "ui/Label.h"

namespace ui {

namespace {

bool is_known_tag(std::string_view tag)
{
    // tag is the text between '<' and '>'.
    if (!tag.empty() && tag.front() == '/')
        tag.remove_prefix(1);
    auto eq = tag.find('=');
    auto name = tag.substr(0, eq);
    return name == "b" || name == "i" || name == "u" || name == "color" || name == "size";
}

}

std::string strip_rich_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            auto close = text.find('>', i);
            if (close != std::string_view::npos && is_known_tag(text.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Label::plain_text() const
{
    return m_rich_text ? strip_rich_text(m_text) : m_text;
}

}
