#include "services/AdCatalogue.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace services {

namespace {

bool is_name(std::string const& s)
{
    if (s.empty() || s.size() > 40)
        return false;
    for (char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

bool is_printable(std::string const& s, std::size_t max)
{
    if (s.empty() || s.size() > max)
        return false;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

}

Result<AdCatalogue> AdCatalogue::parse(std::string_view json, std::string const& where)
{
    if (json.size() > max_bytes)
        return Error { fmt::format("{}: the catalogue is larger than {} bytes", where, max_bytes) };
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return Error { where + ": not a JSON object" };
    auto it = doc.find("ads");
    if (it == doc.end() || !it->is_array() || it->empty())
        return Error { where + ": \"ads\" must be a non-empty list" };
    if (it->size() > max_ads)
        return Error { fmt::format("{}: more than {} ads", where, max_ads) };
    AdCatalogue out;
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto const& entry = (*it)[i];
        auto field = [&](char const* key) -> std::string {
            if (!entry.is_object())
                return {};
            auto f = entry.find(key);
            return f != entry.end() && f->is_string() ? f->get<std::string>() : std::string();
        };
        AdCreative c { field("id"), field("title"), field("text"), field("link") };
        if (!is_name(c.id))
            return Error { fmt::format("{}: ad {}: \"id\" must be a short lowercase name", where, i + 1) };
        if (!is_printable(c.title, max_title))
            return Error { fmt::format("{}: ad {}: \"title\" must be 1 to {} printable bytes", where, i + 1, max_title) };
        if (!is_printable(c.text, max_text))
            return Error { fmt::format("{}: ad {}: \"text\" must be 1 to {} printable bytes", where, i + 1, max_text) };
        if (!is_name(c.link))
            return Error { fmt::format("{}: ad {}: \"link\" must name a screen of the game", where, i + 1) };
        out.ads.push_back(std::move(c));
    }
    return out;
}

}
