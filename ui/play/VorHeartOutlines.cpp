#include "ui/play/VorHeartOutlines.h"

#include "engine/scene/BehaviourType.h"
#include "engine/scene/SceneObject.h"

namespace Vorlane {

using namespace Flint;

FLINT_REGISTER(VorHeartOutlines);

void VorHeartOutlines::OnCreate() {
    mSlide = Object().Find("Slide");
    for (const Ref<SceneObject>& heart : mSlide->Children())
        mHearts.push_back(heart);
    for (const Ref<SceneObject>& outline : Object().Find("Outlines")->Children())
        mOutlines.push_back(outline);
}

void VorHeartOutlines::OnLateUpdate() {
    const auto shown = std::ranges::count_if(mHearts, [](const auto& heart) { return heart->ActiveSelf(); });
    const int hearts = int(shown);
    mMostHearts = std::max(mMostHearts, hearts);

    // The row of hearts stays centred, so the lost ones go to either end of it by turns, the right end first.
    const float spacing = mHearts[1]->LocalPosition().x - mHearts[0]->LocalPosition().x;
    const float first = mSlide->LocalPosition().x + mHearts[0]->LocalPosition().x;
    const float last = first + spacing * float(hearts - 1);
    const int lost = std::min(mMostHearts - hearts, int(mOutlines.size()));
    for (int i = 0; i < std::ssize(mOutlines); ++i) {
        mOutlines[i]->SetActive(i < lost);
        const int pair = i / 2; // The outlines go out by pairs, one to each side.
        const float outward = spacing * float(pair + 1);
        const bool rightward = i % 2 == 0;
        float x = rightward ? last + outward : first - outward;
        // With no heart left, the outlines make a row of their own about the middle.
        if (hearts == 0) x = (first + last) / 2 + spacing * (float(i) - float(lost - 1) / 2);
        mOutlines[i]->SetLocalPosition({x, 0, 0});
    }
}

} // namespace Vorlane
