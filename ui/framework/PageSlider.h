#pragma once

#include "engine/scene/Behaviour.h"
#include "presentation/audio/VorAudioAsset.h"

namespace Vorlane {

/// Turns a row of full-screen pages, by the screen's arrows "Anchor_Left/Arrow_L" and "Anchor_Right/Arrow_R" and by
/// drags on its "Background/Background". The "Background" follows at a distance. The screen owns it.
class PageSlider : public Flint::RefTarget {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    static constexpr float ViewWidth = 1280;

    /// The list has come to this x.
    std::function<void(float x)> OnMoved;
    /// The list has come to rest on a page.
    Flint::Action OnSettled;
    /// Empty allows every drag.
    std::function<bool()> CanDrag;

    PageSlider(Flint::Behaviour& screen, ObjectRef list, int viewCount);

    int CurrentView() const { return mCurrentView; }
    /// At once, leaving the background where the last slide or drag put it. It also mends a slide that ended with its
    /// screen being hidden.
    void SetScrollView(int view);
    /// For a touch area that lies over the background.
    void LetDragsPage(const ObjectRef& parent, std::string_view path);

private:
    int Clamp(int view) const { return std::clamp(view, 0, mViewCount - 1); }
    /// The list, and the background after it.
    void MoveTo(float x);
    void MoveList(float x);
    void OnScrollViewButton(int delta);
    void OnBackgroundDragStart();
    void OnBackgroundDrag(Flint::Vec2 delta);
    void OnBackgroundDragEnd();

    Flint::Ref<Flint::Behaviour> mScreen;
    ObjectRef mList;
    ObjectRef mBackground;
    int mViewCount;
    int mCurrentView = 0;
    bool mScrolling = false;
    float mDragStartX = 0;
    VorAudioAsset mScrollSound = VorAudioAsset::Load("UI/Sound_UI_ETC_StageScroll");
};

} // namespace Vorlane
