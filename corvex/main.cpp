// Corvex, the ideal-line generator: corvex input.trk [output.trk]
#include "Corvex.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    try {
        arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    } catch (...) {
        return 1;
    }
    return corvex::Run(arguments);
}
