#pragma once

#include "engine/host/SecureRandom.h"

#include <filesystem>

namespace Flint {

/// A new empty folder that goes, with everything in it, when this object does.
class TemporaryFolder {
public:
    TemporaryFolder() { std::filesystem::create_directory(mPath); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath = std::filesystem::temp_directory_path() / ("flint-" + SecureRandom::Hex(8));
};

} // namespace Flint
