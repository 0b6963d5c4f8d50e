#pragma once

#include "app/model/StageRecord.h"
#include "app/model/VorGameData.h"
#include "ui/framework/VorUIItemList.h"

namespace Vorlane {

class VorGunMesh;
class VorMeshHelper;
class VorModelTouchpad;
class VorPlayer;
class VorPlayerSkins;

/// Shows 3D models inside a screen, on an object made from "Kit/ModelViewer": either all heroes on a turning carousel,
/// or one hero, gun or other thing at a time, sliding in as the last one slides out. The screen owns it, and calls
/// `Clear` when it closes.
class VorModelViewer : public Flint::RefTarget {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;
    using GunRow = Row<VorGameData::GunDataT>;
    /// An arrow was pressed: -1 or 1, and the hero that stands there. The screen decides whether to show him.
    using ChangeModel = std::function<void(int dir, const std::string& shapeId)>;

    static constexpr float PlayerListRadius = 60;

    Flint::Event<const std::string&> OnShapeChanged;
    Flint::Event<> OnApplyCustomizing;
    /// How high a gun floats above the model base.
    float GunHeight = 80;
    /// One model replaces another without the slide.
    bool ChangeInstantly = false;

    VorModelViewer(const ObjectRef& modelBase, ChangeModel onChangeModel = {});
    ~VorModelViewer();

    // The carousel

    /// Builds it; from then on `SetPlayer` turns it.
    void InitPlayerList();
    /// Empty when the shape is on no character's list. `gun` may be null.
    Flint::Ref<VorPlayer> SetPlayerOnList(const std::string& shapeId, const GunRow& gun);
    void SetPlayerListVisible(bool visible);
    void SetArrowEnable(bool enable) { mArrows.SetActive(enable); }
    void OnArrowButton(int dir);

    // One model at a time. `dir` is the side that the last one leaves by: -1, 1, or 0 to fade in place.

    /// Without `colors`, in the account's.
    Flint::Ref<VorPlayer> SetPlayer(const std::string& shapeId, int dir, const GunRow& gun = nullptr,
                                    bool forceReplace = false, const PartColors* colors = nullptr);
    void ClearPlayer();
    void SetGun(std::string_view gunKey, int level, int dir);
    void SetEtcAsset(std::string_view path, int dir);

    // Both

    Flint::Ref<VorPlayer> CurrentPlayer() const;
    Flint::Ref<VorGunMesh> CurrentGun() const { return mGun; }
    const std::vector<Flint::Ref<VorPlayer>>& PlayerList() const { return mPlayerList; }
    bool PlayerListInitialized() const { return bool(mSlider); }
    int CurrentPlayerIndex() const { return mCurrentPlayerIndex; }
    Flint::Ref<VorModelTouchpad> TouchPad() const { return mTouchPad; }
    /// What the models stand under.
    const ObjectRef& ModelBase() const { return mModelBaseTm; }
    const VorPlayerSkins& Skins();

    /// The screen has become active again.
    void OnEnable();
    /// Gives the heroes the account's colours again.
    void ApplyCustomizing();
    /// Taps and drags on either viewer then act on both.
    void Link(VorModelViewer& other);
    void Clear();

    void SetAssetName(bool isGun, std::string id);
    void SetAccountName(std::string name);
    /// A tap on the name plate then offers the one free change of name.
    void EnableNameClick() { mNameClickEnabled = true; }
    void UpdateNamePlates();

private:
    enum class Slide { In, Out };

    Flint::Ref<VorPlayer> CreateOnList(int index, const std::string& shapeId);
    void TurnSliderTo(int index);
    void Target(const Flint::Ref<VorPlayer>& player);
    /// `meshes` belongs to `model`, which runs the slide. Without it the model does not fade.
    void SlideModel(Slide slide, int dir, Flint::Behaviour& model, VorMeshHelper* meshes) const;
    void SlideOutPrevious(int dir);
    void SetModelBaseScale(bool fixed);
    void OnNameClick();

    ObjectRef mModelBase;
    ChangeModel mOnChangeModel;
    VorUIItemList mArrows;
    Flint::Ref<VorModelTouchpad> mTouchPad;
    ObjectRef mModelBaseTm;

    std::unique_ptr<VorPlayerSkins> mSkins;
    std::vector<Flint::Ref<VorPlayer>> mPlayerList;
    ObjectRef mSlider;
    Flint::Ref<Flint::Behaviour> mSliderComp;
    float mPlayerAngle = 0;
    int mCurrentPlayerIndex = 0;
    bool mFirstPlayerList = true;

    std::string mShapeId;
    Flint::Ref<VorPlayer> mPlayer;
    std::string mGunId;
    Flint::Ref<VorGunMesh> mGun;
    Flint::Ref<Flint::Behaviour> mEtcAsset;

    std::string mAccountName;
    bool mAssetIsGun = false;
    std::string mAssetNameId;
    bool mNameClickEnabled = false;
};

} // namespace Vorlane
