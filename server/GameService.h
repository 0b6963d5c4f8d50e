#pragma once

#include "foundation/KCompressor.h"
#include "server/Datasheet.h"
#include "server/GroupCommit.h"
#include "server/Request.h"

#include <map>
#include <mutex>
#include <semaphore>

namespace Vorlane::Server {

/// Answers packets, knowing nothing of HTTP: it finds the session, decodes the body, runs the packet's rule and
/// encodes the reply. Any number of threads may call it at once. A request is first answered by a reader of its own,
/// beside the others; the first statement that would change something hands it to the writer, which runs it again
/// with the changes of others in one transaction.
class GameService {
public:
    /// The limit of a request's body, before and after decompression.
    static constexpr size_t MaxBodySize = 1 << 20;

    /// Throws when another server holds the database.
    GameService(const std::filesystem::path& database, std::optional<int> devCode);
    ~GameService();

    /// The reply's body, once the changes are on disk. Throws a Refusal.
    std::string Answer(std::string_view packet, std::string_view sessionId, std::string_view body, int now);

    /// The commits that have changed the database since the service began.
    uint64_t Commits() const { return mCommits; }

private:
    using Outcome = GroupCommit::Outcome;

    /// Whether a packet has lately had something to change. One that has goes straight to the writer, save now and
    /// then, so that a reader may find out that it no longer does.
    struct Habit {
        static constexpr uint32_t RetryReadingEvery = 16;

        bool WorthReading();

        std::atomic<bool> Wrote = false;
        std::atomic<uint32_t> Skipped = 0;
    };

    /// Nothing when the request has something to change.
    std::optional<std::string> AnswerReading(std::string_view packet, std::string_view sessionId, std::string_view body,
                                             int now);
    Outcome Run(Store& store, std::string_view packet, std::string_view sessionId, std::string_view body, int now);
    Outcome AnswerLogin(Request& request, std::string_view body);
    Outcome AnswerInSession(Request& request, std::string_view packet, std::string_view sessionId,
                            std::string_view body);

    /// A reader of its own, for as long as it lives.
    struct ReaderLease {
        explicit ReaderLease(GameService& service);
        ReaderLease(const ReaderLease&) = delete;
        ~ReaderLease();

        GameService& Service;
        std::unique_ptr<Server::Store> Store;
    };

    std::unique_ptr<Store> TakeReader();
    void ReturnReader(std::unique_ptr<Store> reader);

    const std::filesystem::path mFile;
    const Datasheet mDatasheet = Datasheet::Load();
    /// The bundle as a login sends it, compressed once rather than for every login.
    const KestLib::KCompressor::Piece mCompressedDatasheet;
    const std::optional<int> mDevCode;
    std::atomic<uint64_t> mCommits = 0;
    GroupCommit mWriter;
    /// Made for every packet at the start, and never added to, so that threads may share it.
    std::map<std::string_view, Habit, std::less<>> mHabits;
    /// More readers at once than the machine has cores would only take turns.
    std::counting_semaphore<> mReaderSlots;
    std::mutex mReadersMutex;
    std::vector<std::unique_ptr<Store>> mIdleReaders;
};

} // namespace Vorlane::Server
