#pragma once

#include "app/Vor.h"
#include "engine/scene/SceneObject.h"

/// The game's files in the data folder, and two small operations on the scene.
namespace Vorlane::VorUtil {

inline constexpr std::string_view CachedDatasheetFileName = "Datasheet.dat";

/// Null when there is no cache or it is damaged. Needs the key that loading the local data makes.
std::shared_ptr<S_Datasheet> LoadCachedDatasheet();
void SaveCachedDatasheet(const S_Datasheet& data);

/// Starts the log file, which gets nothing but this header.
void InitPrint();
template <class... Args>
void LinePrint(std::string_view, const Args&...) {}

/// Gives memory that a finished stage has freed back to the system.
void CollectGarbage();
/// Turns `tm` to face away from the camera and pulls it towards it.
void AlignToCamera(const Flint::SceneObject& cameraTm, Flint::SceneObject& tm, float pullDist);

} // namespace Vorlane::VorUtil
