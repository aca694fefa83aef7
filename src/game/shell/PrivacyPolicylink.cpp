#include "game/shell/PrivacyPolicylink.h"

#include "engine/SceneObject.h"
#include "services/Log.h"
#include "services/Platform.h"
#include "services/Prefs.h"
#include "services/Services.h"

namespace game {

void PrivacyPolicylink::on_start()
{
    auto& prefs = services::prefs();
    auto* notice = panel.get();
    if (prefs.get_int(FirstTimeKey, 0) != 0) {
        if (notice)
            notice->set_shown(false);
        return;
    }
    if (notice)
        notice->set_shown(true);
    prefs.set_int(FirstTimeKey, 1);
    if (auto saved = prefs.save(); !saved)
        services::Log::error("privacy", "The privacy notice could not be marked as shown: {0}", saved.error());
}

void PrivacyPolicylink::OpenURL()
{
    services::platform().open_url(privacyPolicyUrl);
}

void PrivacyPolicylink::ClosePanel()
{
    if (auto* notice = panel.get())
        notice->set_shown(false);
}

}
