/*
 * Reads and replaces whole files through POSIX descriptors, which Descriptor closes on every way
 * out. Replace writes and syncs a neighbouring file before renaming it over the target, then syncs
 * the folder. Failures come back as an empty optional or false, not as exceptions of these
 * functions' own.
 */
#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Flint::Files {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    // The mode counts only when O_CREAT makes a new file. O_CLOEXEC closes the descriptor when the
    // process executes another program.
    Descriptor(const fs::path& path, int flags) : mNumber(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (IsOpen()) close(mNumber);
    }

    bool IsOpen() const { return mNumber >= 0; }
    int Number() const { return mNumber; }
    bool Sync() const { return IsOpen() && fsync(mNumber) == 0; }

private:
    int mNumber;
};

bool WriteSynced(const fs::path& path, std::string_view bytes) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    // One write may take only part of the bytes, so the loop sends the rest; a call interrupted by
    // a signal is tried again.
    while (file.IsOpen() && !bytes.empty()) {
        const ssize_t written = write(file.Number(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return file.Sync();
}

} // namespace

std::optional<std::string> Read(const fs::path& path) {
    const Descriptor file(path, O_RDONLY);
    if (!file.IsOpen()) return std::nullopt;
    std::string bytes;
    for (char block[16384];;) {
        const ssize_t count = read(file.Number(), block, sizeof block);
        if (count == 0) return bytes;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(block, count);
    }
}

bool Replace(const fs::path& file, std::string_view bytes) {
    // The same folder normally means the same file system, which rename needs.
    const fs::path beside = file.string() + ".new";
    // The bytes are synced before the rename, so the final name never refers to data still waiting
    // to be written.
    if (!WriteSynced(beside, bytes) || std::rename(beside.c_str(), file.c_str()) != 0) {
        Log::Error("Could not write {}: {}", file.string(), std::strerror(errno));
        unlink(beside.c_str());
        return false;
    }
    // The rename lasts through a power cut only once its folder is synced too.
    Descriptor(fs::absolute(file).parent_path(), O_RDONLY | O_DIRECTORY).Sync();
    return true;
}

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

} // namespace Flint::Files
