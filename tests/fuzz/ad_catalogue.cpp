// The house-ad catalogue (bundled, or read from an address) and the ad
// settings of --ads.
#include "support/FuzzSupport.h"

#include "services/AdCatalogue.h"
#include "services/AdSettings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz_support::quiet_log();
    auto text = fuzz_support::as_text(data, size);
    (void)services::AdCatalogue::parse(text, "fuzz.json");
    (void)services::AdSettings::parse(text, services::AdSettings::defaults(true));
    return 0;
}
