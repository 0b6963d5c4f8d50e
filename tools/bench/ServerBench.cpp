/*
 * Runs one server process and one crowd of players for each pairing of crowd size and program, and
 * turns the request times into percentiles. ServerMain reads the options and calls Measure, which
 * owns everything a run needs: the folder, the server and the players. All logins are done before
 * the clock starts, so they stay out of the figures. Each player then loops on a thread of its own
 * and writes to its own vector, and the vectors are merged after the threads are joined. A failed
 * start or login ends the whole bench, while a player that fails during the run is only counted.
 */
#include "tools/bench/ServerBench.h"

#include "app/model/PacketConst.h"
#include "app/model/Packets.h"
#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/TemporaryFolder.h"
#include "foundation/KCipher.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <atomic>
#include <iostream>
#include <thread>

namespace Vorlane::Bench {
namespace {

using namespace KestLib;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// PlayRound goes through stages 1 to this one and then starts over.
constexpr int StoryStages = 8;
constexpr int Points = 3000;
// Limits connecting, reading and writing each on its own, so a single request can last longer than
// this before it fails.
constexpr auto Patience = 30s;

/// One player's game, over a connection that it keeps when the server lets it.
class Player {
public:
    explicit Player(int port) : mHttp("127.0.0.1", port) {
        mHttp.set_keep_alive(true);
        // Otherwise small packets could wait in the kernel for an earlier one to be acknowledged,
        // and that wait would be counted as the server's.
        mHttp.set_tcp_nodelay(true);
        mHttp.set_connection_timeout(Patience);
        mHttp.set_read_timeout(Patience);
        mHttp.set_write_timeout(Patience);
    }

    /// A new account, on a device without the datasheet. False when the server did not let it in.
    bool LogIn() {
        // The request and its reply both use the initial key, as mKey is replaced only after the
        // reply is decoded. Later packets use the key from the reply.
        const auto reply = Send<S_Login>("Login", C_Login{.ClientVersion = PacketConst::ClientVersion});
        if (!reply) return false;
        mSessionId = reply->SessionId;
        mKey = FromBase64(reply->CipherKey);
        return true;
    }

    /// One round of the loop. Each request's time goes to `latencies`, refused or not: a refusal is an answer too.
    /// Throws when a request is not answered, or fails on the server.
    void PlayRound(std::vector<float>& latencies) {
        // The time covers encoding and decoding as well as the exchange. A send that throws adds
        // no entry.
        const auto timed = [&](auto&& send) {
            const Clock::time_point start = Clock::now();
            auto reply = send();
            latencies.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
            return reply;
        };
        const auto start = timed([&] { return Send<S_StageStart>("StageStart", C_StageStart{{mNextStage}}); });
        // The result must name the run that the start opened. Without a run it is skipped and the
        // next round asks for the same stage again.
        if (start && start->RunInfo) {
            const int kills = Points / 100;
            const C_StageResult result{start->RunInfo->RunId,
                                       false,
                                       {.Point = Points, .TotalKill = kills, .ChainKill = kills, .Seconds = 20},
                                       {.NormalShot = kills}};
            timed([&] { return Send<S_StageResult>("StageResult", result); });
            // Stage 1 leads to 2, and 8 leads back to 8 % 8 + 1 = 1. A refused result moves on
            // too.
            mNextStage = mNextStage % StoryStages + 1;
        }
        timed([&] { return Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{StageDifficulty::Normal}); });
        timed([&] { return Send<S_Rush>("Rush", C_Rush{}); });
        const std::string level = fmt::format("Atk_Lv{}", mNextAdvance);
        // A refused purchase keeps the level, so that the next round asks for it again and none is
        // left out.
        if (timed([&] { return Send<S_BuyAdvance>("BuyAdvance", C_BuyAdvance{level}); })) ++mNextAdvance;
    }

private:
    /// Nothing when the server refused.
    template <class Reply, class Packet>
    std::optional<Reply> Send(const std::string& name, const Packet& packet) {
        const std::string body(AsText(KCipher::EncodeObject(packet, mKey, PacketConst::Compress, 0)));
        const httplib::Result result =
            mHttp.Post("/" + name, {{PacketConst::HeaderSessionId, mSessionId}}, body, "application/octet-stream");
        // No answer, or a status from 500 up, ends this player's run through the exception. Other
        // statuses but 200 count as a refusal, and the player plays on.
        if (!result || result->status >= 500) throw std::runtime_error(fmt::format("{} was not answered", name));
        if (result->status != 200) return std::nullopt;
        return KCipher::DecodeObject<Reply>(ToBytes(result->body), mKey, PacketConst::Compress, 0);
    }

    httplib::Client mHttp;
    std::string mSessionId;
    KBytes mKey = PacketConst::InitialCipherKey();
    int mNextStage = 1;
    int mNextAdvance = 1;
};

/// A server program, on a database of its own, for as long as this lives.
struct Server {
    // Port 0 lets the system pick a free port, so the server's first line has to tell which one it
    // got. Players can connect only once that line is read.
    Server(const std::string& program, const std::filesystem::path& database)
        : Process({program, "--db", database.string(), "--port", "0", "--exit-with-stdin"}) {
        const std::optional<std::string> line = Process.ReadLine(60s);
        if (!line || !line->starts_with("listening on ")) throw std::runtime_error(program + " did not start");
        // The number after the last colon, as the address before it may hold colons too:
        // "listening on host:4567" gives 4567.
        Port = std::stoi(line->substr(line->rfind(':') + 1));
    }

    Flint::ChildProcess Process;
    int Port = 0;
};

// The values must be in ascending order. With 200 of them, 0.5 picks index 100 and 0.99 picks
// index 198; a fraction of 1 is held to the last index.
float Percentile(const std::vector<float>& sorted, float fraction) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<float>(sorted.size())))];
}

std::string Measure(const std::string& program, int playerCount, std::chrono::milliseconds duration) {
    // Declared before the server, so that it is destroyed after it and the database's folder
    // outlasts the process that uses it.
    const Flint::TemporaryFolder folder;
    const Server server(program, folder.Path() / "server.db");

    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < playerCount; ++i) {
        players.push_back(std::make_unique<Player>(server.Port));
        if (!players.back()->LogIn()) throw std::runtime_error("A player could not log in");
    }

    // Sized before the threads start and never resized while they run, so each thread can fill its
    // own vector without a lock.
    std::vector<std::vector<float>> latencies(playerCount);
    std::atomic<int> broken = 0;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + duration;
    std::vector<std::thread> threads;
    for (int i = 0; i < playerCount; ++i)
        threads.emplace_back([&, i] {
            // An exception that left the thread's function would end the whole process. The times
            // gathered before it still count.
            try {
                while (Clock::now() < end)
                    players[i]->PlayRound(latencies[i]);
            } catch (const std::exception&) {
                ++broken;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Players finish the round they are in after `end` has passed, so the rate is taken over the
    // time really spent, not over `duration`.
    const float seconds = std::chrono::duration<float>(Clock::now() - start).count();

    std::vector<float> all;
    for (const std::vector<float>& own : latencies)
        all.insert(all.end(), own.begin(), own.end());
    std::ranges::sort(all);
    return fmt::format(
        R"({{"server": "{}", "players": {}, "requests": {}, "requests_per_s": {:.0f}, "p50_ms": {:.1f}, )"
        R"("p99_ms": {:.1f}, "max_ms": {:.1f}, "failed_players": {}}})",
        program, playerCount, all.size(), static_cast<float>(all.size()) / seconds, Percentile(all, 0.5f),
        Percentile(all, 0.99f), all.empty() ? 0.f : all.back(), broken.load());
}

} // namespace

int ServerMain(int argc, char** argv) try {
    std::vector<std::string> programs;
    std::vector<int> crowds = {1, 10, 50, 200};
    float seconds = 10;
    CLI::App app("Measures vorlane-server under a crowd of players, on a database on disk");
    app.add_option("--program", programs, "A server program to measure; without one, the one beside this")
        ->check(CLI::ExistingFile);
    // "1,10,50" gives three crowds. Each player takes a thread, so the upper limit also bounds the
    // threads.
    app.add_option("--players", crowds, "The sizes of the crowds")->delimiter(',')->check(CLI::Range(1, 1000));
    app.add_option("--seconds", seconds, "How long each crowd plays")->check(CLI::Range(0.5f, 120.f));
    // On bad arguments or a call for help this macro returns from the function with the parser's
    // exit code.
    CLI11_PARSE(app, argc, argv);
    if (programs.empty()) programs.push_back((Flint::Files::ProgramFolder() / "vorlane-server").string());

    // Each crowd meets every program in turn, so that what else the machine does falls on all of them alike.
    for (const int players : crowds)
        for (const std::string& program : programs)
            std::cout << Measure(program, players, std::chrono::milliseconds(static_cast<int>(seconds * 1000)))
                      << std::endl;
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "vorlane-bench server: " << error.what() << '\n';
    return EXIT_FAILURE;
}

} // namespace Vorlane::Bench
