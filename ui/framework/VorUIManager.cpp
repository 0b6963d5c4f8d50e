/*
 * Keeps the open screens in a vector whose back is the top layer. A screen is made from its
 * template, pushed with a panel depth above the present top, and later removed through its own
 * `Close`. A full-screen layer switches off what lies beneath it when pushed, and switches it on
 * again when it closes with a fade. `BindToScene` must run before a layer is added or the fader or
 * waiter is used, since it finds the objects they work on.
 */
#include "ui/framework/VorUIManager.h"

#include "app/Vor.h"
#include "app/VorString.h"
#include "app/model/VorAccountEvents.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Label.h"
#include "ui/VorLogoUI.h"
#include "ui/VorMainUI.h"
#include "ui/framework/LocalizeId.h"
#include "ui/play/VorHudUI.h"

using namespace Flint;

namespace Vorlane {

VorUIManager::Fading::Fading(Ref<Widget> texture) : mTexture(std::move(texture)) {
    SetAmount(0);
}

void VorUIManager::Fading::SetAmount(float amount) {
    constexpr float Unseen = 0.01f;
    // The stored amount starts at -1, so the 0 from the constructor passes this check and hides
    // the texture.
    if (std::exchange(mAmount, amount) == amount) return;
    mTexture->Alpha = amount;
    mTexture->Object().SetActive(amount > Unseen);
}

void VorUIManager::Fading::SetFadeColor(Color color) {
    mTexture->Tint = color.WithAlpha(1);
}

VorUIManager::Waiting::Waiting(Ref<SceneObject> waitObj)
    : mWaitObj(std::move(waitObj)), mLoading(mWaitObj->Find("Loading")) {
    Localize();
    // `mBlocked` starts as true so that this first call is not skipped and hides both objects.
    Unblock();
}

void VorUIManager::Waiting::Block(float yOffset, float msgDelay) {
    if (std::exchange(mBlocked, true)) return;
    mWaitObj->SetActive(true);
    mWaitObj->SetLocalPosition({0, yOffset, 0});
    mLoading->SetActive(false);
    mLoadingMsgTime = msgDelay > 0 ? msgDelay : LoadingMsgSec;
}

void VorUIManager::Waiting::Unblock() {
    if (!std::exchange(mBlocked, false)) return;
    mWaitObj->SetActive(false);
    mLoading->SetActive(false);
    mLoadingMsgTime = 0;
}

void VorUIManager::Waiting::Tick() {
    if (mLoadingMsgTime <= 0) return;
    mLoadingMsgTime -= Time::Delta();
    // Happens once for each block: from then on the remaining time is not above 0, and the check
    // at the top returns.
    if (mLoadingMsgTime <= 0) mLoading->SetActive(true);
}

void VorUIManager::Waiting::Localize() {
    constexpr std::string_view Id = "System_Waiting";
    const std::string text = Vor::String->GetOptional(Id);
    // An empty text and the id handed back both count as having no translation.
    VorUIBase::SetLabel(mLoading, "Label", text.empty() || text == Id ? "Processing. Please wait." : text);
}

void VorUIManager::StartGame() {
    BindToScene();
    // The order of these calls is the stacking order, so the logo ends on top.
    AddLayer<VorHudUI>("Hud");
    Vor::MainUI = AddLayer<VorMainUI>("MainUI");
    AddLayer<VorLogoUI>("Logo");
}

void VorUIManager::BindToScene() {
    const Ref<SceneObject> root = Scene::Find("Widgetry");
    mUICamera = root->Find<Flint::Camera>("Camera");
    mLayerRoot = root->Find("Layers");
    // Must run before the first layer is added, since it switches off whatever is below the layer
    // root.
    HideExistingLayer();
    mFading.emplace(root->Find<Widget>("TopMostLayer/Fading"));
    mWaiting.emplace(root->Find("TopMostLayer/Waiting"));
    VorAccountEvents::OnAccountUpdated.Add(Bind(this, &VorUIManager::OnAccountUpdated));
}

void VorUIManager::HideExistingLayer() {
    for (const Ref<SceneObject>& object : mLayerRoot->Children())
        object->SetActive(false);
}

Ref<SceneObject> VorUIManager::InstantiateLayer(std::string_view name) const {
    const Ref<SceneObject> object = Templates::Instantiate(fmt::format("Widgetry/{}", name), mLayerRoot);
    object->SetActive(true);
    return object;
}

void VorUIManager::PushLayer(VorUIBase& screen) {
    screen.Panel = screen.Object().Get<Panel>();
    // If the present top reports 7 as its highest depth, the new panel gets 8 and draws above all
    // of it.
    screen.Panel->Depth = mLayers.empty() ? 1 : TopLayer()->GetHighestPanelDepth() + 1;
    screen.LocalizeStatic();
    // The screen is on the stack before `Init`, so a layer that `Init` opens lands above it.
    mLayers.emplace_back(screen);
    screen.Init();
    if (screen.FullScreenUI()) ShowLayersBelow(screen, false);
}

bool VorUIManager::IsValid(const Ref<VorUIBase>& layer) const {
    return std::find(mLayers.begin(), mLayers.end(), layer) != mLayers.end();
}

void VorUIManager::RemoveLayer(VorUIBase& layer, bool immediate) {
    // Must come before the erase, because the layers to show are counted from the top one. An
    // immediate close leaves them as they are.
    if (TopLayer() == &layer && layer.FullScreenUI() && !immediate) ShowBeneathLayers(true);
    std::erase(mLayers, &layer);
}

void VorUIManager::ShowBeneathLayers(bool visible) {
    if (!mLayers.empty()) ShowLayersBelow(*TopLayer(), visible);
}

void VorUIManager::ShowLayersBelow(const VorUIBase& screen, bool visible) {
    // Runs from the screen downwards, with the screen itself at index 0, which the loop skips. A
    // screen that is no longer on the stack gives an empty list, and nothing changes.
    const std::vector below(std::find(mLayers.rbegin(), mLayers.rend(), &screen), mLayers.rend());
    for (size_t i = 1; i < below.size(); ++i) {
        below[i]->SetActive(visible);
        // Anything deeper is this layer's to cover. With A and B full-screen, C a popup and D
        // full-screen on top, D switches C and B, and A stays hidden by B.
        if (below[i]->FullScreenUI()) return;
    }
}

std::vector<Ref<VorUIBase>> VorUIManager::LayersFromTop() const {
    return {mLayers.rbegin(), mLayers.rend()};
}

void VorUIManager::CloseOpenLayers(const Ref<VorUIBase>& until, bool immediate) {
    for (const Ref<VorUIBase>& layer : LayersFromTop()) {
        if (layer == until) return;
        // Closing one layer may already have closed others in the copied list.
        if (IsValid(layer)) layer->Close(immediate);
    }
}

void VorUIManager::OnBackButton() {
    for (const Ref<VorUIBase>& layer : LayersFromTop()) {
        // Only the top-most active layer gets the button; hidden ones are passed over.
        if (layer->Object().ActiveSelf()) return layer->OnBackButton();
    }
}

void VorUIManager::OnAccountUpdated(const VorAccount* prevAccount) {
    for (const Ref<VorUIBase>& layer : LayersFromTop()) {
        if (IsValid(layer)) layer->OnAccountUpdated(prevAccount);
    }
}

void VorUIManager::Localize(SceneObject& object) {
    if (!Vor::String->IsTableReady()) return;
    for (const Ref<Label>& label : object.GetAllInChildren<Label>(Among::All)) {
        const Ref<LocalizeId> id = label->Object().Get<LocalizeId>();
        // The font is changed even on labels without an id; only an id with `KeepFont` prevents
        // it.
        if (!id || !id->KeepFont) label->Font = Vor::String->Font();
        if (!id || id->Id.empty()) continue;

        // Before the first login there is only the small built-in table, and the template's own words stand in.
        const std::string text = Vor::GameData ? Vor::String->Get(id->Id) : Vor::String->GetOptional(id->Id);
        if (!text.empty()) label->Text = text + id->Append;
    }
}

void VorUIManager::ReapplyLocalization() {
    // Walks a copy, so a screen that opens or closes layers in these calls does not disturb the
    // loop.
    for (const Ref<VorUIBase>& layer : std::vector(mLayers)) {
        layer->LocalizeStatic();
        layer->LocalizeDynamic();
    }
    if (mWaiting) mWaiting->Localize();
}

void VorUIManager::BlockUI(float yOffset, bool showMsgImmediately) {
    // A delay of 0 would mean the usual two seconds, so "immediately" is passed as a tiny positive
    // delay that soon runs out in `Tick`.
    constexpr float NextFrameSec = 0.01f;
    Waiter().Block(yOffset, showMsgImmediately ? NextFrameSec : 0);
}

void VorUIManager::OnUpdate() {
    if (mWaiting) mWaiting->Tick();
}

} // namespace Vorlane
