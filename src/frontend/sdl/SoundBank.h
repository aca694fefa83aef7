#pragma once

#include "services/Sound.h"

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <vector>

namespace frontend {

// The window's sounds: opens the audio device, synthesises every services::SoundKind
// once and installs itself as the player of Sounds. It follows the global
// audio pause (services::Audio): while paused, every channel and the music
// are paused and new sounds are not started. With no audio device the game
// runs silent after one warning.
class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    SoundBank(SoundBank const&) = delete;
    SoundBank& operator=(SoundBank const&) = delete;

    bool available() const { return m_open; }
    void play(services::SoundKind);
    // The window went to the background (or came back): pauses like the flag.
    void set_background(bool);

private:
    void apply_pause();

    bool m_open { false };
    bool m_background { false };
    std::array<std::vector<std::uint8_t>, 5> m_pcm;
    std::array<Mix_Chunk*, 5> m_chunks {};
};

}
