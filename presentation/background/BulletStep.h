#pragma once

namespace Vorlane {

/// Where bullet time stands: opening, recording the player's shots, or showing them again.
enum class BulletStep { None, Enter, Bullet, Replay };

} // namespace Vorlane
