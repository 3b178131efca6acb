/*
 * Checks how a command line becomes an input and an output name, both from one string split here
 * (ParseCommandLine) and from words the system has already split (ParseArguments). Each case gives
 * the result code and both names expected after the call, including after a failure. The cases
 * therefore also fix which names are already set when parsing stops, and which stay empty.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

using namespace corvex;

namespace {

// One command line, the result code it must give, and the names expected afterwards; an empty name
// means the field must be empty after the call.
struct Case {
    std::string line;
    int result;
    std::string input, output;
};

TEST(CommandLine, ParseCommandLine) {
    // At 300 characters, the last case shows that names of that length come back whole.
    const std::string longName(300, 'n');
    // The cases show that a single name serves as both input and output, that a third name is
    // ignored, that a quoted "-i" is read as a name rather than an option, and that an unclosed
    // quote runs to the end of the line.
    const Case cases[] = {
        {"\"in.trk\" \"out.trk\"", ParseOk, "in.trk", "out.trk"},
        {"in.trk", ParseOk, "in.trk", "in.trk"},
        {"-o out.trk -i in.trk", ParseOk, "in.trk", "out.trk"},
        {"-I in.trk -O out.trk", ParseOk, "in.trk", "out.trk"},
        {"-o out.trk in.trk", ParseNoInput, "", "out.trk"},
        {"in.trk out.trk extra.trk", ParseOk, "in.trk", "out.trk"},
        {"in.trk -i other.trk", ParseSecondInput, "in.trk", ""},
        {"in.trk out.trk -o other.trk", ParseSecondOutput, "in.trk", "out.trk"},
        {"-x", ParseBadOption, "", ""},
        {"in.trk -out", ParseBadOption, "in.trk", ""},
        {"", ParseNoInput, "", ""},
        {" \t\r\n", ParseNoInput, "", ""},
        {"\"my route.trk\"\tb.trk", ParseOk, "my route.trk", "b.trk"},
        {"a\"b c\"d", ParseOk, "ab cd", "ab cd"},
        {"\"-i\" in.trk", ParseOk, "in.trk", "in.trk"},
        {"\"\" out.trk", ParseNoInput, "", "out.trk"},
        {"in.trk -i  ", ParseSecondInput, "in.trk", ""},
        {"\"unclosed name.trk", ParseOk, "unclosed name.trk", "unclosed name.trk"},
        // Names are never cut: a cut name would write to another file.
        {longName + " " + longName + "x", ParseOk, longName, longName + "x"},
    };
    for (const Case& c : cases) {
        // Both names start non-empty, so an expected empty name shows the parser clears both
        // before reading, even when it fails at once, as with "-x".
        CommandLineNames names{"stale", "stale"};
        EXPECT_EQ(ParseCommandLine(c.line, names), c.result) << c.line;
        EXPECT_EQ(names.InputFileName, c.input) << c.line;
        EXPECT_EQ(names.OutputFileName, c.output) << c.line;
    }
}

// The same rules for words that are already split, as from argv; spaces inside a word belong to
// the name.
TEST(CommandLine, ParseArgumentsTakesEachWordWhole) {
    struct WordsCase {
        std::vector<std::string> words;
        int result;
        std::string input, output;
    } cases[] = {
        {{"my route.trk", "out put.trk"}, ParseOk, "my route.trk", "out put.trk"},
        {{"in.trk"}, ParseOk, "in.trk", "in.trk"},
        {{}, ParseNoInput, "", ""},
        {{"-O", "out.trk", "-i", "in.trk"}, ParseOk, "in.trk", "out.trk"},
        {{"-o", "out.trk", "in.trk"}, ParseNoInput, "", "out.trk"},
        {{"in.trk", "-i", ""}, ParseSecondInput, "in.trk", ""},
        {{"in.trk", "out.trk", "-o", "x"}, ParseSecondOutput, "in.trk", "out.trk"},
        {{"-help"}, ParseBadOption, "", ""},
        // A quote is an ordinary character of a word the system has split already.
        {{"a\"b", "c"}, ParseOk, "a\"b", "c"},
    };
    for (const auto& c : cases) {
        CommandLineNames names;
        EXPECT_EQ(ParseArguments(c.words, names), c.result);
        EXPECT_EQ(names.InputFileName, c.input);
        EXPECT_EQ(names.OutputFileName, c.output);
    }
}

} // namespace
