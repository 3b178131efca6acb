#pragma once
// One run of the generator: read the route named on the command line, compute its ideal line, write the
// completed route. Prints nothing.
#include <string>
#include <vector>

namespace corvex {

// arguments: the command-line words after the program name. Returns the exit code: 0 when the output file
// was written, 1 on every failure.
int Run(const std::vector<std::string>& arguments);

} // namespace corvex
