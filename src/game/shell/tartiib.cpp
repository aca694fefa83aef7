#include "game/shell/tartiib.h"

#include "ui/Label.h"

#include <algorithm>

namespace game {

void tartiib::on_start()
{
    auto const n = std::min(players.size(), textElements.size());
    for (size_t i = 0; i < n; ++i) {
        if (auto* label = textElements[i].get())
            label->set_text(players[i]);
    }
}

}
