/*
 * Lets many threads change the store through one writer thread, which gathers whatever is waiting
 * into a batch and runs it as one transaction. A caller queues its change with a promise and
 * blocks on the matching future until the batch has been committed or has failed. The queue and
 * the stop flag share one mutex; the store is used by the writer thread alone.
 */
#include "server/GroupCommit.h"

#include "server/Refusal.h"

namespace Vorlane::Server {

// The thread starts in the initialiser list and uses the other members at once, which is why it is
// declared last.
GroupCommit::GroupCommit(const std::filesystem::path& database, std::atomic<uint64_t>& commits)
    : mStore(database, Database::Access::Writer, &commits), mThread([this] { Work(); }) {}

GroupCommit::~GroupCommit() {
    {
        const std::scoped_lock lock(mMutex);
        mStopping = true;
    }
    mArrived.notify_one();
    mThread.join();
}

GroupCommit::Outcome GroupCommit::Run(Change change) {
    std::future<Outcome> outcome;
    {
        const std::scoped_lock lock(mMutex);
        Waiting& waiting = mWaiting.emplace_back(std::move(change));
        // Taken under the lock: once that is released, the writer may take the queue and destroy
        // it, leaving `waiting` dangling.
        outcome = waiting.Promise.get_future();
    }
    mArrived.notify_one();
    return outcome.get();
}

void GroupCommit::Work() {
    for (;;) {
        std::deque<Waiting> batch;
        {
            std::unique_lock lock(mMutex);
            mArrived.wait(lock, [&] { return mStopping || !mWaiting.empty(); });
            // Stopping alone does not end the loop; changes still queued are run first.
            if (mWaiting.empty()) return;
            batch.swap(mWaiting);
        }
        CommitTogether(batch);
    }
}

void GroupCommit::CommitTogether(std::deque<Waiting>& batch) {
    std::vector<std::variant<Outcome, std::exception_ptr>> outcomes;
    try {
        Database::Transaction transaction = mStore.Begin();
        const int64_t changesBefore = mStore.Changes();
        for (Waiting& waiting : batch) {
            Database::Savepoint part = mStore.BeginPart();
            try {
                outcomes.emplace_back(waiting.Run(mStore));
                part.Keep();
            } catch (const Refusal& refusal) {
                if (refusal.KeepChanges) part.Keep();
                outcomes.emplace_back(std::current_exception());
            } catch (...) {
                outcomes.emplace_back(std::current_exception());
            }
        }
        // A batch of refusals has nothing to keep, and so nothing to sync; the transaction rolls back.
        if (mStore.Changes() != changesBefore) transaction.Commit();
    } catch (...) {
        // Nothing of the batch is on disk, so none of it may be answered as done.
        const std::exception_ptr failure = std::current_exception();
        for (Waiting& waiting : batch)
            waiting.Promise.set_exception(failure);
        return;
    }
    // Each change added exactly one outcome, in order, so outcomes[i] belongs to batch[i].
    for (size_t i = 0; i < batch.size(); ++i) {
        if (const auto* outcome = std::get_if<Outcome>(&outcomes[i]))
            batch[i].Promise.set_value(*outcome);
        else
            batch[i].Promise.set_exception(std::get<std::exception_ptr>(outcomes[i]));
    }
}

} // namespace Vorlane::Server
