#pragma once

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/picker/PickerWidgets.h"
#include "game/topten/dataTENABLE.h"
#include "game/topten/searchhTT.h"
#include "services/Files.h"
#include "services/Log.h"
#include "services/ScopedServices.h"
#include "support/TestEngine.h"
#include "ui/AnimPlayer.h"
#include "ui/InputField.h"
#include "ui/InputRouter.h"
#include "ui/OptionList.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace topten_test {

// A list picker over a word list the test writes, with one dataTENABLE and
// one cover per answer, played through the input router.
class ListPicker {
public:
    struct Options {
        std::string words = "Keeper\nsweeper\nstriker\nlibero\n";
        std::vector<int> answers = { 1, 2 };
        bool with_animator = true;
        int max_height = 180;
    };
    ListPicker() : ListPicker(Options {}) { }
    explicit ListPicker(Options o)
    {
        services::Log::clear_capture();
        auto file = m_services.dir() / "WordTENBALL.txt";
        EXPECT_TRUE(services::write_file(file, o.words));
        m_engine = std::make_unique<testing_support::TestEngine>(std::vector<std::pair<std::string, testing_support::TestEngine::Build>> {
            { "level", [o, file](engine::SceneObject& root) {
                 auto& answers = root.add_child("answers");
                 auto& tmpl = game::make_option_template(root, "option");
                 auto& picker = game::make_picker(root, "picker", { 540, 1500 }, { 900, 110 }, "Name an answer", true);
                 auto& p = picker.add<game::searchhTT>();
                 p.optionTemplate = &tmpl;
                 p.maxScrollRectSize = o.max_height;
                 for (size_t i = 0; i < o.answers.size(); ++i) {
                     auto& d = answers.add_child(fmt::format("answer-{}", i + 1)).add<game::dataTENABLE>();
                     d.nbr = o.answers[i];
                     d.words_file = file;
                     p._gameData.push_back(&d);
                     p.win.push_back(&root.add_child(fmt::format("cover-{}", i + 1)));
                 }
                 if (o.with_animator) {
                     auto& a = picker.child("field")->add<ui::AnimPlayer>();
                     a.add_clip("shake", { { { ui::AnimPlayer::Property::PositionX, { { 0, 0 }, { 0.1f, 20 }, { 0.2f, 0 } } } } });
                     a.add_trigger("aFAnswer", "shake");
                     p.animator = &a;
                 }
             } },
        });
        m_router = std::make_unique<ui::InputRouter>(m_engine->get());
        EXPECT_TRUE(m_engine->get().load_scene_now("level"));
        frames(1);
    }
    ~ListPicker()
    {
        m_router.reset();
        m_engine.reset();
    }

    engine::Engine& engine() { return m_engine->get(); }
    ui::InputRouter& router() { return *m_router; }
    engine::SceneObject& at(std::string const& path)
    {
        auto* o = engine().scene()->root().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    game::searchhTT& picker() { return *at("picker").get<game::searchhTT>(); }
    ui::OptionList& list() { return *picker().options(); }
    ui::InputField& field() { return *at("picker/field").get<ui::InputField>(); }
    bool list_shown() { return at("picker/list").shown(); }
    float frame_height() { return at("picker/list").rect().size().y; }
    std::vector<std::string> shown_options()
    {
        std::vector<std::string> out;
        for (auto i : list().shown_options())
            out.emplace_back(list().name(i));
        return out;
    }
    void frames(int n) { engine().run_frames(n); }
    void wait(float seconds) { frames(static_cast<int>(seconds * 60) + 1); }
    void tap(std::string const& path)
    {
        m_router->tap(at(path).rect().scene_box().center());
        frames(1);
    }
    // Types into the field as a player does: focus it, then text input.
    void type(std::string const& text)
    {
        if (router().focused() != &field())
            tap("picker/field");
        router().text_input(text);
        frames(1);
    }
    void clear_field()
    {
        if (router().focused() != &field())
            tap("picker/field");
        router().key("End");
        for (size_t n = field().text().size(); n > 0; --n)
            router().key("BackSpace");
        frames(1);
    }
    // Taps the row showing `entry` (it must be in view).
    void tap_option(std::string const& entry) { tap("picker/list/content/" + entry); }

private:
    services::ScopedServices m_services;
    std::unique_ptr<testing_support::TestEngine> m_engine;
    std::unique_ptr<ui::InputRouter> m_router;
};

}
