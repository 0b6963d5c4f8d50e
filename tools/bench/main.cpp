#include "tools/bench/Bench.h"

int main(int argc, char** argv) {
    return Vorlane::Bench::Main(argc, argv);
}
