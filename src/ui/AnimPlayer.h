#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <map>
#include <string>
#include <vector>

namespace ui {

// Plays named clips on its object. A clip is a set of keyframed tracks over
// the object's own properties; a trigger names the clip it starts. Clips play
// in game time unless the player is set to real time (pause panels animate
// while the game is paused).
class AnimPlayer : public engine::Component {
    FQ_COMPONENT(AnimPlayer)
public:
    enum class Property { Scale, PositionX, PositionY, Alpha };
    struct Key {
        float time;
        float value;
    };
    struct Track {
        Property property;
        std::vector<Key> keys; // in time order
    };
    struct Clip {
        std::vector<Track> tracks;
        float length() const;
    };

    void add_clip(std::string name, Clip clip) { m_clips[std::move(name)] = std::move(clip); }
    void add_trigger(std::string trigger, std::string clip) { m_triggers[std::move(trigger)] = std::move(clip); }
    bool has_clip(std::string const& name) const { return m_clips.contains(name); }

    // Starts a clip from its beginning; an unknown name is logged and ignored.
    void play(std::string const& clip);
    void set_trigger(std::string const& trigger);
    std::string const& playing() const { return m_playing; }
    bool is_playing() const { return !m_playing.empty(); }
    void set_real_time(bool r) { m_real_time = r; }
    // With motion reduced (a player's setting), a clip shows its last frame
    // at once.
    static void set_motion_reduced(bool);
    static bool motion_reduced();

    // Samples a clip's track at a time (keys held before the first and after the last).
    static float sample(Track const&, float t);

protected:
    void on_frame(float dt) override;

private:
    void apply(Clip const&, float t);
    std::map<std::string, Clip> m_clips;
    std::map<std::string, std::string> m_triggers;
    std::string m_playing;
    float m_time { 0 };
    bool m_real_time { false };
};

}
