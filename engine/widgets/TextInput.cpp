/*
 * Edits a line of text held as UTF-32, so that the mark and the caret count code points. OnUpdate
 * passes keystrokes to Press or ReplaceSelection; the player's edits all end in the latter, which
 * fires Changed. PlaceCaret also drops the selection, so code that wants one sets the mark
 * afterwards. Show copies the state to the label and must follow each change.
 */
#include "engine/widgets/TextInput.h"

#include "engine/host/Clipboard.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/touch/TouchRouter.h"

namespace Flint {
namespace {

constexpr float BlinkSeconds = 0.5f;

// Line feeds and tabs are among these, so pasted lines join into one.
bool IsControl(char32_t c) {
    return c < ' ' || (c >= 0x7F && c < 0xA0);
}

} // namespace

FLINT_REGISTER(TextInput);

std::string TextInput::Value() const {
    return Utf8::Encode(mValue);
}

void TextInput::SetValue(std::string_view value) {
    std::u32string characters = Utf8::Decode(Utf8::Prefix(value, MaxLength));
    if (characters == mValue) return;
    // The caret keeps its distance from the end, so that a listener can take out what was just typed.
    const size_t fromEnd = std::min(mValue.size() - mCaret, characters.size());
    mValue = std::move(characters);
    // With "1a2" and the caret after the "a", one character follows it; setting "12" puts the
    // caret at 1, still before the "2".
    PlaceCaret(mValue.size() - fromEnd);
    Show();
}

void TextInput::SetFocus(bool focus) {
    // The early return lets OnDisable call this on a field without focus and not clear the text
    // field that another has set.
    if (std::exchange(mHasFocus, focus) == focus) return;
    Input::SetTextField(focus ? std::optional(ScreenRect()) : std::nullopt);
    PlaceCaret(mValue.size());
    if (focus && SelectAllOnFocus) mMark = 0;
    Show();
}

void TextInput::OnClick() {
    if (!mHasFocus) return SetFocus(true);
    const Vec2 world = WidgetCamera::Current()->ToWorld(TouchRouter::Get().TouchPosition());
    const Ref<Label> label = Object().Get<Label>();
    PlaceCaret(label->Layout().CaretAt(Object().InverseTransformPoint({world, 0}).x - label->Offset.x));
}

void TextInput::OnUpdate() {
    if (!mHasFocus) return;
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Enter or a listener to Changed can end the focus midway; the frame's remaining
        // keystrokes are then dropped.
        if (!mHasFocus) break;
        if (const Key* key = std::get_if<Key>(&stroke)) {
            Press(*key);
        } else {
            ReplaceSelection(std::get<std::string>(stroke));
        }
    }
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began && !Contains(touch.position)) SetFocus(false);
    }
    // The blink and the composition change without any edit, so the label is refreshed each frame.
    Show();
}

void TextInput::Press(Key key) {
    const bool selects = mMark != mCaret;
    // With a selection these are its ends, otherwise the places one step either side of the caret,
    // held within the text. With 1 to 3 selected, Left goes to 1 and Right to 3.
    const size_t before = selects ? std::min(mMark, mCaret) : mCaret - std::min<size_t>(mCaret, 1);
    const size_t after = selects ? std::max(mMark, mCaret) : std::min(mCaret + 1, mValue.size());
    switch (key) {
    case Key::Left: return PlaceCaret(before);
    case Key::Right: return PlaceCaret(after);
    case Key::Home: return PlaceCaret(0);
    case Key::End: return PlaceCaret(mValue.size());
    case Key::SelectAll:
        PlaceCaret(mValue.size());
        mMark = 0;
        return;
    case Key::Backspace:
    case Key::Delete:
        // Selects the one character to remove. At the end of the text in that direction the
        // selection stays empty, and ReplaceSelection returns without firing Changed.
        if (!selects) mMark = key == Key::Backspace ? before : after;
        return ReplaceSelection("");
    case Key::Copy:
    case Key::Cut:
        if (selects) Clipboard::Set(Utf8::Encode(mValue.substr(before, after - before)));
        if (key == Key::Cut) ReplaceSelection("");
        return;
    // The focus goes first, so that a listener can give it back.
    case Key::Enter: SetFocus(false); return Submitted();
    case Key::Back: return;
    }
}

void TextInput::ReplaceSelection(std::string_view text) {
    const size_t first = std::min(mMark, mCaret);
    const size_t count = std::max(mMark, mCaret) - first;
    std::u32string typed = Utf8::Decode(text);
    std::erase_if(typed, IsControl);
    // The room counts the selection as already gone: with a limit of 5, five characters and two of
    // them selected, "xyz" is cut to "xy". The 0 covers a value already over the limit.
    typed.resize(std::min(typed.size(), size_t(std::max(MaxLength - int(mValue.size() - count), 0))));
    if (typed.empty() && count == 0) return;

    mValue.replace(first, count, typed);
    PlaceCaret(first + typed.size());
    Show();
    // Comes last because a listener may call SetValue, which needs the text and caret settled.
    Changed();
}

void TextInput::PlaceCaret(size_t place) {
    mMark = mCaret = std::min(place, mValue.size());
    mCaretMovedAt = Time::Now();
}

void TextInput::Show() {
    const Ref<Label> label = Object().Get<Label>();
    if (!label) return;

    std::u32string shown = mValue;
    Label::Selection selection{mMark, mCaret};
    // The composition replaces the selection only in the copy; mValue stays as it is.
    if (const std::u32string composed = Utf8::Decode(Input::Composition()); mHasFocus && !composed.empty()) {
        const size_t first = std::min(mMark, mCaret);
        shown.replace(first, std::max(mMark, mCaret) - first, composed);
        selection = {first, first + composed.size()};
    }
    // Lit for the first half of each second since the caret moved: on at 1.3 seconds, off at 1.7.
    const bool blinksOn = std::fmod(Time::Now() - mCaretMovedAt, 2 * BlinkSeconds) < BlinkSeconds;
    label->Markup = false;
    label->Text = Utf8::Encode(shown);
    label->Caret = mHasFocus && (blinksOn || selection.From != selection.To) ? std::optional(selection) : std::nullopt;
    if (Placeholder) Placeholder->SetActive(shown.empty() && !mHasFocus);
}

} // namespace Flint
