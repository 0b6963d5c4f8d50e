/*
 * Declares the command line's options and turns a HOST:PORT text into the address that the server
 * link uses.
 */
#include "app/LaunchOptions.h"

#include "app/net/VorServerComm.h"
#include "engine/core/Parse.h"

#include <CLI/CLI.hpp>

using namespace Flint;

namespace Vorlane {

void LaunchOptions::AddTo(CLI::App& app) {
    constexpr int ShortestSide = 240, LongestSide = 8192;
    app.add_option("--data-dir", DataDir, "Where settings and saved data are kept");
    app.add_option("--server", Server, "A game server to play on, in place of the bundled one")->type_name("HOST:PORT");
    app.add_option("--dev-code", DevCode, "The code that opens developer mode on the bundled server");
    // The list splits at 'x', so 1280x720 arrives as 1280 and 720. The expected(2) below is what
    // makes sides[1] valid here.
    app.add_option_function<std::vector<int>>(
           "--size", [this](const std::vector<int>& sides) { Size = {sides[0], sides[1]}; },
           "The picture's size, as in 1280x720")
        ->delimiter('x')
        ->expected(2)
        ->allow_extra_args(false)
        ->check(CLI::Range(ShortestSide, LongestSide).description(""))
        ->option_text("WxH");
}

void UseServer(std::string_view address) {
    // The last colon divides, so a host may hold colons itself: "::1:7000" gives "::1" and 7000.
    const size_t colon = address.rfind(':');
    if (colon == 0 || colon == address.npos) throw ParseError(address, "a server's HOST:PORT");
    // The port is parsed before either field is written, so a bad one leaves the old address
    // whole.
    VorServerComm::Port = Parsed<uint16_t>(address.substr(colon + 1));
    VorServerComm::ServerHost = address.substr(0, colon);
}

} // namespace Vorlane
