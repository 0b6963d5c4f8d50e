#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Flint {

/// Another program, started without a shell. Its standard input is a pipe that closes when this object or this process
/// ends, however that happens, which is the child's cue to end too. Its standard output can be read line by line.
class ChildProcess {
public:
    /// The descriptor under which the child finds the one that is handed over to it.
    static constexpr int HandedOver = 3;

    /// The first word is the program: a path, or a name to look for in PATH. Throws when it cannot be started. A
    /// `handOver` descriptor of this process is the child's `HandedOver` too; this process keeps its own.
    explicit ChildProcess(const std::vector<std::string>& command, std::optional<int> handOver = std::nullopt);
    ChildProcess(const ChildProcess&) = delete;
    /// Waits a little for the child to take its cue, then kills it.
    ~ChildProcess();

    /// Starts a program that lives on by itself; false when it cannot be started.
    static bool Launch(const std::vector<std::string>& command);

    /// The next line without its end; nothing when the output closed or the time ran out first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds patience);
    /// Waits for the child to end by itself. Answers its exit code, or -1 when a signal ended it.
    int Wait();
    /// Ends the child at once, as a crash would.
    void Kill();

private:
    int mId = -1;
    int mInput = -1;
    int mOutput = -1;
};

} // namespace Flint
