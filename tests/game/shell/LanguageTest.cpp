#include "ShellFixture.h"

#include "game/shell/Caption.h"
#include "game/shell/Captions.h"
#include "game/shell/LONGUEE.h"
#include "game/shell/MirrorInRtl.h"
#include "services/Files.h"
#include "services/Locales.h"
#include "services/ScopedServices.h"
#include "support/TestEngine.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

using game::LONGUEE;
using services::Locales;

namespace {

constexpr float frame = 1.0f / 60;

// Three languages with no choice file and no system language, selected by
// position.
Locales::Loaded three_languages()
{
    return Locales::read_folder(std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "assets" / "locale");
}

}

TEST(Language, TheListWaitsForTheServiceThenShowsEveryLanguageAndTheSelectedOne)
{
    services::ScopedServices services;
    auto& locales = services.locales();
    locales.force("fr");
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& dropdown = root.add_child("language").add<ui::Dropdown>();
    auto& longuee = root.add_child("list").add<LONGUEE>();
    longuee.dropdown = &dropdown;
    int picks = 0;
    dropdown.on_changed.add([&](int) { ++picks; });

    for (int i = 0; i < 5; ++i)
        e->run_frame(frame);
    EXPECT_TRUE(dropdown.options().empty()) << "not filled before the service is ready";

    locales.install(three_languages());
    e->run_frame(frame);
    ASSERT_EQ(dropdown.options(), (std::vector<std::string> { "English", "Français", "العربية" }));
    EXPECT_EQ(dropdown.value(), 1) << "the selected language is shown";
    EXPECT_EQ(locales.selected_code(), "fr") << "filling the list selects nothing";
    EXPECT_FALSE(services::file_exists(services.dir() / "locale.txt"));

    dropdown.set_value(2);
    EXPECT_EQ(locales.selected_code(), "ar");
    EXPECT_EQ(picks, 2) << "the scene's listener saw the fill and the pick";
}

TEST(Language, AListInASceneLeftBeforeTheServiceIsReadyIsNeverFilled)
{
    services::ScopedServices services;
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& dropdown = root.add_child("language").add<ui::Dropdown>();
    root.add_child("list").add<LONGUEE>().dropdown = &dropdown;
    e->run_frame(frame);
    e->start_empty_scene("next");
    services.locales().install(three_languages());
    e->run_frame(frame); // the old step is gone with its scene; nothing to reach
    EXPECT_EQ(services.locales().selected_index(), 0);
}

TEST(Language, CaptionsFollowTheLanguageUntilGameCodeTakesTheLabel)
{
    services::ScopedServices services;
    auto& locales = services.locales();
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto label_with = [&](char const* name, char const* text, ui::Align align = ui::Align::Center) -> ui::Label& {
        auto& label = root.add_child(name).add<ui::Label>();
        label.set_text(text);
        label.set_alignment(align);
        return label;
    };
    auto& play = label_with("play", "Play", ui::Align::Left);
    auto& level = label_with("level", "Level 17");
    auto& untranslated = label_with("name", "Lionel Messi");
    auto& board = label_with("board", "Menu");
    game::add_captions(root);
    e->run_frame(frame);
    EXPECT_EQ(play.text(), "Play") << "English until the service is ready";

    locales.install(three_languages());
    locales.select(1);
    e->run_frame(frame);
    EXPECT_EQ(play.text(), "Jouer");
    EXPECT_EQ(level.text(), "Niveau 17");
    EXPECT_EQ(untranslated.text(), "Lionel Messi");
    EXPECT_EQ(play.alignment(), ui::Align::Left);

    board.set_text("Correct!"); // a board message set by game code
    locales.select(2);
    e->run_frame(frame);
    EXPECT_EQ(play.text(), "العب");
    EXPECT_EQ(level.text(), "المستوى 17");
    EXPECT_EQ(board.text(), "Correct!") << "game code's text is left alone";
    EXPECT_EQ(play.alignment(), ui::Align::Right) << "right to left";

    locales.select(0);
    e->run_frame(frame);
    EXPECT_EQ(play.text(), "Play");
    EXPECT_EQ(play.alignment(), ui::Align::Left);
}

TEST(Language, RowsMirrorInArabicAndBack)
{
    services::ScopedServices services;
    auto& locales = services.locales();
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& row = root.add_child("row");
    row.rect().place({ 500, 100 }, { 1000, 200 });
    auto& first = row.add_child("first");
    first.rect().place({ 100, 100 }, { 150, 150 });
    row.add<game::MirrorInRtl>();
    locales.install(three_languages());
    e->run_frame(frame);
    auto x = [&] { return first.rect().scene_box().center().x; };
    float const left = x();
    locales.select(2);
    e->run_frame(frame);
    auto box = row.rect().scene_box();
    EXPECT_NEAR(x(), box.x + box.w - (left - box.x), 0.5f) << "the first item stands on the right";
    locales.select(1);
    e->run_frame(frame);
    EXPECT_NEAR(x(), left, 0.5f);
}
