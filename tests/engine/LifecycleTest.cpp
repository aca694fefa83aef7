#include "engine/Engine.h"
#include "engine/Step.h"
#include "services/Log.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using testing_support::Recorder;
using testing_support::TestEngine;
using Journal = std::vector<std::string>;

namespace {

auto journal() { return std::make_shared<Journal>(); }

}

TEST(Lifecycle, EveryCreationOfABatchRunsBeforeAnyStart)
{
    auto log = journal();
    TestEngine e({ { "a", [log](engine::SceneObject& root) {
                        root.add_child("one").add<Recorder>(log, "one");
                        auto& two = root.add_child("two");
                        two.add<Recorder>(log, "two");
                        two.add_child("three").add<Recorder>(log, "three");
                    } } });
    ASSERT_TRUE(e->load_scene_now("a"));
    EXPECT_EQ(*log, (Journal { "one:create", "one:enable", "two:create", "two:enable", "three:create", "three:enable" }));
    e->run_frame(1.0f / 60);
    EXPECT_EQ(log->size(), 9u);
    EXPECT_EQ((*log)[6], "one:start");
    EXPECT_EQ((*log)[8], "three:start");
}

TEST(Lifecycle, ShowHideAndRemoveFollowTheDocumentedOrder)
{
    auto log = journal();
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& panel = root.add_child("panel");
    panel.set_shown(false);
    auto& rec = panel.add_child("item").add<Recorder>(log, "item");
    e->run_frames(2);
    EXPECT_TRUE(log->empty()) << "a hidden object's components are not created";
    EXPECT_EQ(rec.frames, 0);

    panel.set_shown(true);
    EXPECT_EQ(*log, (Journal { "item:create", "item:enable" }));
    e->run_frame(1.0f / 60);
    EXPECT_EQ(log->back(), "item:start");
    EXPECT_EQ(rec.frames, 1);

    panel.set_shown(false);
    EXPECT_EQ(log->back(), "item:disable");
    e->run_frames(3);
    EXPECT_EQ(rec.frames, 1);

    panel.set_shown(true);
    EXPECT_EQ(log->back(), "item:enable") << "created and started only once";

    engine::Weak<Recorder> weak(&rec);
    engine::Weak<engine::SceneObject> weak_panel(&panel);
    int ticks_after_remove = 0;
    rec.on_ticked = [&ticks_after_remove] { ++ticks_after_remove; };
    panel.remove();
    EXPECT_TRUE(weak) << "removal waits for the end of the frame";
    e->run_frame(1.0f / 60);
    EXPECT_EQ(ticks_after_remove, 0) << "an object waiting for removal gets no ticks";
    EXPECT_FALSE(weak);
    EXPECT_FALSE(weak_panel);
    EXPECT_EQ(log->back(), "item:destroy");
    EXPECT_EQ(root.child_count(), 0u);
}

TEST(Lifecycle, PhysicsTicksFiftyTimesAGameSecondAndCatchesUp)
{
    TestEngine e;
    auto& rec = e->start_empty_scene().root().add_child("p").add<Recorder>();
    e->run_frames(60);
    EXPECT_EQ(rec.physics, 50);
    e->run_frame(0.2f); // a long frame
    EXPECT_EQ(rec.physics, 60);
    e->set_time_scale(0);
    e->run_frames(60);
    EXPECT_EQ(rec.physics, 60);
    e->set_time_scale(0.5f);
    e->run_frames(60);
    EXPECT_EQ(rec.physics, 85);
}

TEST(Lifecycle, CloneCopiesComponentsWithTheirSettings)
{
    auto log = journal();
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& templ = root.add_child("template");
    templ.set_shown(false);
    templ.rect().set_size({ 40, 30 });
    templ.add<Recorder>(log, "copy");
    templ.add_child("inner").add<Recorder>(log, "inner");
    auto& list = root.add_child("list");
    auto& copy = templ.clone_into(list);
    EXPECT_EQ(copy.sibling_index(), 0u);
    EXPECT_EQ(copy.rect().size(), (engine::Vec2 { 40, 30 }));
    EXPECT_TRUE(log->empty()) << "the copy is hidden like its template";
    copy.set_shown(true);
    EXPECT_EQ(*log, (Journal { "copy:create", "copy:enable", "inner:create", "inner:enable" }));
    EXPECT_NE(copy.get<Recorder>(), templ.get<Recorder>());
    auto& second = templ.clone_into(list);
    EXPECT_EQ(second.sibling_index(), 1u) << "a clone goes last";
}

TEST(Lifecycle, SiblingIndexIsReadableAndSettable)
{
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& a = root.add_child("a");
    auto& b = root.add_child("b");
    auto& c = root.add_child("c");
    c.set_sibling_index(0);
    EXPECT_EQ(root.child(0), &c);
    EXPECT_EQ(a.sibling_index(), 1u);
    EXPECT_EQ(b.sibling_index(), 2u);
    a.set_sibling_index(99);
    EXPECT_EQ(root.child(2), &a);
}

TEST(Lifecycle, AFailingHookIsLoggedAndEndsOnlyThatComponentsSetUp)
{
    TestEngine e;
    auto& root = e->start_empty_scene().root();
    auto& o = root.add_child("o");
    Recorder failing;
    failing.on_created = [] { throw std::runtime_error("Words file is not accessible"); };
    auto& rec = o.add<Recorder>(failing);
    auto& other = o.add<Recorder>();
    EXPECT_TRUE(rec.created());
    EXPECT_TRUE(other.created());
    EXPECT_TRUE(services::Log::contains("Recorder.on_create on \"o\" failed: Words file is not accessible"));
    e->run_frame(1.0f / 60);
    EXPECT_EQ(other.frames, 1);
}
