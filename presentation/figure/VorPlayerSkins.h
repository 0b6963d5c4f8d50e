#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vorlane {

/// The playable heroes, each with its skins behind it, for the screens on which one is picked. It is a snapshot of the
/// datasheet and the account at its construction: a screen makes a new one to see what has been bought since.
class VorPlayerSkins {
public:
    /// Shape ids: the hero first, then the skins.
    using Skins = std::vector<std::string>;

    VorPlayerSkins();

    int PCCount() const { return int(mSkinList.size()); }
    int AllCount() const;

    /// The hero that a shape belongs to; -1 when there is none.
    int GetIndex(std::string_view shapeId) const;
    /// Null when there is no such hero.
    const Skins* GetSkins(int index) const { return index >= 0 && index < PCCount() ? &mSkinList[index] : nullptr; }
    const Skins* GetSkins(std::string_view shapeId) const { return GetSkins(GetIndex(shapeId)); }
    std::optional<std::string> GetBaseSkin(int index) const;
    std::optional<std::string> GetBaseSkin(std::string_view shapeId) const { return GetBaseSkin(GetIndex(shapeId)); }

    /// The skin last chosen for a hero, while the account owns it; otherwise the hero's own shape.
    std::string GetRecentSkin(int index) const;

private:
    std::vector<Skins> mSkinList;
};

} // namespace Vorlane
