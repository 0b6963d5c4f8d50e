/*
 * Opens modal popups as layers and turns their buttons into one answer. Show adds the layer and
 * stores kind, text and closing action; OnStart later reads those fields, shows the matching part
 * of the template and wires its buttons. Buttons answer by way of Close, which takes the stored
 * action out before running it, so a second tap finds nothing left to run. Yes first moves its own
 * action into OnClose, while revival and continue record the choice in a field that their OnClose
 * reads. The pause dialog also closes first and then acts on the running stage.
 */
#include "ui/play/VorPopupUI.h"

#include "app/Vor.h"
#include "app/VorString.h"
#include "engine/widgets/Button.h"
#include "foundation/KExtenstion.h"
#include "presentation/VorAssets.h"
#include "stage/VorStage.h"
#include "stage/VorStageStarter.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/play/HeroRoster.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// Without a stage this is false, so callers need no null check of their own before asking.
bool IsRushStage() {
    return Vor::Stage && Vor::Stage->StageId().Type() == StageType::Rush;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares HeroRoster,
// and the unique_ptr to it needs the complete type to destroy it.
VorPopupUI::VorPopupUI() = default;
VorPopupUI::~VorPopupUI() = default;

VorPopupUI::PopupRef VorPopupUI::Show(PopupType type, std::string message, Action onClose) {
    const PopupRef popup = Vor::UIManager->AddLayer<VorPopupUI>("PopUp");
    // The fields are filled in after AddLayer, so OnStart, which reads Type and Message, has to
    // run later than this call.
    popup->Panel->Depth = GetPopupDepth();
    popup->Type = type;
    popup->Message = std::move(message);
    popup->OnClose = std::move(onClose);
    return popup;
}

VorPopupUI::PopupRef VorPopupUI::MsgBox(std::string message, Action onClose) {
    return Show(PopupType::Message, std::move(message), std::move(onClose));
}

VorPopupUI::PopupRef VorPopupUI::YesNo(std::string message, Action onYes, Action onNo, bool callbackAfterClose,
                                       std::string yesName, std::string noName) {
    // The "no" action is stored as OnClose, so closing the question in any way other than the yes
    // button counts as "no".
    const PopupRef popup = Show(PopupType::YesNo, std::move(message), std::move(onNo));
    popup->OnYes = std::move(onYes);
    popup->CallbackAfterClose = callbackAfterClose;
    popup->YesName = std::move(yesName);
    popup->NoName = std::move(noName);
    return popup;
}

VorPopupUI::PopupRef VorPopupUI::VideoAds(const VorGameData::StageVideoAdsT& row, Action onAccept, Action onRefuse) {
    const PopupRef popup = Show(PopupType::AdsVideo, {}, std::move(onRefuse));
    popup->OnYes = std::move(onAccept);
    popup->SetVideoAdsInfo(row);
    return popup;
}

int VorPopupUI::GetPopupDepth() {
    const Ref<VorUIBase> top = Vor::UIManager->TopLayer();
    // One above the top layer, but never below PopupPanelDepth: a top layer at 50 gives 200, one
    // at 200 gives 201, and no layer gives 200.
    return top ? std::max(top->Panel->EffectiveDepth() + 1, PopupPanelDepth) : PopupPanelDepth;
}

// Finds the part by the enumerator's own name, so renaming a PopupType value means renaming the
// child in the template too.
VorPopupUI::ObjectRef VorPopupUI::Part(PopupType type) const {
    return Object().Find(boost::describe::enum_to_string(type, ""));
}

bool VorPopupUI::IsOpen() {
    return Vor::UIManager->IsValid(this);
}

void VorPopupUI::OnStart() {
    // The backdrop takes the same route as the back button, so IgnoreBackButton blocks both.
    VorClickable::SetAction(Object(), "Texture", Bind(this, &VorPopupUI::OnBackButton));
    std::vector<ObjectRef> parts;
    KEnum::ForEach<PopupType>([&](PopupType type, std::string_view) { parts.push_back(Part(type)); });
    // The radio gets the part of each kind, so choosing one also hides whatever the template left
    // visible.
    const ObjectRef base = VorRadioUI(std::move(parts)).Change(Part(Type));

    switch (Type) {
    case PopupType::Message: SetLabel(base, "Label", Message); break;
    case PopupType::YesNo:
        SetLabel(base, "Label", Message);
        ButtonAction(base, "Button/OK/Button", Bind(this, &VorPopupUI::OnYesButton));
        ButtonAction(base, "Button/Cancel/Button", Bind(this, &VorPopupUI::OnNoButton));
        if (!YesName.empty()) SetLabel(base, "Button/OK/Label", YesName);
        if (!NoName.empty()) SetLabel(base, "Button/Cancel/Label", NoName);
        break;
    case PopupType::PauseDialog: BindPauseDialog(base); break;
    case PopupType::AdsVideo:
        ButtonAction(base, "Ad_Video_Button/Button", Bind(this, &VorPopupUI::OnYesButton));
        ButtonAction(base, "Cancel/Button", Bind(this, &VorPopupUI::OnNoButton));
        break;
    default: break;
    }
}

void VorPopupUI::Close(bool immediate) {
    if (mDisableClose || !IsOpen()) return;
    // Both actions are emptied before anything runs. An answer that calls Close again, or a late
    // tap, therefore cannot run them twice.
    const Action answer = std::exchange(OnClose, {});
    OnYes = {};
    if (answer && !CallbackAfterClose) answer();
    // Checked again because the answer may itself have closed this popup.
    if (IsOpen()) VorUIBase::Close(immediate);
    if (answer && CallbackAfterClose) answer();
}

void VorPopupUI::OnBackButton() {
    // Going back from the pause dialog must resume the stage; closing the layer alone would leave
    // it paused.
    if (Type == PopupType::PauseDialog) return OnResumeButton();
    if (!IgnoreBackButton) VorUIBase::OnBackButton();
}

void VorPopupUI::OnYesButton() {
    Vor::Assets->UISound1.Play();
    // Yes takes the place of the "no" action, so Close runs only this one. With no OnYes set,
    // neither action runs.
    OnClose = std::exchange(OnYes, {});
    Close();
}

void VorPopupUI::OnNoButton() {
    Vor::Assets->UISound2.Play();
    Close();
}

void VorPopupUI::SetRevival(int cost, int totalGold, std::function<void(RevivalResult)> onAnswer) {
    const ObjectRef base = Part(PopupType::Revival);
    // Stays Nope unless the ad or gold button changes it, which makes Cancel answer Nope.
    mRevivalResult = RevivalResult::Nope;
    SetLabel(base, "Button/OK/Description_Label", KExtenstion::ToCommaString(cost));
    SetLabel(base, "Gold/Label", KExtenstion::ToCommaString(totalGold));
    ButtonAction(base, "Button/Ad_Video_Button/Button", Bind(this, &VorPopupUI::OnRevivalButton, RevivalResult::ByAds));
    ButtonAction(base, "Button/OK/Button", Bind(this, &VorPopupUI::OnRevivalButton, RevivalResult::ByGold));
    ButtonAction(base, "Button/Cancel/Button", Bind(this, &VorPopupUI::OnNoButton));
    // Exactly enough gold is enough: a cost of 300 is payable with 300, not with 299.
    base->Find<Button>("Button/OK/Button")->SetInteractable(totalGold >= cost);

    OnClose = [self = Ref(this), onAnswer = std::move(onAnswer)] { onAnswer(self->mRevivalResult); };
    IgnoreBackButton = true;
}

void VorPopupUI::OnRevivalButton(RevivalResult result) {
    mRevivalResult = result;
    Vor::Assets->UISound1.Play();
    Close();
}

void VorPopupUI::SetContinue(std::vector<std::string> usedShapeIds, const VorPlayerSkins& roster,
                             std::string defaultShapeId, std::function<void(const std::string&)> onAnswer) {
    mRoster = std::make_unique<HeroRoster>(Object().Find("Continue/Base"), roster, std::move(defaultShapeId));
    mRoster->SetUsedShapes(std::move(usedShapeIds));
    ButtonAction("Continue/Button/OK/Button", Bind(this, &VorPopupUI::OnContinueButton, true));
    ButtonAction("Continue/Button/Cancel/Button", Bind(this, &VorPopupUI::OnContinueButton, false));
    // The selection is read when the popup closes, not now, so later changes in the roster count.
    OnClose = [self = Ref(this), onAnswer = std::move(onAnswer)] {
        onAnswer(self->mContinueConfirmed ? self->mRoster->SelectedShapeId() : std::string());
    };
}

void VorPopupUI::OnContinueButton(bool confirmed) {
    mContinueConfirmed = confirmed;
    Close();
}

void VorPopupUI::BindPauseDialog(const ObjectRef& base) {
    ButtonAction(base, "Button_Home/Icon", Bind(this, &VorPopupUI::OnHomeButton));
    ButtonAction(base, "Button_Retry/Icon", Bind(this, &VorPopupUI::OnRetryButton));
    ButtonAction(base, "Button_Resume/Icon", Bind(this, &VorPopupUI::OnResumeButton));
    // OnRetryButton refuses a rush stage as well, so the rule doesn't rest on the button's look
    // alone.
    base->Find<Button>("Button_Retry/Icon")->SetInteractable(!IsRushStage());
}

void VorPopupUI::OnHomeButton() {
    if (!IsOpen()) return;
    Vor::Assets->UISound1.Play();
    if (!IsRushStage()) return LeaveStage();
    // In a rush, leaving needs a second question on top of this dialog. Its "no" resumes the stage
    // instead of returning here, and both answers run after the question's layer is gone, then
    // close this dialog.
    YesNo(Vor::String->Get("RushMode_Fail_Warning"), Bind(this, &VorPopupUI::LeaveStage),
          Bind(this, &VorPopupUI::ResumeStage),
          /*callbackAfterClose=*/true);
}

void VorPopupUI::OnRetryButton() {
    if (IsRushStage()) return;
    // The flag is never reset, so only the first tap restarts the stage and further ones just
    // buzz.
    if (std::exchange(mRetrying, true) || !IsOpen()) return Vor::Assets->BuzzSound.Play();
    Vor::Assets->UISound1.Play();
    Close();
    StageStartInfo again = Vor::Stage->StartInfo();
    // Set on a local copy of the start info, leaving the rest of the stage's settings as they
    // were.
    again.Retry = true;
    VorStageStarter::Start(again);
}

void VorPopupUI::OnResumeButton() {
    if (!IsOpen()) return;
    Vor::Assets->UISound2.Play();
    ResumeStage();
}

void VorPopupUI::LeaveStage() {
    Close();
    if (Vor::Stage) Vor::Stage->GotoLobby();
}

void VorPopupUI::ResumeStage() {
    Close();
    if (Vor::Stage) Vor::Stage->Resume();
}

} // namespace Vorlane
