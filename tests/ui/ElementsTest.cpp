#include "support/TestEngine.h"
#include "ui/AnimPlayer.h"
#include "ui/Dropdown.h"
#include "ui/Group.h"
#include "ui/InputRouter.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "services/Log.h"
#include "ui/Image.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

TEST(Dropdown, ATapOpensTheListAndAPickReportsAndCloses)
{
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    ui::InputRouter router(*e);
    auto& o = ui::make_box(root, "Language", { 540, 400 }, { 600, 100 }, engine::Color::white());
    auto& caption = o.add_child("Caption").add<ui::Label>();
    auto& dd = o.add<ui::Dropdown>();
    dd.set_options({ "English", "Français", "العربية" });
    dd.set_caption(&caption);
    std::vector<int> picks;
    dd.on_changed.add([&](int v) { picks.push_back(v); });

    router.tap({ 540, 400 });
    ASSERT_TRUE(dd.is_open());
    auto* item = o.find_path("List/Item 2");
    ASSERT_NE(item, nullptr);
    router.tap(item->rect().scene_box().center());
    e->run_frame(1.0f / 60); // the closed list goes at the end of the frame
    EXPECT_FALSE(dd.is_open());
    EXPECT_EQ(o.child("List"), nullptr);
    EXPECT_EQ(picks, std::vector<int> { 2 });
    EXPECT_EQ(caption.text(), "العربية");
    dd.set_value(2);
    EXPECT_EQ(picks.size(), 1u) << "the same value reports nothing";
}

TEST(Slider, FollowsThePointerAndClampsCodeValues)
{
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    ui::InputRouter router(*e);
    auto& bar = ui::make_bar(root, "Bar", { 540, 960 }, { 1000, 60 }, engine::Color::black(), engine::Color::white());
    auto& slider = *bar.get<ui::Slider>();
    router.pointer_down({ 290, 960 }); // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    router.pointer_move({ 1040, 960 });
    router.pointer_up({ 1040, 960 });
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.set_value(-3);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_FLOAT_EQ(bar.child("Fill")->get<ui::Image>()->fill_amount(), 0.0f);
}

TEST(AnimPlayer, TriggersPlayClipsToTheirLastKey)
{
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& panel = root.add_child("Pause");
    auto& group = panel.add<ui::Group>();
    auto& anim = panel.add<ui::AnimPlayer>();
    anim.add_clip("open", { { { ui::AnimPlayer::Property::Scale, { { 0, 0.5f }, { 0.5f, 1 } } },
                              { ui::AnimPlayer::Property::Alpha, { { 0, 0 }, { 0.25f, 1 } } } } });
    anim.add_trigger("show", "open");
    e->run_frame(1.0f / 60);
    anim.set_trigger("show");
    EXPECT_FLOAT_EQ(panel.rect().scale().x, 0.5f);
    e->run_frames(15); // 0.25 s
    EXPECT_NEAR(group.alpha(), 1.0f, 1e-4);
    EXPECT_NEAR(panel.rect().scale().x, 0.75f, 0.02f);
    e->run_frames(30);
    EXPECT_FALSE(anim.is_playing());
    EXPECT_FLOAT_EQ(panel.rect().scale().x, 1.0f);
    anim.set_trigger("nothing");
    EXPECT_TRUE(services::Log::contains("no animation trigger \"nothing\""));
}

TEST(Label, PlainTextDropsOnlyKnownTags)
{
    struct Case {
        char const* text;
        char const* plain;
    };
    Case const cases[] = {
        { "<b>Goal</b>", "Goal" },
        { "<color=#FF0000>red</color> card", "red card" },
        { "<size=40>big</size>", "big" },
        { "a < b > c", "a < b > c" },
        { "<3 football", "<3 football" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(ui::strip_rich_text(c.text), c.plain) << c.text;
}
