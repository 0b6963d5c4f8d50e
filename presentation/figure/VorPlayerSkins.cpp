/*
 * Groups the datasheet's shapes into one list for each hero, and answers which list a shape is in
 * and which of its skins to show. The constructor builds the lists once from the game data and the
 * account, and the queries search them in order. Each list starts with the hero's own shape, so
 * front() is valid and names the hero.
 */
#include "presentation/figure/VorPlayerSkins.h"

#include "app/Vor.h"
#include "app/model/VorAccount.h"
#include "app/storage/VorLocalData.h"

namespace Vorlane {
namespace {

bool Owned(std::string_view shapeId) {
    return Vor::Account->HaveShape(*Vor::GameData, shapeId);
}

bool Holds(const VorPlayerSkins::Skins& skins, std::string_view shapeId) {
    return std::ranges::find(skins, shapeId) != skins.end();
}

} // namespace

VorPlayerSkins::VorPlayerSkins() {
    struct Variant {
        std::string Hero, Id;
    };
    std::vector<Variant> variants;
    for (const auto& [id, row] : Vor::GameData->PlayerData) {
        if (row->hideIfNotOwn && !Owned(row->id)) continue;
        std::string hero = row->baseShape.value_or("");
        if (hero.empty())
            mSkinList.push_back({row->id});
        else
            variants.push_back({std::move(hero), row->id});
    }
    // Skins wait for this second pass, since a row may come before its hero's row. A skin whose
    // hero is not listed is dropped.
    for (const Variant& variant : variants) {
        const auto hero = std::ranges::find(mSkinList, variant.Hero, [](const Skins& list) { return list.front(); });
        if (hero != mSkinList.end()) hero->push_back(variant.Id);
    }
}

int VorPlayerSkins::AllCount() const {
    return int(std::ranges::distance(mSkinList | std::views::join));
}

int VorPlayerSkins::GetIndex(std::string_view shapeId) const {
    const auto hero = std::ranges::find_if(mSkinList, [&](const Skins& skins) { return Holds(skins, shapeId); });
    return hero == mSkinList.end() ? -1 : int(hero - mSkinList.begin());
}

std::optional<std::string> VorPlayerSkins::GetBaseSkin(int index) const {
    const Skins* skins = GetSkins(index);
    return skins ? std::optional(skins->front()) : std::nullopt;
}

std::string VorPlayerSkins::GetRecentSkin(int index) const {
    // Throws on an index out of range, where GetSkins gives null.
    const Skins& skins = mSkinList.at(index);
    const std::string recent = Vor::LocalData->RecentSkins.Get(skins.front());
    // The remembered id may be empty, belong to no listed skin or name one that is shown but not
    // owned.
    return Holds(skins, recent) && Owned(recent) ? recent : skins.front();
}

} // namespace Vorlane
