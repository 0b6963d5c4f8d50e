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

/// All of the server's state, and all of its SQL. It lives as long as the server, which gives each request one
/// transaction of it.
class Store {
public:
    explicit Store(const std::filesystem::path& file);

    Database::Transaction Begin() { return Database::Transaction(mDatabase); }

    std::optional<Player> FindPlayer(std::string_view accountId);
    void SavePlayer(const Player& player);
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
    Database mDatabase;
};

} // namespace Vorlane::Server
