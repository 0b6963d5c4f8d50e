/*
 * Starts programs with posix_spawnp and talks to them over two pipes. The constructor gives the
 * child one end of each and keeps the others: ReadLine reads the child's output, and the
 * destructor closes its input. The id is kept in mId until the child has been waited for and is -1
 * from then on, so that no later call waits for or kills an unrelated process that got the same
 * id.
 */
#include "engine/host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <thread>
#include <utility>

namespace Flint {
namespace {

using namespace std::chrono_literals;

/// Answers 0 or the system's error number.
int Spawn(pid_t& id, std::vector<std::string> command, const posix_spawn_file_actions_t* actions) {
    // The system wants writable words with a null pointer after the last, hence the command by
    // value. It needs at least one word.
    std::vector<char*> words;
    for (std::string& word : command)
        words.push_back(word.data());
    words.push_back(nullptr);
    return posix_spawnp(&id, words[0], actions, nullptr, words.data(), environ);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, std::optional<int> handOver) {
    int input[2], output[2];
    // Close-on-exec keeps these ends out of every program started; only the copies made by dup2
    // stay open in the child. If the child inherited the writing end of its own input, it would
    // not see that input close.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
    }
    // A copy above the child's numbers, so that no descriptor is moved onto itself, which would leave it closing on
    // exec.
    const int handed = handOver ? fcntl(*handOver, F_DUPFD_CLOEXEC, HandedOver + 1) : -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (handed >= 0) posix_spawn_file_actions_adddup2(&actions, handed, HandedOver);
    // A failed copy of the descriptor skips the spawn and reports its own error, read before the
    // clean-up calls can change errno.
    const int error = handOver && handed < 0 ? errno : Spawn(mId, command, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (handed >= 0) close(handed);

    close(input[0]);
    // While this process held the writing end, ReadLine could not see the output close when the
    // child ends.
    close(output[1]);
    mInput = input[1];
    mOutput = output[0];
    if (error == 0) return;
    close(mInput);
    close(mOutput);
    throw std::system_error(error, std::generic_category(), "Cannot start " + command[0]);
}

ChildProcess::~ChildProcess() {
    close(mInput);
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (mId > 0 && std::chrono::steady_clock::now() < deadline) {
        // Zero means that the child still runs. Anything else means that there is nothing left to
        // wait for, and -1 ends the loop and makes Kill below do nothing.
        if (waitpid(mId, nullptr, WNOHANG) != 0) mId = -1;
        std::this_thread::sleep_for(2ms);
    }
    Kill();
    close(mOutput);
}

bool ChildProcess::Launch(const std::vector<std::string>& command) {
    pid_t id = 0;
    if (Spawn(id, command, nullptr) != 0) return false;
    // Somebody must wait for the child, or it would stay behind as a zombie after it ended.
    std::thread([id] { waitpid(id, nullptr, 0); }).detach();
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds patience) {
    std::string line;
    pollfd output{.fd = mOutput, .events = POLLIN};
    // Reads single bytes so that nothing after the line break is taken from the pipe and lost to
    // the next call.
    for (char byte = 0; poll(&output, 1, int(patience.count())) > 0 && read(mOutput, &byte, 1) == 1; line += byte) {
        if (byte == '\n') return line;
    }
    return std::nullopt;
}

int ChildProcess::Wait() {
    int status = 0;
    // The id is cleared as it is used, so a second Wait answers -1 at once.
    if (mId <= 0 || waitpid(std::exchange(mId, -1), &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
    if (mId > 0) kill(mId, SIGKILL);
    Wait();
}

} // namespace Flint
