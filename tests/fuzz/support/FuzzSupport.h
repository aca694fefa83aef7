#pragma once

#include "services/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput; libFuzzer
// drives it in the fuzz build, ReplayMain.cpp over the seed corpus in the
// normal build (so every seed is a regression test).
namespace fuzz_support {

inline std::string_view as_text(std::uint8_t const* data, std::size_t size)
{
    return { reinterpret_cast<char const*>(data), size };
}

// Log lines go to the in-memory capture only, emptied for every input:
// printing every refusal of every input would make the fuzzer crawl.
inline void quiet_log()
{
    static bool const once = [] {
        services::Log::set_stderr_enabled(false);
        return true;
    }();
    (void)once;
    services::Log::clear_capture();
}

// An invariant that must hold for every input; a broken one is a finding.
inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}
