#pragma once

#include "services/Sound.h"

#include <cstdint>
#include <vector>

namespace frontend {

// Makes the game's sounds from tones and noise at start-up, so no sound
// files ship with the game: mono signed 16-bit samples at the given rate,
// each short, faded in and out so it starts and ends without a click.
class SoundSynth {
public:
    static std::vector<std::int16_t> make(services::SoundKind, int sample_rate);
};

}
