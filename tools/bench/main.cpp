/*
 * Hands over to the server bench when the first argument is "server", otherwise to the frame
 * bench.
 */
#include "tools/bench/Bench.h"
#include "tools/bench/ServerBench.h"

#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "server") return Vorlane::Bench::ServerMain(argc - 1, argv + 1);
    return Vorlane::Bench::Main(argc, argv);
}
