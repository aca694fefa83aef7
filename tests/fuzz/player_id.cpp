// The player number typed into the lookup screen.
#include "support/FuzzSupport.h"

#include "game/database/QuestionSearchUI.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz_support::quiet_log();
    auto text = fuzz_support::as_text(data, size);
    auto id = game::QuestionSearchUI::parse_player_id(text);
    if (id) {
        // A number read back is the number written: its digits are in the text.
        auto digits = std::to_string(*id < 0 ? -static_cast<long long>(*id) : static_cast<long long>(*id));
        fuzz_support::require(text.find(digits) != std::string_view::npos);
    }
    return 0;
}
