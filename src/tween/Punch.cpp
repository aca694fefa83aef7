#include "tween/Punch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tween {

namespace {

class PunchTrack final : public Track {
public:
    PunchTrack(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set,
        engine::Vec3 amount, int vibrato, float elasticity)
        : m_get(std::move(get))
        , m_set(std::move(set))
        , m_amount(amount)
        , m_vibrato(vibrato)
        , m_elasticity(elasticity)
    {
    }

    std::unique_ptr<Track> clone() const override { return std::make_unique<PunchTrack>(*this); }
    void begin() override { m_start = m_get(); }
    void apply(float progress) override
    {
        if (progress == 1.0f)
            m_set(m_start);
        else
            m_set(m_start + punch_offset(m_amount, progress, m_vibrato, m_elasticity));
    }

private:
    std::function<engine::Vec3()> m_get;
    std::function<void(engine::Vec3)> m_set;
    engine::Vec3 m_amount {};
    int m_vibrato { 1 };
    float m_elasticity { 1 };
    engine::Vec3 m_start {};
};

}

engine::Vec3 punch_offset(engine::Vec3 amount, float t, int vibrato, float elasticity)
{
    if (!(t > 0) || t >= 1)
        return {};
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    float wave = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    if (wave < 0)
        wave *= elasticity;
    // Linear decay: the swing is widest at the start and gone at the end.
    return amount * (wave * (1 - t));
}

Tween punch(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set,
    engine::Vec3 amount, float duration, int vibrato, float elasticity)
{
    Tween tween(std::make_unique<PunchTrack>(std::move(get), std::move(set), amount, vibrato, elasticity), duration);
    tween.set_ease(Ease::Linear);
    return tween;
}

}
