#include "frontend/sdl/SoundBank.h"

#include "frontend/sdl/SoundSynth.h"
#include "services/Audio.h"
#include "services/Log.h"

#include <SDL.h>

#include <cstring>

namespace frontend {

SoundBank::SoundBank()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        services::Log::warn("sound", "No audio device ({0}); the game runs silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        services::Log::warn("sound", "No audio device ({0}); the game runs silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(8);
    for (int k = 0; k < 5; ++k) {
        auto mono = SoundSynth::make(static_cast<services::SoundKind>(k), rate);
        // The mixer was asked for 16-bit samples; only rate and channel count may differ.
        std::vector<std::int16_t> frames(mono.size() * static_cast<size_t>(channels));
        for (size_t i = 0; i < mono.size(); ++i) {
            for (int c = 0; c < channels; ++c)
                frames[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = mono[i];
        }
        auto& bytes = m_pcm[static_cast<size_t>(k)];
        bytes.resize(frames.size() * sizeof(std::int16_t));
        std::memcpy(bytes.data(), frames.data(), bytes.size());
        m_chunks[static_cast<size_t>(k)] = Mix_QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
    }
    services::Sound::set_player([this](services::SoundKind k) { play(k); });
    services::Audio::set_on_paused_changed([this](bool) { apply_pause(); });
    apply_pause();
}

SoundBank::~SoundBank()
{
    if (!m_open)
        return;
    services::Sound::set_player({});
    services::Audio::set_on_paused_changed({});
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto* c : m_chunks) {
        if (c)
            Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundBank::play(services::SoundKind kind)
{
    if (!m_open || services::Audio::paused() || m_background)
        return;
    if (auto* chunk = m_chunks[static_cast<size_t>(kind)])
        Mix_PlayChannel(-1, chunk, 0);
}

void SoundBank::set_background(bool background)
{
    m_background = background;
    apply_pause();
}

void SoundBank::apply_pause()
{
    if (!m_open)
        return;
    if (services::Audio::paused() || m_background) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}
