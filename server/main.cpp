/*
 * Reads the command line, starts the game server and then only keeps the process alive, until a
 * signal ends it or, with --exit-with-stdin, standard input closes; a standard exception becomes a
 * line on standard error and a failing exit code.
 */
#include "BuildSettings.h"
#include "server/GameServer.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) try {
    Vorlane::Server::ServerOptions options{.Port = BuildSettings::ServerPort};
    bool endWithInput = false;

    CLI::App app("The Vorlane game server");
    app.add_option("--db", options.Database, "The SQLite file; made when there is none")->required();
    app.add_option("--host", options.Host, "The address to listen on")->capture_default_str();
    app.add_option("--port", options.Port, "0 takes a free one")->capture_default_str()->check(CLI::Range(0, 65535));
    app.add_option("--listening", options.Listening, "A listening socket's descriptor, in place of host and port")
        ->type_name("FD");
    app.add_option("--dev-code", options.DevCode, "Grants developer mode to the accounts that send it");
    app.add_flag("--exit-with-stdin", endWithInput, "End when standard input closes, as it does when the parent ends");
    // Returns from main by itself after --help or a bad option, before a server exists.
    CLI11_PARSE(app, argc, argv);

    const Vorlane::Server::GameServer server(options);
    // The flush lets a parent that reads this through a pipe see the address at once.
    std::cout << "listening on " << server.Address() << std::endl;

    // A signal may end the server at any moment: whatever it has answered is on disk.
    if (!endWithInput) {
        // pause returns after a handled signal, hence the loop.
        for (;;)
            pause();
    }
    std::cin.ignore(std::numeric_limits<std::streamsize>::max());
} catch (const std::exception& error) {
    std::cerr << "vorlane-server: " << error.what() << '\n';
    return EXIT_FAILURE;
}
