#include "ui/AnimPlayer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "services/Log.h"
#include "ui/Group.h"

#include <atomic>

namespace ui {

float AnimPlayer::Clip::length() const
{
    float end = 0;
    for (auto const& t : tracks) {
        if (!t.keys.empty())
            end = std::max(end, t.keys.back().time);
    }
    return end;
}

float AnimPlayer::sample(Track const& track, float t)
{
    auto const& keys = track.keys;
    if (keys.empty())
        return 0;
    if (t <= keys.front().time)
        return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return engine::lerp(keys[i - 1].value, keys[i].value, f);
        }
    }
    return keys.back().value;
}

void AnimPlayer::play(std::string const& clip)
{
    auto it = m_clips.find(clip);
    if (it == m_clips.end()) {
        services::Log::warn("ui", "{0}: no animation clip \"{1}\"", object().path(), clip);
        return;
    }
    if (motion_reduced()) {
        m_playing.clear();
        apply(it->second, it->second.length());
        return;
    }
    m_playing = clip;
    m_time = 0;
    apply(it->second, 0);
}

namespace {
std::atomic<bool> s_motion_reduced { false };
}

void AnimPlayer::set_motion_reduced(bool r)
{
    s_motion_reduced = r;
}

bool AnimPlayer::motion_reduced()
{
    return s_motion_reduced;
}

void AnimPlayer::set_trigger(std::string const& trigger)
{
    auto it = m_triggers.find(trigger);
    if (it == m_triggers.end()) {
        services::Log::warn("ui", "{0}: no animation trigger \"{1}\"", object().path(), trigger);
        return;
    }
    play(it->second);
}

void AnimPlayer::on_frame(float dt)
{
    if (m_playing.empty())
        return;
    auto it = m_clips.find(m_playing);
    if (it == m_clips.end()) {
        m_playing.clear();
        return;
    }
    m_time += m_real_time ? engine::Engine::current().time().real_delta : dt;
    apply(it->second, m_time);
    if (m_time >= it->second.length())
        m_playing.clear();
}

void AnimPlayer::apply(Clip const& clip, float t)
{
    auto& rect = object().rect();
    for (auto const& track : clip.tracks) {
        float v = sample(track, t);
        switch (track.property) {
        case Property::Scale:
            rect.set_scale({ v, v, 1 });
            break;
        case Property::PositionX:
            rect.set_position({ v, rect.position().y });
            break;
        case Property::PositionY:
            rect.set_position({ rect.position().x, v });
            break;
        case Property::Alpha:
            if (auto* g = object().get<Group>())
                g->set_alpha(v);
            break;
        }
    }
}

}
