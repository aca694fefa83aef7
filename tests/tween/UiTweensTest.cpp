#include "TweenTestSupport.h"

#include "engine/SceneObject.h"
#include "tween/TweenRunner.h"
#include "tween/UiTweens.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

using namespace tween;
using namespace tween_test;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

struct UiTweens : ::testing::Test {
    engine::SceneObject root { "root" };
    engine::SceneObject& panel = root.add_child("panel");
    engine::SceneObject& cell = panel.add_child("cell");
    ui::Image& image = cell.add<ui::Image>();
    ui::Label& label = cell.add<ui::Label>();
    TweenRunner runner;

    void SetUp() override
    {
        panel.rect().set_position({ 100, 50 });
        panel.rect().set_scale({ 2, 2, 1 });
        cell.rect().set_position({ 10.5f, -20.25f });
        image.set_color({ 0.2f, 0.4f, 0.6f, 0.8f });
        label.set_color(Color::black());
    }
};

TEST_F(UiTweens, FadesScalesAndMovesEndOnTheTarget)
{
    Color const gold { 1, 0.84f, 0, 1 };
    runner.add(unowned, fade_color(image, gold, 0.3f));
    runner.add(unowned, fade_alpha(label, 0.25f, 0.4f).set_ease(Ease::OutBounce));
    runner.add(unowned, scale_y_to(cell, 0.0f, 0.2f));
    runner.add(unowned, move_to_scene_position(panel, { 300, 700 }, 0.5f).set_delay(0.1f));
    run_for(runner, 0.3f);
    EXPECT_EQ(image.color(), gold);
    EXPECT_EQ(cell.rect().scale(), (Vec3 { 1, 0, 1 })); // only y moved
    EXPECT_NE(label.color().a, 0.25f);
    run_for(runner, 0.3f);
    EXPECT_EQ(label.color(), Color::black().with_alpha(0.25f));
    EXPECT_NEAR(panel.rect().scene_position().x, 300, 1e-3f);
    EXPECT_NEAR(panel.rect().scene_position().y, 700, 1e-3f);

    runner.add(unowned, fade_alpha(image, 0, 0.2f));
    runner.add(unowned, fade_color(label, gold, 0.2f));
    runner.add(unowned, scale_to(cell, { 1.5f, 1.5f, 1 }, 0.2f));
    runner.add(unowned, move_to(cell, { -4, 8 }, 0.2f));
    run_for(runner, 0.2f);
    EXPECT_EQ(image.color(), gold.with_alpha(0));
    EXPECT_EQ(label.color(), gold);
    EXPECT_EQ(cell.rect().scale(), (Vec3 { 1.5f, 1.5f, 1 }));
    EXPECT_EQ(cell.rect().position(), (Vec2 { -4, 8 }));
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(UiTweens, PunchAndShakeComeBackToWhereTheyStarted)
{
    Vec2 const home = cell.rect().position();
    Vec3 const size = cell.rect().scale();
    runner.add(unowned, punch_scale(cell, { 0.3f, 0.3f, 0 }, 0.4f, 6, 0.5f));
    runner.add(unowned, punch_position(panel, { 0, -30, 0 }, 0.5f));
    set_shake_seed(3);
    runner.add(unowned, shake_position(cell, 0.75f, { 12, 12, 0 }, 20, 90, true));
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        runner.update(frame, frame);
        Vec2 p = cell.rect().position();
        moved = moved || p != home;
        EXPECT_LE(std::abs(p.x - home.x), 12.5f);
        EXPECT_LE(std::abs(p.y - home.y), 12.5f);
        EXPECT_LE(cell.rect().scale().x, size.x + 0.3f);
        EXPECT_EQ(cell.rect().scale().z, size.z);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(cell.rect().position(), home);
    EXPECT_EQ(cell.rect().scale(), size);
    EXPECT_EQ(panel.rect().position(), (Vec2 { 100, 50 }));
}

TEST_F(UiTweens, TypewriteRevealsTheLabel)
{
    label.set_text("old");
    runner.add(unowned, typewrite(label, "<b>Messi</b> scores", 1.0f).set_delay(0.5f));
    run_for(runner, 0.25f);
    EXPECT_EQ(label.text(), "old");
    run_for(runner, 0.55f); // 0.3 s of 1 s: 3.6 of 12 code points
    EXPECT_EQ(label.text(), "<b>Mes");
    run_for(runner, 0.7f);
    EXPECT_EQ(label.text(), "<b>Messi</b> scores");
}

TEST_F(UiTweens, KillCompleteAndRemovalGoByTheElement)
{
    runner.add(unowned, fade_alpha(image, 0, 1));
    runner.add(unowned, fade_alpha(label, 0, 1));
    runner.add(unowned, scale_to(cell, { 3, 3, 3 }, 1));
    run_for(runner, 0.5f);
    Color image_mid = image.color();
    runner.kill(&image);
    runner.complete(&cell);
    run_for(runner, 0.1f);
    EXPECT_EQ(image.color(), image_mid);
    EXPECT_EQ(cell.rect().scale(), (Vec3 { 3, 3, 3 }));
    EXPECT_EQ(runner.size(), 1u); // the label's fade

    // Gone elements: their tweens end without touching freed memory (the
    // sanitizer build catches a stray write here).
    runner.add(unowned, scale_to(cell, { 0, 0, 0 }, 1));
    cell.remove();
    run_for(runner, 1.0f);
    EXPECT_EQ(runner.size(), 0u);
}

}
