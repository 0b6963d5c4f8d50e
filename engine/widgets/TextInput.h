#pragma once

#include "engine/host/Input.h"
#include "engine/widgets/touch/TouchArea.h"
#include "engine/widgets/touch/TouchListener.h"

namespace Flint {

/// One line that the player edits, shown by the label on the same object. A tap gives it the focus; Enter or a touch
/// elsewhere takes it away.
class TextInput : public TouchArea, public TouchListener {
public:
    /// After each edit by the player. `SetValue` does not fire it.
    Event<> Changed;
    Event<> Submitted;

    bool SelectAllOnFocus = false;
    /// In characters.
    int MaxLength = 64;
    /// Shown while the field is empty.
    Ref<SceneObject> Placeholder;

    std::string Value() const;
    void SetValue(std::string_view value);

    bool HasFocus() const { return mHasFocus; }
    void SetFocus(bool focus);

protected:
    void OnCreate() override { Show(); }
    void OnUpdate() override;
    void OnDisable() override { SetFocus(false); }
    void OnClick() override;

private:
    void Press(Key key);
    void ReplaceSelection(std::string_view text);
    void PlaceCaret(size_t place);
    void Show();

    std::u32string mValue;
    /// The selection runs from the mark to the caret.
    size_t mMark = 0;
    size_t mCaret = 0;
    bool mHasFocus = false;
    float mCaretMovedAt = 0;

    FLINT_BEHAVIOUR(TextInput, TouchArea, SelectAllOnFocus, MaxLength, Placeholder)
};

} // namespace Flint
