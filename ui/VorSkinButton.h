#pragma once

#include "app/model/StageRecord.h"
#include "ui/framework/VorScrollView.h"

namespace Vorlane {

class VorModelViewer;

/// A hero's portrait that opens a strip of that hero's skins. A screen owns it; its objects go with that screen.
class VorSkinButton : public Flint::RefTarget {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;
    using ChangeCallback = std::function<void(const std::string& shapeId)>;
    using ConfirmOpen = std::function<bool(const std::string& shapeId)>;

    /// With a viewer, it follows the viewer's hero and offers the viewer's skins.
    VorSkinButton(const ObjectRef& parent, Flint::Ref<VorModelViewer> modelViewer, ChangeCallback changeCallback,
                  bool vertical);

    /// A portrait below `parent`, in the account's colours.
    static ObjectRef CreateThumbnail(const ObjectRef& parent, const std::string& shapeId);
    static ObjectRef CreateThumbnail(const ObjectRef& parent, const std::string& shapeId, const PartColors& colors);

    const ObjectRef& Object() const { return mObject; }

    void SetShape(const std::string& shapeId);
    /// Tints the parts of an icon; without one, of the portrait on show.
    void UpdateThumbnail(ObjectRef icon, const PartColors& colors) const;
    void SetAvailableSkins(std::vector<std::string> skins) { mAvailableSkins = std::move(skins); }
    /// Asked before the strip opens.
    void SetConfirmOpen(ConfirmOpen confirm) { mConfirmOpen = std::move(confirm); }
    void SetGridSize(float cellWidth, float cellHeight) { mSkinScroll.SetGridSize(cellWidth, cellHeight); }

    void OnOpenSkinButton();
    void OnCloseSkinButton(bool bySelection);
    void OnSelectShape(const std::string& shapeId);

private:
    std::vector<std::string> Skins() const;
    void Recolor() { SetShape(mCurrentShape); }
    void SaveRecentSkins() const;

    ObjectRef mObject;
    Flint::Ref<VorModelViewer> mModelViewer;
    ChangeCallback mChangeCallback;
    VorScrollView mSkinScroll;
    std::optional<std::vector<std::string>> mAvailableSkins;
    ConfirmOpen mConfirmOpen;
    std::string mCurrentShape;
    ObjectRef mThumbnail;
};

} // namespace Vorlane
