#include "game/lineup/SearchableDropDown.h"

#include "engine/SceneObject.h"
#include "game/wordguess/gamedata.h"
#include "services/Locales.h"
#include "services/Log.h"
#include "services/Services.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/OptionList.h"
#include "ui/Utf8.h"

#include <algorithm>

namespace game {

namespace {

std::vector<std::string> const no_entries;

// The language the player reads the game in (English until the language
// service is ready).
std::string player_locale()
{
    auto code = services::locales().selected_code();
    return code.empty() ? "en" : code;
}

std::vector<std::string> const& entries_of(engine::Weak<gamedata> const& data)
{
    auto* d = data.get();
    return d ? d->GetWords() : no_entries;
}

}

void SearchableDropDown::Init()
{
    auto parts = PickerCore::find_parts(object());
    ddButton = parts.toggle;
    inputField = parts.field;
    scrollRect = parts.list;
    if (!parts.complete()) {
        services::Log::error("lineup", "The slot picker '{}' lacks its toggle button, option list or text field",
            object().path());
        return;
    }
    scrollRectTrans = &scrollRect->object();
    content = scrollRect->content();

    engine::Weak<SearchableDropDown> self(this);
    ddButton->on_clicked.add([self] {
        if (self)
            self->OnDDButtonClick();
    });
    inputField->on_changed.add([self](std::string const& text) {
        if (self)
            self->OnInputvalueChange(text);
    });
    AddItemToScrollRect(entries_of(_gameData));
    // A slot whose answer names no entry can never be won; say so once.
    if (auto* data = _gameData.get(); data && (data->nbr < 0 || static_cast<size_t>(data->nbr) >= data->GetWords().size()))
        services::Log::error("lineup", "The slot picker '{}' has no answer: entry {} is not in the word list ({} entries)",
            object().path(), data->nbr, data->GetWords().size());
}

void SearchableDropDown::AddItemToScrollRect(std::vector<std::string> const& options)
{
    auto* list = scrollRect.get();
    if (!list)
        return;
    engine::Weak<SearchableDropDown> self(this);
    PickerCore::build_options(*list, options, optionTemplate.get(), maxScrollRectSize, [self](std::string const& entry) {
        if (self)
            self->OnItemSelected(entry);
    });
    ResizeScrollRect();
    show_list(false);
}

void SearchableDropDown::ResizeScrollRect()
{
    if (auto* list = scrollRect.get())
        PickerCore::size_frame(*list, maxScrollRectSize);
}

bool SearchableDropDown::is_entry(std::string const& text) const
{
    auto const& words = entries_of(_gameData);
    return std::find(words.begin(), words.end(), text) != words.end();
}

void SearchableDropDown::show_list(bool shown)
{
    if (auto* list = scrollRect.get())
        PickerCore::set_list_shown(*list, shown);
}

void SearchableDropDown::OnInputvalueChange(std::string const& text)
{
    // An exact entry (a pick, or a name typed in full) leaves the options as
    // the last change left them.
    if (is_entry(text))
        return;
    FilterDropdown(text);
}

void SearchableDropDown::FilterDropdown(std::string const& input)
{
    auto* list = scrollRect.get();
    if (!list)
        return;
    if (input.empty()) {
        list->show_all();
        ResizeScrollRect();
        show_list(false);
        return;
    }
    // Names and input lower-cased by the rules of the player's language; the
    // list keeps the lowered names until the language changes.
    auto const locale = player_locale();
    ui::OptionList::Fold const fold = [locale](std::string_view s) { return ui::utf8_lower_in_locale(s, locale); };
    size_t const shown = list->filter_folded("lower-" + locale, fold, input);
    list->set_scroll(0);
    show_list(shown > 0);
    ResizeScrollRect();
}

void SearchableDropDown::OnDDButtonClick()
{
    ResizeScrollRect();
    if (isContentHidden) {
        show_list(true);
        isContentHidden = false;
    } else {
        show_list(false);
        isContentHidden = true;
    }
    if (auto* b = ddButton.get())
        b->object().rect().set_scale({ 1, 1, 1 });
}

void SearchableDropDown::OnItemSelected(std::string const& entry)
{
    if (auto* field = inputField.get())
        field->set_text(entry);
    if (auto* list = scrollRect.get())
        list->show_all();
    isContentHidden = false;
    OnDDButtonClick();
    stop_all_steps();
    start_step(CheckIfValidInput(entry));
}

engine::Step SearchableDropDown::CheckIfValidInput(std::string arg)
{
    co_await engine::wait_seconds(1);
    if (is_entry(arg)) {
        auto* data = _gameData.get();
        if (data && GetValue() == data->GetWord()) {
            if (auto* mark = win.get())
                mark->set_shown(true);
            if (auto* box = searchbar.get())
                box->set_shown(false);
            if (auto* b = BUTTONdisable.get())
                b->set_interactable(false);
            services::Log::info("lineup", "good job ");
            if (OnValueChangedEvt)
                OnValueChangedEvt(GetValue());
        } else if (auto* mark = gamOver.get()) {
            mark->set_shown(true);
        }
    } else if (auto* field = inputField.get()) {
        field->set_text({});
    }
    if (auto* box = searchbar.get())
        box->set_shown(false);
    if (auto* b = BUTTONdisable.get())
        b->set_interactable(false);
}

std::string SearchableDropDown::GetValue() const
{
    auto* field = inputField.get();
    return field ? field->text() : std::string {};
}

void SearchableDropDown::ResetDropDown()
{
    if (auto* field = inputField.get())
        field->set_text({});
}

}
