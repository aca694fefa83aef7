// The line rule of the text resources ("Words", "WordTENBALL").
#include "support/FuzzSupport.h"

#include "engine/TextResource.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz_support::quiet_log();
    auto text = fuzz_support::as_text(data, size);
    auto entries = engine::TextResource::split_entries(text, "fuzz");
    // One entry per line: entry k is line k + 1, whatever the bytes.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    fuzz_support::require(entries.size() == lines);
    for (auto const& e : entries) {
        fuzz_support::require(e.find('\n') == std::string::npos);
        if (!e.empty()) {
            fuzz_support::require(e.front() != ' ' && e.front() != '\t' && e.front() != '\r');
            fuzz_support::require(e.back() != ' ' && e.back() != '\t' && e.back() != '\r');
        }
    }
    return 0;
}
