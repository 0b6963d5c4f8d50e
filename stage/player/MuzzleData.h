#pragma once

#include <map>
#include <string>

namespace Vorlane {

/// Which of a character's guns flashes in each clip, and when. It is read from lines of "clip gun frame", at 30 frames
/// a second; a frame that is no number throws.
class MuzzleData {
public:
    enum class Gun { Left, Right, Both, Skill };

    struct Flash {
        Gun gun = Gun::Left;
        float delay = 0;
    };

    explicit MuzzleData(std::string_view table);

    /// A clip that the table lacks flashes the left gun early, and is logged.
    Flash Find(std::string_view clipName) const;

private:
    std::map<std::string, Flash, std::less<>> mMuzzleDir;
};

} // namespace Vorlane
