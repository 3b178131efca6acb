/*
 * Turns the generator's arguments into an input and an output file name. ParseCommandLine splits
 * one text into tokens itself, while ParseArguments takes words the system has already split. Both
 * feed each token to a NameReader and then call its Finish, and both stop at the first result
 * other than ParseOk.
 */
#include "CommandLine.h"

namespace corvex {

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool IsOption(const std::string& token, char letter) {
    return token.size() == 2 && token[0] == '-' && (token[1] == letter || token[1] == letter - 'a' + 'A');
}

// Which name the next bare token sets.
class NameReader {
  public:
    // Clears both names first, so nothing from an earlier call survives into this parse.
    explicit NameReader(CommandLineNames& names) : names_(names) { names_ = {}; }

    // ParseOk to go on, else the result to give.
    int Take(const std::string& token) {
        if (IsOption(token, 'i')) {
            state_ = State::Input;
        } else if (IsOption(token, 'o')) {
            state_ = State::Output;
        } else if (!token.empty() && token[0] == '-') {
            return ParseBadOption;
        } else if (state_ == State::Input) {
            if (!names_.InputFileName.empty()) return ParseSecondInput;
            names_.InputFileName = token;
            state_ = State::Output;
        } else if (state_ == State::Output) {
            if (!names_.OutputFileName.empty()) return ParseSecondOutput;
            names_.OutputFileName = token;
            state_ = State::None;
        }
        return ParseOk;
    }

    int Finish() {
        if (names_.InputFileName.empty()) return ParseNoInput;
        if (names_.OutputFileName.empty()) names_.OutputFileName = names_.InputFileName;
        return ParseOk;
    }

  private:
    enum class State { Input, Output, None };
    CommandLineNames& names_;
    State state_ = State::Input;
};

} // namespace

int ParseCommandLine(const std::string& commandLine, CommandLineNames& names) {
    NameReader reader(names);
    if (commandLine.empty()) return ParseNoInput;
    std::size_t pos = 0;
    const std::size_t end = commandLine.size();
    while (pos < end) {
        while (pos < end && IsBlank(commandLine[pos]))
            ++pos;
        std::string token;
        bool quoted = false;
        // A quote toggles quoting and is not kept, so blanks inside quotes stay in the token: "my
        // route.trk" in quotes gives my route.trk.
        for (; pos < end && (quoted || !IsBlank(commandLine[pos])); ++pos) {
            if (commandLine[pos] == '"')
                quoted = !quoted;
            else
                token += commandLine[pos];
        }
        if (const int result = reader.Take(token); result != ParseOk) return result;
    }
    return reader.Finish();
}

int ParseArguments(const std::vector<std::string>& words, CommandLineNames& names) {
    NameReader reader(names);
    for (const std::string& word : words)
        if (const int result = reader.Take(word); result != ParseOk) return result;
    return reader.Finish();
}

} // namespace corvex
