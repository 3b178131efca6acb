#pragma once
// The generator's command line: an input name and an optional output name, in either order with the options
// -i and -o (any letter case). Without an output name the input file is overwritten.
#include <string>
#include <vector>

namespace corvex {

enum ParseResult {
    ParseOk = 0,
    ParseNoInput = 1,
    ParseSecondInput = 2,
    ParseSecondOutput = 3,
    ParseBadOption = 4
};

struct CommandLineNames {
    std::string InputFileName;
    std::string OutputFileName;
};

// One command-line text as a single string: blanks (space, TAB, LF, CR) separate tokens, double quotes are
// dropped and switch blanks into the token. Names may be of any length. Returns a ParseResult.
int ParseCommandLine(const std::string& commandLine, CommandLineNames& names);

// The same rules over words already split by the system (argv without the program name); each word is one
// token, taken as it is. Returns a ParseResult.
int ParseArguments(const std::vector<std::string>& words, CommandLineNames& names);

} // namespace corvex
