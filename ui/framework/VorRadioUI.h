#pragma once

#include "ui/framework/VorUIItemList.h"

namespace Vorlane {

/// Keeps at most one of some objects active. It changes nothing until the first `Change`.
class VorRadioUI {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    static constexpr int None = -1;

    VorRadioUI() = default;
    explicit VorRadioUI(std::vector<ObjectRef> objects) : mUIList(std::move(objects)) {}
    VorRadioUI(const ObjectRef& parent, const std::vector<std::string>& paths) : mUIList(parent, paths) {}

    /// Answers the active object. One from outside the group switches all of the group off.
    ObjectRef Change(const ObjectRef& object);
    /// `None` switches all off; any other index outside the group changes nothing and answers nothing.
    ObjectRef Change(int index);

    const ObjectRef& Item(int index) const { return mUIList.Item(index); }
    const ObjectRef& Active() const { return mActive; }
    int ActiveIndex() const;

private:
    VorUIItemList mUIList;
    ObjectRef mActive;
};

} // namespace Vorlane
