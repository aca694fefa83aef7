#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

// The first-run privacy notice: shown once per installation, and marked as
// shown ("HasShownPanel" 1, saved at once) the moment it is shown, so a
// player who leaves without closing it does not see it again. Clearing all
// stored data brings it back.
class PrivacyPolicylink : public engine::Component {
    FQ_COMPONENT(PrivacyPolicylink)
public:
    static constexpr std::string_view FirstTimeKey = "HasShownPanel";
    // A placeholder until the game has a published policy; scenes set theirs.
    static constexpr std::string_view default_policy_url = "https://footquiz.example.org/privacy";

    // Set by the scene.
    std::string privacyPolicyUrl { default_policy_url };
    engine::Weak<engine::SceneObject> panel;

    // Opens the policy in the browser (only http and https addresses open).
    void OpenURL();
    void ClosePanel();

protected:
    void on_start() override;
};

}
