#pragma once

#include "ui/framework/VorUIUtil.h"

namespace Vorlane {

/// Objects that a screen addresses together, such as a row of tabs. A path that leads nowhere gives an empty entry.
class VorUIItemList {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    VorUIItemList() = default;
    explicit VorUIItemList(std::vector<ObjectRef> objects) : mUIList(std::move(objects)) {}
    VorUIItemList(const ObjectRef& parent, const std::vector<std::string>& paths);

    const ObjectRef& Item(int index) const { return mUIList.at(index); }
    int Count() const { return int(mUIList.size()); }
    auto begin() const { return mUIList.begin(); }
    auto end() const { return mUIList.end(); }

    void SetActive(bool active) const { VorUIUtil::SetActive(active, mUIList); }
    /// Makes one tab large and white and the others grey.
    void ScaleTabLabel(int selectedIndex) const;

private:
    std::vector<ObjectRef> mUIList;
};

/// The same over the behaviours of one kind at those paths.
template <std::derived_from<Flint::Behaviour> T>
class VorUIItemListOf {
public:
    VorUIItemListOf() = default;
    VorUIItemListOf(const Flint::Ref<Flint::SceneObject>& parent, const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            mUIList.push_back(parent->template Find<T>(path));
    }

    const Flint::Ref<T>& Item(int index) const { return mUIList.at(index); }
    void SetActive(bool active) const { VorUIUtil::SetActive(active, mUIList); }

private:
    std::vector<Flint::Ref<T>> mUIList;
};

} // namespace Vorlane
