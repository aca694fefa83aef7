// The scene list (scenes.json).
#include "support/FuzzSupport.h"

#include "engine/SceneManifest.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz_support::quiet_log();
    auto manifest = engine::SceneManifest::parse(fuzz_support::as_text(data, size), "fuzz.json");
    if (manifest) {
        // Index = position, and every listed scene can be found by name.
        for (std::size_t i = 0; i < manifest->size(); ++i) {
            auto const* entry = manifest->at(static_cast<int>(i));
            fuzz_support::require(entry && entry->index == static_cast<int>(i));
            fuzz_support::require(manifest->find(entry->name) != nullptr);
        }
    }
    return 0;
}
