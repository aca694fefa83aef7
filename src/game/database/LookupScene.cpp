#include "game/database/LookupScene.h"

#include "engine/Engine.h"
#include "game/database/QuestionSearchUI.h"
#include "game/shell/Looks.h"
#include "game/shell/THEMEE.h"
#include "ui/EscapeTarget.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/Widgets.h"

namespace game {

namespace {

engine::Color const night_page { 0.07f, 0.09f, 0.12f, 1 };
engine::Color const night_ink { 0.93f, 0.94f, 0.96f, 1 };

}

services::Result<void> build_lookup_scene(engine::BuildContext& context)
{
    auto const& look = ui::default_look();
    auto& theme = add_theme(context.root(), { look.panel, night_page });
    auto& screen = ui::make_panel(context.root(), "Screen", look.panel);
    screen.get<ui::Image>()->set_drawn(false); // the look's background shows through
    ui::make_label(screen, "Title", "Player lookup", { 540, 220 }, { 960, 140 }, 80, look.text).get<ui::Label>()->set_bold(true);
    auto& input = ui::make_input(screen, "PlayerId", "Player number", { 540, 420 }, { 800, 120 });
    auto& search = ui::make_button(screen, "Search", "Search", { 540, 600 }, { 520, 130 });
    auto& result = ui::make_label(screen, "Result", "", { 540, 1050 }, { 960, 640 }, 48, look.text);
    auto* result_label = result.get<ui::Label>();
    result_label->set_rich_text(false);
    result_label->set_alignment(ui::Align::TopLeft);
    auto& back = ui::make_button(screen, "Back", "Back", { 540, 1700 }, { 520, 130 });
    back.add<ui::EscapeTarget>();

    auto& lookup = screen.add<QuestionSearchUI>();
    lookup.inputField = input.get<ui::InputField>();
    lookup.resultText = result_label;
    search.get<ui::Button>()->on_clicked.bind([target = engine::Weak<QuestionSearchUI>(&lookup)] {
        if (auto* ui = target.get())
            ui->SearchPlayer();
    });
    back.get<ui::Button>()->on_clicked.bind([] { engine::Engine::current().load_scene("menu"); });
    follow_look_all(screen, theme, { look.text, night_ink });
    return {};
}

}
