#pragma once

#include "engine/SceneManifest.h"
#include "services/Result.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

class Scene;
class SceneObject;

// What a builder gets: the manifest entry, the level's content file (parsed,
// or null when the entry has none), the scene to fill and a way to report how
// far it has come. Builders may run off the main thread: they construct
// objects and set fields, nothing else.
class BuildContext {
public:
    BuildContext(SceneEntry entry, nlohmann::json content, std::filesystem::path assets, Scene& scene,
        std::function<void(float)> progress)
        : m_entry(std::move(entry))
        , m_content(std::move(content))
        , m_assets(std::move(assets))
        , m_scene(scene)
        , m_progress(std::move(progress))
    {
    }

    SceneEntry const& entry() const { return m_entry; }
    nlohmann::json const& content() const { return m_content; }
    std::filesystem::path const& assets() const { return m_assets; }
    Scene& scene() { return m_scene; }
    SceneObject& root();
    // Fraction of the build done, 0 to 1.
    void report_progress(float fraction) const
    {
        if (m_progress)
            m_progress(fraction);
    }
    // The same counted in units of work: plan_work(total) once, then
    // advance_work() as each unit (a panel, a level button) is built.
    //     ctx.plan_work(levels + 2);
    //     for (...) { build_button(...); ctx.advance_work(); }
    void plan_work(int total_units) { m_work_total = total_units > 0 ? total_units : 0; m_work_done = 0; }
    void advance_work(int units = 1)
    {
        m_work_done += units;
        if (m_work_total > 0)
            report_progress(static_cast<float>(m_work_done) / static_cast<float>(m_work_total));
    }

private:
    SceneEntry m_entry;
    nlohmann::json m_content;
    std::filesystem::path m_assets;
    Scene& m_scene;
    std::function<void(float)> m_progress;
    int m_work_total { 0 };
    int m_work_done { 0 };
};

using SceneBuildFn = std::function<services::Result<void>(BuildContext&)>;

// Builders by scene kind ("wordguess", "menu", ...).
class SceneBuilders {
public:
    void add(std::string kind, SceneBuildFn fn) { m_builders[std::move(kind)] = std::move(fn); }
    SceneBuildFn const* find(std::string const& kind) const
    {
        auto it = m_builders.find(kind);
        return it == m_builders.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, SceneBuildFn> m_builders;
};

}
