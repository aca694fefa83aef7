#include "game/shell/LONGUEE.h"

#include "services/Locales.h"
#include "services/Services.h"
#include "ui/Dropdown.h"

#include <string>
#include <vector>

namespace game {

void LONGUEE::on_start()
{
    start_step(fill());
}

engine::Step LONGUEE::fill()
{
    co_await engine::wait_until([] { return services::locales().ready(); });
    auto& locales = services::locales();
    std::vector<std::string> options;
    int current = 0;
    for (size_t i = 0; i < locales.available().size(); ++i) {
        options.push_back(locales.available()[i].name);
        if (static_cast<int>(i) == locales.selected_index())
            current = static_cast<int>(i);
    }
    auto* list = dropdown.get();
    if (!list)
        co_return;
    list->set_options(std::move(options));
    list->set_value(current);
    engine::Weak<LONGUEE> self(this);
    list->on_changed.add([self](int index) {
        if (auto* l = self.get())
            l->LocaleSelected(index);
    });
}

void LONGUEE::LocaleSelected(int index)
{
    services::locales().select(index);
}

}
