#include "frontend/headless/ScriptRunner.h"

#include "engine/Engine.h"
#include "frontend/Frontend.h"
#include "services/AdService.h"
#include "services/Platform.h"
#include "services/Prefs.h"
#include "services/Services.h"
#include "ui/InputRouter.h"
#include "services/Log.h"
#include "ui/Control.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <charconv>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>
#include <vector>

namespace frontend {

namespace {

using services::Error;
using Fail = services::Result<void>;

// Splits a step into words; "quoted text" is one word (\" and \\ escape).
std::optional<std::vector<std::string>> split(std::string_view line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed)
                return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<int> to_int(std::string_view s)
{
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

engine::SceneObject* find_object(engine::Engine& e, std::string_view path)
{
    if (auto* scene = e.scene()) {
        if (auto* o = scene->root().find_path(path))
            return o;
    }
    return e.resident_root().find_path(path);
}

ui::Label* label_of(engine::SceneObject& o)
{
    if (auto* l = o.get<ui::Label>())
        return l;
    return o.find_in_subtree<ui::Label>();
}

bool reads(ui::Label const& label, std::string_view text)
{
    return label.text() == text || label.plain_text() == text;
}

void walk_shown(engine::SceneObject& o, std::vector<engine::SceneObject*>& out)
{
    if (!o.shown_in_tree() || o.removal_pending())
        return;
    out.push_back(&o);
    for (size_t i = 0; i < o.child_count(); ++i)
        walk_shown(*o.child(i), out);
}

std::vector<engine::SceneObject*> shown_objects(engine::Engine& e)
{
    std::vector<engine::SceneObject*> out;
    if (auto* scene = e.scene()) {
        for (size_t i = 0; i < scene->root().child_count(); ++i)
            walk_shown(*scene->root().child(i), out);
    }
    for (size_t i = 0; i < e.resident_root().child_count(); ++i)
        walk_shown(*e.resident_root().child(i), out);
    return out;
}

std::string quote(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

}

std::string dump_tree(engine::Engine& engine)
{
    std::string out;
    for (auto* o : shown_objects(engine)) {
        out += o->path();
        if (auto* label = o->get<ui::Label>()) {
            out += ' ';
            out += quote(label->text());
        }
        out += " shown";
        if (auto* control = o->get<ui::Control>())
            out += control->interactable_in_tree() ? " interactable" : " not-interactable";
        out += "\n";
    }
    return out;
}

ScriptRunner::ScriptRunner(engine::Engine& engine, ui::InputRouter& input, services::Prefs& prefs, Frontend& frontend)
    : m_engine(engine)
    , m_input(input)
    , m_prefs(prefs)
    , m_frontend(frontend)
{
    // Scripted frames run faster than real time: work due at a time is
    // waited for, so a script gives the same result on any machine.
    m_engine.main_thread().set_wait_for_due(m_frontend.headless());
}

void ScriptRunner::frames(int n)
{
    for (int i = 0; i < n; ++i) {
        m_frontend.pump_input(m_input);
        m_engine.run_frame(m_frontend.frame_delta());
        m_frontend.present(m_engine);
        ++m_frames;
    }
}

services::Result<void> ScriptRunner::run_file(std::filesystem::path const& file)
{
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return Error { "cannot open script " + file.string() };
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    m_base = file.parent_path();
    auto result = run_text(text);
    if (!result)
        return Error { file.string() + ":" + result.error() };
    return {};
}

services::Result<void> ScriptRunner::run_text(std::string_view text)
{
    int number = 0;
    while (!text.empty()) {
        ++number;
        auto nl = text.find('\n');
        auto line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        auto result = step(line);
        if (!result)
            return Error { "line " + std::to_string(number) + ": " + result.error() };
    }
    return {};
}

services::Result<void> ScriptRunner::step(std::string_view line)
{
    auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#')
        return {};
    auto words_or = split(line.substr(start));
    if (!words_or)
        return Error { "unclosed quote" };
    auto& w = *words_or;
    auto& e = m_engine;
    auto& input = m_input;
    auto const& verb = w[0];
    auto need = [&](size_t n) -> Fail {
        if (w.size() != n)
            return Error { "\"" + verb + "\" takes " + std::to_string(n - 1) + " argument(s)" };
        return {};
    };

    if (verb == "load") {
        if (auto r = need(2); !r)
            return r;
        bool ok = to_int(w[1]) ? e.load_scene(*to_int(w[1])) : e.load_scene(w[1]);
        if (!ok)
            return Error { "no scene " + w[1] };
        frames(1);
        return {};
    }
    if (verb == "tap") {
        if (auto r = need(2); !r)
            return r;
        auto* o = find_object(e, w[1]);
        if (!o)
            return Error { "no object " + w[1] };
        if (!o->shown_in_tree())
            return Error { w[1] + " is not shown" };
        input.tap(o->rect().scene_box().center());
        frames(1);
        return {};
    }
    if (verb == "tap-text") {
        if (auto r = need(2); !r)
            return r;
        engine::SceneObject* target = nullptr;
        for (auto* o : shown_objects(e)) {
            auto* label = o->get<ui::Label>();
            if (!label || !reads(*label, w[1]))
                continue;
            auto* control = o->find_above<ui::Control>();
            if (control && control->enabled() && control->interactable_in_tree())
                target = &control->object(); // later in draw order = on top
        }
        if (!target)
            return Error { "no shown interactable element reads " + quote(w[1]) };
        input.tap(target->rect().scene_box().center());
        frames(1);
        return {};
    }
    if (verb == "type") {
        if (auto r = need(2); !r)
            return r;
        if (!input.focused())
            return Error { "no input field has the keyboard focus" };
        input.text_input(w[1]);
        frames(1);
        return {};
    }
    if (verb == "key") {
        if (auto r = need(2); !r)
            return r;
        static constexpr std::string_view named[] = { "Return", "BackSpace", "Delete", "Escape", "Left", "Right", "Up", "Down", "Home", "End", "Space" };
        bool known = w[1].size() == 1 && std::isalnum(static_cast<unsigned char>(w[1][0]));
        for (auto n : named)
            known = known || w[1] == n;
        if (!known)
            return Error { "unknown key " + w[1] };
        bool typed = input.focused() && (w[1].size() == 1 || w[1] == "Space");
        input.key(w[1]);
        if (typed)
            input.text_input(w[1] == "Space" ? " " : w[1]);
        frames(1);
        return {};
    }
    if (verb == "wait") {
        if (auto r = need(2); !r)
            return r;
        char* end = nullptr;
        double seconds = std::strtod(w[1].c_str(), &end);
        if (!end || *end || seconds < 0)
            return Error { "wait needs a number of seconds" };
        frames(std::max(1, static_cast<int>(std::lround(seconds * 60))));
        return {};
    }
    if (verb == "wait-for") {
        // Background work (a scene built on a worker thread) runs in real
        // time while headless frames run as fast as they can, so a script
        // waits for its outcome rather than for a number of frames.
        if (w.size() != 3 || w[1] != "scene")
            return Error { "wait-for takes \"scene NAME\"" };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (e.scene_name() != w[2]) {
            if (std::chrono::steady_clock::now() > deadline)
                return Error { "scene " + w[2] + " did not come within 20 seconds (scene is " + quote(e.scene_name()) + ")" };
            frames(1);
            std::this_thread::yield();
        }
        return {};
    }
    if (verb == "frames") {
        if (auto r = need(2); !r)
            return r;
        auto n = to_int(w[1]);
        if (!n || *n < 0)
            return Error { "frames needs a whole number" };
        frames(*n);
        return {};
    }
    if (verb == "ads") {
        // The ad network's behaviour from this step on.
        if (auto r = need(2); !r)
            return r;
        auto& ads = services::ads();
        auto settings = services::AdSettings::parse(w[1], ads.settings());
        if (!settings)
            return Error { settings.error() };
        ads.configure(*settings);
        return {};
    }
    if (verb == "network") {
        if (auto r = need(2); !r)
            return r;
        if (w[1] != "up" && w[1] != "down")
            return Error { "network takes up or down" };
        services::platform().set_network_override(w[1] == "up");
        return {};
    }
    if (verb == "dump") {
        std::fputs(dump_tree(m_engine).c_str(), stdout);
        std::fflush(stdout);
        return {};
    }
    if (verb == "shot") {
        if (auto r = need(2); !r)
            return r;
        std::filesystem::path file = w[1];
        if (file.is_relative() && !m_base.empty())
            file = std::filesystem::current_path() / file;
        return m_frontend.screenshot(file);
    }
    if (verb != "expect" || w.size() < 2)
        return Error { "unknown step \"" + verb + "\"" };

    auto const& what = w[1];
    if (what == "shown" || what == "hidden") {
        if (w.size() != 3)
            return Error { "expect " + what + " takes a path" };
        auto* o = find_object(e, w[2]);
        bool shown = o && o->shown_in_tree();
        if (what == "shown" && !shown)
            return Error { w[2] + (o ? " is hidden" : " does not exist") };
        if (what == "hidden" && shown)
            return Error { w[2] + " is shown" };
        return {};
    }
    if (what == "text") {
        if (w.size() != 4)
            return Error { "expect text takes a path and a quoted text" };
        auto* o = find_object(e, w[2]);
        if (!o)
            return Error { "no object " + w[2] };
        std::string actual;
        if (auto* field = o->get<ui::InputField>()) {
            actual = field->text();
        } else if (auto* label = label_of(*o)) {
            if (reads(*label, w[3]))
                return {};
            actual = label->text();
        } else {
            return Error { w[2] + " has no label" };
        }
        if (actual != w[3])
            return Error { w[2] + " reads " + quote(actual) + ", expected " + quote(w[3]) };
        return {};
    }
    if (what == "text-shown") {
        if (w.size() != 3)
            return Error { "expect text-shown takes a quoted text" };
        for (auto* o : shown_objects(e)) {
            if (auto* label = o->get<ui::Label>(); label && reads(*label, w[2]))
                return {};
        }
        return Error { "no shown label reads " + quote(w[2]) };
    }
    if (what == "interactable" || what == "not-interactable") {
        if (w.size() != 3)
            return Error { "expect " + what + " takes a path" };
        auto* o = find_object(e, w[2]);
        if (!o)
            return Error { "no object " + w[2] };
        auto* control = o->get<ui::Control>();
        if (!control)
            return Error { w[2] + " is not a control" };
        bool on = control->interactable_in_tree();
        if (on != (what == "interactable"))
            return Error { w[2] + (on ? " is interactable" : " is not interactable") };
        return {};
    }
    if (what == "scene") {
        if (w.size() != 3)
            return Error { "expect scene takes a name or an index" };
        if (auto n = to_int(w[2])) {
            if (e.scene_index() != *n)
                return Error { "scene index is " + std::to_string(e.scene_index()) + ", expected " + w[2] };
        } else if (e.scene_name() != w[2]) {
            return Error { "scene is " + quote(e.scene_name()) + ", expected " + quote(w[2]) };
        }
        return {};
    }
    if (what == "pref") {
        if (w.size() != 4)
            return Error { "expect pref takes a key and a value or \"absent\"" };
        auto& prefs = m_prefs;
        if (w[3] == "absent") {
            if (prefs.has(w[2]))
                return Error { "pref " + w[2] + " is " + std::to_string(prefs.get_int(w[2], 0)) + ", expected absent" };
            return {};
        }
        auto value = to_int(w[3]);
        if (!value)
            return Error { "expect pref needs a whole number" };
        if (!prefs.has(w[2]))
            return Error { "pref " + w[2] + " is absent, expected " + w[3] };
        if (prefs.get_int(w[2], 0) != *value)
            return Error { "pref " + w[2] + " is " + std::to_string(prefs.get_int(w[2], 0)) + ", expected " + w[3] };
        return {};
    }
    if (what == "log") {
        if (w.size() != 3)
            return Error { "expect log takes a quoted text" };
        if (!services::Log::contains(w[2]))
            return Error { "no log line contains " + quote(w[2]) };
        return {};
    }
    if (what == "log-count") {
        if (w.size() != 4)
            return Error { "expect log-count takes a quoted text and a number" };
        auto expected = to_int(w[3]);
        if (!expected || *expected < 0)
            return Error { "expect log-count needs a whole number" };
        int count = 0;
        for (auto const& line : services::Log::captured())
            count += line.text().find(w[2]) != std::string::npos;
        if (count != *expected)
            return Error { std::to_string(count) + " log lines contain " + quote(w[2]) + ", expected " + w[3] };
        return {};
    }
    return Error { "unknown expectation \"" + what + "\"" };
}

}
