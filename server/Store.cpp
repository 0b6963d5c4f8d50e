/*
 * Keeps the server's state in SQLite tables over one connection. A player is stored as one JSON
 * text, with alias and name copied into columns so that SQL can search and join on them. Reading a
 * player fetches and parses that text; saving makes the text again and replaces the row if it
 * differs. The writer also remembers parsed players beside their text, and the text in the
 * database decides whether such a copy may still be used. Apart from the constructor, the methods
 * here leave transactions to the caller.
 */
#include "server/Store.h"

#include "foundation/KJson.h"
#include "foundation/KOptional.h"

namespace Vorlane::Server {

using namespace KestLib;

namespace {

constexpr int SessionsPerAccount = 8;
/// Enough for every player of a busy hour; the whole lot is dropped when it is full.
constexpr size_t ParsedPlayers = 2000;

// Runs each time a writer opens the file, so each statement skips what exists; changing a column
// here does not alter a table that is already there. NOCASE makes IsNameTaken ignore the case of
// ASCII letters.
constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS players (
        id TEXT PRIMARY KEY, alias TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE, json TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS players_by_name ON players (name);

    CREATE TABLE IF NOT EXISTS sessions (
        serial INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, account TEXT NOT NULL, cipher_key TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions (account);

    CREATE TABLE IF NOT EXISTS bindings (platform_id TEXT PRIMARY KEY, account TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS bindings_by_account ON bindings (account);

    CREATE TABLE IF NOT EXISTS link_codes (account TEXT PRIMARY KEY, code TEXT NOT NULL UNIQUE, expiry INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS wrong_guesses (account TEXT NOT NULL, time INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS seasons (num INTEGER PRIMARY KEY, finish_time INTEGER NOT NULL);

    CREATE TABLE IF NOT EXISTS ranks (
        serial INTEGER PRIMARY KEY, season INTEGER NOT NULL, difficulty INTEGER NOT NULL, account TEXT NOT NULL,
        point INTEGER NOT NULL, json TEXT NOT NULL, UNIQUE (season, difficulty, account));
    CREATE INDEX IF NOT EXISTS ranks_in_order ON ranks (season, difficulty, point DESC, serial);

    CREATE TABLE IF NOT EXISTS logs (account TEXT PRIMARY KEY, name TEXT NOT NULL, text TEXT NOT NULL);
)";

std::optional<std::string> FirstText(Statement rows) {
    return rows.Next() ? std::optional(rows.Text(0)) : std::nullopt;
}

} // namespace

Store::Store(const std::filesystem::path& file, Database::Access access, std::atomic<uint64_t>* commits)
    : mDatabase(file, access, commits), mKeepsParsed(access == Database::Access::Writer) {
    if (access == Database::Access::Reader) return;
    Database::Transaction transaction = Begin();
    mDatabase.RunScript(Schema);
    transaction.Commit();
}

std::optional<Player> Store::FindPlayer(std::string_view accountId) {
    const auto json = FindPlayerJson(accountId);
    return json ? std::optional(ParsePlayer(accountId, *json)) : std::nullopt;
}

Player Store::ParsePlayer(std::string_view accountId, const std::string& json) {
    // SavePlayer keeps a player before its transaction is committed. After a rollback the kept
    // text differs from the one just read, so the copy is passed over and the player parsed anew.
    if (const auto kept = mParsed.find(std::string(accountId)); kept != mParsed.end() && kept->second.Json == json)
        return kept->second.Player;
    Player player = Unwrap(KJson::FromJson<Player>(json));
    KeepParsed(json, player);
    return player;
}

void Store::KeepParsed(const std::string& json, const Player& player) {
    if (!mKeepsParsed) return;
    // Emptying the map before the insertion holds it to 2000 entries. It would also destroy a
    // player that lived in the map, so `player` must not refer to a kept one.
    if (mParsed.size() >= ParsedPlayers) mParsed.clear();
    mParsed.insert_or_assign(player.Account.Id, Parsed{json, player});
}

std::optional<std::string> Store::FindPlayerJson(std::string_view accountId) {
    return FirstText(mDatabase.Query("SELECT json FROM players WHERE id = ?", accountId));
}

void Store::SavePlayer(const Player& player, std::string_view storedJson) {
    const std::string json = KJson::ToJson(player);
    if (json == storedJson) return;
    // Alias and name come from the same player as the JSON, which keeps the columns in step with
    // it.
    mDatabase.Run("REPLACE INTO players VALUES (?, ?, ?, ?)", player.Account.Id, player.Alias,
                  player.Account.UserInfo.Name, json);
    KeepParsed(json, player);
}

bool Store::IsNameTaken(std::string_view name, std::string_view exceptAccountId) {
    return mDatabase.Query("SELECT 1 FROM players WHERE name = ? AND id != ?", name, exceptAccountId).Next();
}

std::optional<Session> Store::FindSession(std::string_view sessionId) {
    Statement rows = mDatabase.Query("SELECT id, account, cipher_key FROM sessions WHERE id = ?", sessionId);
    if (!rows.Next()) return std::nullopt;
    return Session{rows.Text(0), rows.Text(1), rows.Text(2)};
}

void Store::AddSession(const Session& session) {
    mDatabase.Run("INSERT INTO sessions (id, account, cipher_key) VALUES (?, ?, ?)", session.Id, session.AccountId,
                  session.CipherKey);
    // Serials grow, so the newest eight are skipped and the rest go: a ninth login deletes the
    // account's oldest session. SQLite takes OFFSET only after a LIMIT, and -1 means no limit.
    mDatabase.Run("DELETE FROM sessions WHERE serial IN "
                  "(SELECT serial FROM sessions WHERE account = ? ORDER BY serial DESC LIMIT -1 OFFSET ?)",
                  session.AccountId, SessionsPerAccount);
}

std::optional<std::string> Store::FindBoundAccount(std::string_view platformId) {
    return FirstText(mDatabase.Query("SELECT account FROM bindings WHERE platform_id = ?", platformId));
}

bool Store::IsBound(std::string_view accountId) {
    return mDatabase.Query("SELECT 1 FROM bindings WHERE account = ?", accountId).Next();
}

// The platform id is the key, so binding it again moves it to the new account, while one account
// may have several ids.
void Store::Bind(std::string_view platformId, std::string_view accountId) {
    mDatabase.Run("REPLACE INTO bindings VALUES (?, ?)", platformId, accountId);
}

// The code is unique as well, so REPLACE also drops another account's row with the same code, and
// a code never leads to two accounts.
void Store::SetLinkCode(std::string_view accountId, std::string_view code, int expiry) {
    mDatabase.Run("REPLACE INTO link_codes VALUES (?, ?, ?)", accountId, code, expiry);
}

// A code with expiry 600 is found at 599 and no longer at 600.
std::optional<std::string> Store::FindLinkedAccount(std::string_view code, int now) {
    return FirstText(mDatabase.Query("SELECT account FROM link_codes WHERE code = ? AND expiry > ?", code, now));
}

void Store::RemoveLinkCode(std::string_view accountId) {
    mDatabase.Run("DELETE FROM link_codes WHERE account = ?", accountId);
}

void Store::AddWrongGuess(std::string_view accountId, int now) {
    mDatabase.Run("INSERT INTO wrong_guesses VALUES (?, ?)", accountId, now);
}

// Deletes, so it needs a connection that may write. A guess made exactly at `since` still counts.
// The aggregate gives one row even from an empty table, so the result of Next needs no check.
Store::Guesses Store::CountWrongGuesses(std::string_view accountId, int since) {
    mDatabase.Run("DELETE FROM wrong_guesses WHERE time < ?", since);
    Statement counts =
        mDatabase.Query("SELECT count(*) FILTER (WHERE account = ?), count(*) FROM wrong_guesses", accountId);
    counts.Next();
    return {counts.Int(0), counts.Int(1)};
}

std::vector<Season> Store::LastSeasons(int count) {
    std::vector<Season> seasons;
    // The newest rows come first so that LIMIT keeps them, and inserting at the front turns them
    // round: of seasons 5, 6 and 7, a count of 2 reads 7, 6 and returns 6, 7.
    for (Statement rows = mDatabase.Query("SELECT num, finish_time FROM seasons ORDER BY num DESC LIMIT ?", count);
         rows.Next();)
        seasons.insert(seasons.begin(), {rows.Int(0), rows.Int(1)});
    return seasons;
}

void Store::SaveSeason(Season season) {
    mDatabase.Run("REPLACE INTO seasons VALUES (?, ?)", season.Num, season.FinishTime);
}

// Replaces even a better record, so any comparison is the caller's. The new row gets a higher
// serial and ranks behind those that already had the same points.
void Store::SetBoardRecord(Board board, std::string_view accountId, const StageRecord& record) {
    mDatabase.Run("REPLACE INTO ranks (season, difficulty, account, point, json) VALUES (?, ?, ?, ?, ?)",
                  board.SeasonNum, static_cast<int>(board.Difficulty), accountId, record.Point, KJson::ToJson(record));
}

// Counts the records at or ahead of the account's own, itself included: with 90, 80 and 80 points
// the later 80 gets 3. Without a record the join is empty. The order must stay the one that
// BoardRows sorts by, or the two would disagree.
int Store::RankOf(Board board, std::string_view accountId) {
    Statement count =
        mDatabase.Query("SELECT count(*) FROM ranks own JOIN ranks other USING (season, difficulty) "
                        "WHERE own.season = ? AND own.difficulty = ? AND own.account = ? "
                        "AND (other.point > own.point OR other.point = own.point AND other.serial <= own.serial)",
                        board.SeasonNum, static_cast<int>(board.Difficulty), accountId);
    count.Next();
    return count.Int(0);
}

std::vector<BoardRow> Store::BoardRows(Board board, int firstRank, int count) {
    Statement rows = mDatabase.Query("SELECT alias, name, ranks.json FROM ranks JOIN players ON players.id = account "
                                     "WHERE season = ? AND difficulty = ? ORDER BY point DESC, serial LIMIT ? OFFSET ?",
                                     board.SeasonNum, static_cast<int>(board.Difficulty), count, firstRank - 1);
    std::vector<BoardRow> found;
    for (int rank = firstRank; rows.Next(); ++rank) {
        const RankItem item{{rows.Text(1)}, Unwrap(KJson::FromJson<StageRecord>(rows.Text(2))), board.SeasonNum};
        found.push_back({rows.Text(0), {rank, std::make_shared<RankItem>(item)}});
    }
    return found;
}

void Store::RemoveBoardRecords(int seasonNum, std::string_view accountId) {
    mDatabase.Run("DELETE FROM ranks WHERE season = ? AND account = ?", seasonNum, accountId);
}

void Store::SaveLog(std::string_view accountId, std::string_view name, std::string_view text) {
    mDatabase.Run("REPLACE INTO logs VALUES (?, ?, ?)", accountId, name, text);
}

} // namespace Vorlane::Server
