#pragma once

#include "server/Store.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <variant>

namespace Vorlane::Server {

/// The server's one writer. Requests that change something wait here, and a thread of its own runs all those waiting
/// at a time in one transaction, each in a savepoint of its own, and commits them with one sync of the disk. Each
/// learns its outcome only after that commit, so whatever has been answered is on disk. It lives as long as the
/// service, and finishes what is waiting before it goes.
class GroupCommit {
public:
    /// What a change gives back once it is committed: the work that may wait until then, such as encoding a reply.
    using Outcome = std::function<std::string()>;
    /// Runs inside the writer's transaction. A Refusal rolls back its own changes only, unless it keeps them.
    using Change = std::function<Outcome(Store&)>;

    GroupCommit(const std::filesystem::path& database, std::atomic<uint64_t>& commits);
    ~GroupCommit();

    /// Waits for the commit that holds `change`, and rethrows whatever it or the commit threw.
    Outcome Run(Change change);

private:
    struct Waiting {
        Change Run;
        std::promise<Outcome> Promise;
    };

    void Work();
    void CommitTogether(std::deque<Waiting>& batch);

    Store mStore;
    std::mutex mMutex;
    std::condition_variable mArrived;
    std::deque<Waiting> mWaiting;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace Vorlane::Server
