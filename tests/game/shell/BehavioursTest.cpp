#include "game/shell/Behaviours.h"
#include "game/shell/CHEKinternet.h"
#include "game/shell/PANELpausAnim.h"
#include "game/shell/QuestionAnimator.h"
#include "game/shell/deletijaba.h"
#include "game/shell/tartiib.h"
#include "game/shell/timerlose.h"
#include "services/ScopedServices.h"
#include "support/TestEngine.h"
#include "tween/TweenRunner.h"
#include "ui/AnimPlayer.h"
#include "ui/Button.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::SceneObject;
using game::add_countdown;
using game::add_network_panel;
using game::add_pause_animation;

namespace {

constexpr float frame = 1.0f / 60;

// A live empty scene over fresh services, its frames moving the tweens too.
struct Bench {
    services::ScopedServices services;
    testing_support::TestEngine e;
    SceneObject& root;

    Bench()
        : root(e->start_empty_scene().root())
    {
        tween::runner().clear();
        e->add_frame_hook([](float game_dt, float real_dt) { tween::runner().update(game_dt, real_dt); });
    }
    ~Bench() { tween::runner().clear(); }
    void seconds(float s) { e->run_frames(static_cast<int>(std::lround(s * 60)), frame); }
};

}

TEST(Countdown, CountsFifteenDownOnLabelAndBarThenShowsTheButton)
{
    Bench b;
    auto& button = b.root.add_child("skip").add<ui::Button>();
    auto& timer = add_countdown(b.root, { 500, 500 }, { 600, 120 }, button, engine::Color::black(), engine::Color::white());
    auto& label = *timer.timerText.get();
    auto& bar = *timer.fillImage.get();
    b.e->run_frame(frame);
    EXPECT_EQ(label.text(), "15");
    EXPECT_FLOAT_EQ(bar.fill_amount(), 1);
    EXPECT_FALSE(button.object().shown());
    for (int left = 14; left >= 0; --left) {
        b.seconds(1);
        EXPECT_EQ(label.text(), std::to_string(left));
        EXPECT_NEAR(bar.fill_amount(), left / 15.0f, 1e-5f);
        EXPECT_EQ(button.object().shown(), left == 0) << left;
    }
    EXPECT_FALSE(timer.isCountingDown);
    b.seconds(3);
    EXPECT_EQ(label.text(), "0") << "nothing restarts it";
}

TEST(Countdown, WithoutLabelOrBarTheButtonStillComesAndASecondStartChangesNothing)
{
    Bench b;
    auto& button = b.root.add_child("skip").add<ui::Button>();
    auto& timer = b.root.add_child("timer").add<game::timerlose>();
    timer.targetButton = &button;
    b.e->run_frame(frame);
    b.seconds(7);
    EXPECT_EQ(timer.currentTime, 8);
    timer.StartCountdown();
    EXPECT_EQ(timer.running_steps(), 1u);
    b.seconds(7.5f);
    EXPECT_FALSE(button.object().shown());
    b.seconds(0.5f);
    EXPECT_TRUE(button.object().shown());
}

TEST(QuestionTypewriter, TypesTheQuestionOnceAtTheTypingSpeed)
{
    Bench b;
    auto& label = b.root.add_child("question").add<ui::Label>();
    std::string const forty = "Which club won the 2005 final in Istanb?";
    ASSERT_EQ(forty.size(), 40u);
    label.set_text(forty);
    auto& typer = b.root.add_child("typer").add<game::QuestionAnimator>();
    typer.questionText = &label;
    b.e->run_frame(frame);
    EXPECT_TRUE(typer.hasPlayed);
    ASSERT_NE(label.object().get<ui::Group>(), nullptr) << "a group is added to the label's object";
    EXPECT_FLOAT_EQ(label.object().get<ui::Group>()->alpha(), 1);
    b.seconds(1);
    EXPECT_NEAR(static_cast<double>(label.text().size()), 20, 1);
    b.seconds(0.9f);
    EXPECT_LT(label.text().size(), 40u);
    b.seconds(0.1f);
    EXPECT_EQ(label.text(), forty) << "40 characters at 0.05 s: complete after 2 s";
}

TEST(QuestionTypewriter, TagsComeWholeAndAnEmptyLabelStaysEmpty)
{
    Bench b;
    auto& rich = b.root.add_child("rich").add<ui::Label>();
    rich.set_text("<b>Goal</b>!");
    auto& empty = b.root.add_child("empty").add<ui::Label>();
    for (auto* label : { &rich, &empty })
        b.root.add_child("typer").add<game::QuestionAnimator>().questionText = label;
    b.e->run_frame(frame);
    b.seconds(0.1f);
    EXPECT_EQ(rich.text(), "<b>Go") << "tags take no time";
    b.seconds(0.2f);
    EXPECT_EQ(rich.text(), "<b>Goal</b>!");
    EXPECT_EQ(empty.text(), "");
}

TEST(QuestionTypewriter, ANewTextPutUpWhileTypingIsLeftAlone)
{
    Bench b;
    auto& label = b.root.add_child("question").add<ui::Label>();
    label.set_text("Who scored the winner in the 2010 final?");
    b.root.add_child("typer").add<game::QuestionAnimator>().questionText = &label;
    b.e->run_frame(frame);
    b.seconds(0.5f);
    label.set_text("Next question");
    b.seconds(3);
    EXPECT_EQ(label.text(), "Next question");
}

TEST(NamesList, ElevenNamesIntoNineLabelsFillTheNine)
{
    Bench b;
    auto& names = b.root.add_child("names").add<game::tartiib>();
    std::vector<ui::Label*> labels;
    for (int i = 0; i < 9; ++i) {
        labels.push_back(&b.root.add_child("label").add<ui::Label>());
        names.textElements[static_cast<size_t>(i)] = labels.back();
    }
    names.textElements.resize(9);
    for (int i = 0; i < 11; ++i)
        names.players[static_cast<size_t>(i)] = "Player " + std::to_string(i + 1);
    b.e->run_frame(frame);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(labels[static_cast<size_t>(i)]->text(), "Player " + std::to_string(i + 1));

    // A missing label is skipped.
    auto& gappy = b.root.add_child("gappy").add<game::tartiib>();
    auto& only = b.root.add_child("only").add<ui::Label>();
    gappy.textElements[3] = &only;
    gappy.players[3] = "Xavi";
    b.e->run_frame(frame);
    EXPECT_EQ(only.text(), "Xavi");
}

TEST(NetworkPanel, FollowsTheNetworkAtThePhysicsTick)
{
    Bench b;
    auto& check = add_network_panel(b.root);
    auto& panel = *check.panelTRY.get();
    b.e->run_frame(frame);
    EXPECT_FALSE(panel.shown());
    b.services.platform().set_network_reachable(false);
    b.e->run_frame(0.021f); // one physics tick (50 per second)
    EXPECT_TRUE(panel.shown());
    b.services.platform().set_network_reachable(true);
    b.e->run_frame(0.021f);
    EXPECT_FALSE(panel.shown());
}

TEST(PausePanel, ButtonsPlayTheOpenAndCloseClipsAndHidingIsOnRequest)
{
    Bench b;
    auto& open = b.root.add_child("pause").add<ui::Button>();
    auto& panel = b.root.add_child("PANELpause");
    auto& close = panel.add_child("resume").add<ui::Button>();
    open.on_clicked.bind([&panel] { panel.set_shown(true); });
    panel.set_shown(false);
    add_pause_animation(panel, &open, &close);
    auto& anim = *panel.get<ui::AnimPlayer>();
    EXPECT_TRUE(anim.has_clip("onP"));
    EXPECT_TRUE(anim.has_clip("ofP"));
    b.e->run_frame(frame);
    open.click();
    EXPECT_EQ(anim.playing(), "onP") << "even in the frame the panel is first shown";
    b.seconds(0.5f);
    EXPECT_FALSE(anim.is_playing());
    EXPECT_FLOAT_EQ(panel.get<ui::Group>()->alpha(), 1);
    close.click();
    EXPECT_EQ(anim.playing(), "ofP");

    auto& hider = b.root.add_child("close").add<game::deletijaba>();
    hider.deletijabaaa = &panel;
    hider.deleteI();
    EXPECT_FALSE(panel.shown());
}

TEST(ReduceMotion, TweensAndClipsEndAtOnceWhileDelayedCallsKeepTheirTime)
{
    Bench b;
    tween::runner().set_motion_reduced(true);
    ui::AnimPlayer::set_motion_reduced(true);
    auto& label = b.root.add_child("question").add<ui::Label>();
    label.set_text("Who won the 1966 final?");
    auto& typer = b.root.add_child("typer").add<game::QuestionAnimator>();
    typer.questionText = &label;
    bool called = false;
    tween::runner().delayed_call(engine::Owner::engine_lifetime(), 1, [&] { called = true; });
    auto& panel = b.root.add_child("panel");
    game::add_pause_animation(panel, nullptr, nullptr).Onpause();
    b.e->run_frame(frame);
    b.e->run_frame(frame);
    EXPECT_EQ(label.text(), "Who won the 1966 final?") << "typed at once";
    EXPECT_FALSE(panel.get<ui::AnimPlayer>()->is_playing());
    EXPECT_FLOAT_EQ(panel.get<ui::Group>()->alpha(), 1);
    EXPECT_FALSE(called) << "a delayed call is a rule's wait";
    b.seconds(1);
    EXPECT_TRUE(called);
    tween::runner().set_motion_reduced(false);
    ui::AnimPlayer::set_motion_reduced(false);
}
