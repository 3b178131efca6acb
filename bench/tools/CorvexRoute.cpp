// Writes the TRK file of a closed route of the given number of points with bends both ways, the route of
// the optimiser benchmark, for timing the whole corvex program: corvex_route <points> <file>. Its ideal line
// never settles (at 500, 2,000 and 8,000 points), so every block runs.
#include "corvex/TestRoutes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    const int n = argc == 3 ? std::atoi(argv[1]) : 0;
    if (n < 1) {
        std::fprintf(stderr, "usage: corvex_route <points> <file>\n");
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << corvex_test::TrkBytes(corvex_test::BendyLoop(n));
    return out.flush() ? 0 : 1;
}
