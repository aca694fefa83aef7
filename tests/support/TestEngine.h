#pragma once

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// An engine over a small scene list whose scenes are built by functions the
// test gives: {"name", builder}. The builders run like real ones (possibly
// on the background-load thread).
class TestEngine {
public:
    using Build = std::function<void(engine::SceneObject& root)>;

    explicit TestEngine(std::vector<std::pair<std::string, Build>> scenes = {})
    {
        std::vector<engine::SceneEntry> entries;
        engine::SceneBuilders builders;
        auto table = std::make_shared<std::map<std::string, Build>>();
        for (auto& [name, build] : scenes) {
            entries.push_back({ 0, name, "test", {} });
            (*table)[name] = build;
        }
        builders.add("test", [table](engine::BuildContext& ctx) -> services::Result<void> {
            auto it = table->find(ctx.entry().name);
            if (it != table->end() && it->second)
                it->second(ctx.root());
            return {};
        });
        m_engine = std::make_unique<engine::Engine>(engine::SceneManifest(std::move(entries)), std::move(builders), "");
    }

    engine::Engine& operator*() { return *m_engine; }
    engine::Engine* operator->() { return m_engine.get(); }
    engine::Engine& get() { return *m_engine; }

private:
    std::unique_ptr<engine::Engine> m_engine;
};

// A component that writes its lifecycle calls into a shared journal as
// "name:hook".
class Recorder : public engine::Component {
    FQ_COMPONENT(Recorder)
public:
    explicit Recorder(std::shared_ptr<std::vector<std::string>> journal = {}, std::string name = {})
        : m_journal(std::move(journal))
        , m_name(std::move(name))
    {
    }
    int frames { 0 };
    int physics { 0 };
    std::function<void()> on_created;
    std::function<void()> on_ticked;

protected:
    void on_create() override
    {
        note("create");
        if (on_created)
            on_created();
    }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start"); }
    void on_frame(float) override
    {
        ++frames;
        if (on_ticked)
            on_ticked();
    }
    void on_physics(float) override { ++physics; }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

private:
    void note(char const* hook)
    {
        if (m_journal)
            m_journal->push_back(m_name + ":" + hook);
    }
    std::shared_ptr<std::vector<std::string>> m_journal;
    std::string m_name;
};

}
