#pragma once

#include "server/Database.h"
#include "server/Player.h"

namespace Vorlane::Server {

struct Session {
    std::string Id;
    std::string AccountId;
    /// Base64.
    std::string CipherKey;
};

struct Season {
    int Num = 0;
    int FinishTime = 0;
};

/// Names one leaderboard.
struct Board {
    int SeasonNum = 0;
    StageDifficulty Difficulty = StageDifficulty::None;
};

struct BoardRow {
    std::string Alias;
    LeaderBoardData::Entry Entry;
};

/// All of the server's state, and all of its SQL, over one connection. The server keeps a writer, which gives many
/// requests one transaction, and readers that each answer one request at a time in a transaction of their own.
class Store {
public:
    /// A writer makes the tables that are missing; a reader comes after it.
    Store(const std::filesystem::path& file, Database::Access access, std::atomic<uint64_t>* commits = nullptr);

    Database::Transaction Begin() { return Database::Transaction(mDatabase); }
    /// One request's share of the writer's transaction.
    Database::Savepoint BeginPart() { return Database::Savepoint(mDatabase); }
    /// Counts the rows that have been written since the connection opened.
    int64_t Changes() const { return mDatabase.Changes(); }

    std::optional<Player> FindPlayer(std::string_view accountId);
    /// The player as stored, for SavePlayer to tell whether anything changed.
    std::optional<std::string> FindPlayerJson(std::string_view accountId);
    /// The player that `json` holds. The players lately read or written are kept parsed, for as long as their stored
    /// text stays the same, and each caller gets a copy of its own: what a player shares, rules replace whole.
    Player ParsePlayer(std::string_view accountId, const std::string& json);
    /// Writes nothing when the player is still as `storedJson` has it.
    void SavePlayer(const Player& player, std::string_view storedJson = {});
    /// Whether another account has that name, in any case.
    bool IsNameTaken(std::string_view name, std::string_view exceptAccountId);

    std::optional<Session> FindSession(std::string_view sessionId);
    /// An account keeps its last few sessions, so that linked devices do not put each other out.
    void AddSession(const Session& session);

    /// The account that a platform id logs in to.
    std::optional<std::string> FindBoundAccount(std::string_view platformId);
    bool IsBound(std::string_view accountId);
    void Bind(std::string_view platformId, std::string_view accountId);

    /// Replaces the account's earlier code.
    void SetLinkCode(std::string_view accountId, std::string_view code, int expiry);
    /// The account of a code that has not expired.
    std::optional<std::string> FindLinkedAccount(std::string_view code, int now);
    void RemoveLinkCode(std::string_view accountId);

    /// Wrong guesses at a link code or the developer code.
    struct Guesses {
        int OfAccount = 0;
        int OfAll = 0;
    };
    void AddWrongGuess(std::string_view accountId, int now);
    /// Forgets the guesses before `since` and counts the others.
    Guesses CountWrongGuesses(std::string_view accountId, int since);

    /// Oldest first.
    std::vector<Season> LastSeasons(int count);
    void SaveSeason(Season season);

    void SetBoardRecord(Board board, std::string_view accountId, const StageRecord& record);
    /// From 1; 0 without a record. Of equal scores the earlier ranks higher.
    int RankOf(Board board, std::string_view accountId);
    std::vector<BoardRow> BoardRows(Board board, int firstRank, int count);
    void RemoveBoardRecords(int seasonNum, std::string_view accountId);

    /// Keeps an account's latest upload, for a developer to look at.
    void SaveLog(std::string_view accountId, std::string_view name, std::string_view text);

private:
    struct Parsed {
        std::string Json;
        Player Player;
    };

    void KeepParsed(const std::string& json, const Player& player);

    Database mDatabase;
    /// Only the writer sees a player often enough for it to be worth keeping.
    const bool mKeepsParsed;
    std::unordered_map<std::string, Parsed> mParsed;
};

} // namespace Vorlane::Server
