#include "frontend/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {

struct Note {
    double frequency; // Hz
    double start;     // seconds
    double length;    // seconds
    double level;     // 0 to 1
    bool square { false };
};

// Sum of notes, each with a quick attack and an exponential decay.
std::vector<float> render(std::vector<Note> const& notes, int rate)
{
    double end = 0;
    for (auto const& n : notes)
        end = std::max(end, n.start + n.length);
    std::vector<float> out(static_cast<size_t>(end * rate) + 1, 0.0f);
    for (auto const& n : notes) {
        auto first = static_cast<size_t>(n.start * rate);
        auto count = static_cast<size_t>(n.length * rate);
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            double phase = 2 * std::numbers::pi * n.frequency * t;
            double wave = n.square ? (std::sin(phase) >= 0 ? 0.6 : -0.6) : std::sin(phase) + 0.25 * std::sin(2 * phase);
            double attack = std::min(1.0, t / 0.004);
            double decay = std::exp(-4.0 * t / n.length);
            double release = std::min(1.0, (n.length - t) / 0.01);
            out[first + i] += static_cast<float>(wave * n.level * attack * decay * std::max(0.0, release));
        }
    }
    return out;
}

std::vector<Note> notes_for(services::SoundKind kind)
{
    switch (kind) {
    case services::SoundKind::Tap:
        return { { 1400, 0, 0.045, 0.5 } };
    case services::SoundKind::Right:
        return { { 784, 0, 0.12, 0.45 }, { 1175, 0.09, 0.22, 0.45 } };
    case services::SoundKind::Wrong:
        return { { 196, 0, 0.28, 0.35, true }, { 185, 0.0, 0.28, 0.2, true } };
    case services::SoundKind::Win:
        return { { 523, 0, 0.16, 0.4 }, { 659, 0.12, 0.16, 0.4 }, { 784, 0.24, 0.16, 0.4 }, { 1047, 0.36, 0.45, 0.45 } };
    case services::SoundKind::Lose:
        return { { 392, 0, 0.22, 0.4 }, { 330, 0.2, 0.22, 0.4 }, { 262, 0.4, 0.5, 0.4 } };
    }
    return {};
}

}

std::vector<std::int16_t> SoundSynth::make(services::SoundKind kind, int rate)
{
    auto wave = render(notes_for(kind), rate);
    // Normalise to 70% of full scale: loud enough, never clipped.
    float peak = 0;
    for (float s : wave)
        peak = std::max(peak, std::abs(s));
    float gain = peak > 0 ? 0.7f / peak : 0;
    std::vector<std::int16_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(wave[i] * gain * 32767.0f));
    return out;
}

}
