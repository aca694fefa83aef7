#include "tween/ShakePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace tween {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

std::mt19937& generator()
{
    static std::mt19937 instance { 1 };
    return instance;
}

class ShakeTrack final : public Track {
public:
    ShakeTrack(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set, ShakePath path)
        : m_get(std::move(get))
        , m_set(std::move(set))
        , m_path(std::move(path))
    {
    }

    std::unique_ptr<Track> clone() const override { return std::make_unique<ShakeTrack>(*this); }
    void begin() override { m_start = m_get(); }
    void apply(float progress) override
    {
        if (progress == 1.0f)
            m_set(m_start);
        else
            m_set(m_start + m_path.offset(progress));
    }

private:
    std::function<engine::Vec3()> m_get;
    std::function<void(engine::Vec3)> m_set;
    ShakePath m_path;
    engine::Vec3 m_start {};
};

}

ShakePath::ShakePath(ShakeSettings const& settings, std::function<float()> const& random)
    : m_smooth(settings.mode == ShakeMode::Harmonic)
    , m_snapping(settings.snapping)
{
    auto draw = [&random] {
        float r = random ? random() : shake_random();
        return std::clamp(r, 0.0f, 1.0f);
    };
    int swings = std::max(1, settings.vibrato);
    float spread = std::clamp(settings.randomness, 0.0f, 180.0f) * pi / 180;
    engine::Vec3 strength { std::abs(settings.strength.x), std::abs(settings.strength.y),
        std::abs(settings.strength.z) };

    m_points.reserve(static_cast<size_t>(swings) + 2);
    m_points.push_back({});
    float angle = draw() * 2 * pi;
    float depth = 1; // the z share, flipped with every harmonic swing
    for (int k = 0; k < swings; ++k) {
        if (k > 0) {
            if (m_smooth) {
                angle += pi + (draw() * 2 - 1) * spread;
                depth = -depth;
            } else {
                angle = draw() * 2 * pi;
                depth = draw() * 2 - 1;
            }
        } else if (!m_smooth) {
            depth = draw() * 2 - 1;
        }
        float reach = settings.fade_out ? 1 - static_cast<float>(k) / static_cast<float>(swings) : 1;
        // Each component lies in -1..1, so the point stays inside the box.
        engine::Vec3 direction { std::cos(angle), std::sin(angle), depth };
        m_points.push_back({ direction.x * strength.x * reach, direction.y * strength.y * reach,
            direction.z * strength.z * reach });
    }
    m_points.push_back({});
}

engine::Vec3 ShakePath::offset(float t) const
{
    if (!(t > 0) || t >= 1)
        return {};
    float segments = static_cast<float>(m_points.size() - 1);
    float at = t * segments;
    size_t index = std::min(static_cast<size_t>(at), m_points.size() - 2);
    float local = at - static_cast<float>(index);
    // Harmonic swings ease in and out of each turning point; both blends keep
    // the offset between two points inside the box.
    if (m_smooth)
        local = (1 - std::cos(local * pi)) / 2;
    engine::Vec3 out = engine::lerp(m_points[index], m_points[index + 1], local);
    if (m_snapping)
        out = { std::round(out.x), std::round(out.y), std::round(out.z) };
    return out;
}

void set_shake_seed(uint32_t seed)
{
    generator().seed(seed);
}

float shake_random()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
}

Tween shake(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set,
    float duration, ShakeSettings const& settings, std::function<float()> random)
{
    Tween tween(std::make_unique<ShakeTrack>(std::move(get), std::move(set), ShakePath(settings, random)), duration);
    tween.set_ease(Ease::Linear);
    return tween;
}

}
