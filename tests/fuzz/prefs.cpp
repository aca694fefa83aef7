// The preferences file: whatever it holds, loading never throws, and what
// was loaded survives a save and a load unchanged.
#include "support/FuzzSupport.h"

#include "services/Files.h"
#include "services/Prefs.h"

#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz_support::quiet_log();
    static auto const folder = std::filesystem::temp_directory_path() / ("footquiz-fuzz-prefs-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    auto file = folder / "prefs.json";
    fuzz_support::require(services::write_file(file, fuzz_support::as_text(data, size)).ok());

    services::Prefs prefs(file);
    prefs.load();
    fuzz_support::require(prefs.save().ok());
    services::Prefs again(file);
    again.load();
    fuzz_support::require(!again.dirty());
    for (auto const& key : { "levellock", "Coins", "Number", "DarkMode", "HasShownPanel" })
        fuzz_support::require(prefs.get_int(key, -7) == again.get_int(key, -7));
    return 0;
}
