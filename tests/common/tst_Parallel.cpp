/*
 * Checks that ParallelRanges visits each index of a split range exactly once and rethrows the
 * failure of the lowest-numbered range. It also checks that OrderedPieces hands pieces built on
 * several threads to its consumer strictly in index order, stopping at the first failing produce
 * or consume step. Pieces drives OrderedPieces with failure indexes chosen by the caller and
 * returns both the text consumed and the error message.
 */
#include "common/Parallel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vastrel;

namespace {

TEST(Parallel, RangesCoverEverythingAndTheLowestFailureIsRaised) {
    EXPECT_GE(UsableProcessors(), 1);
    EXPECT_EQ(ThreadCount(3), 3);
    std::vector<int> seen(1000, 0);
    // The callback gets the range number and a half-open [begin, end); a 1 in every slot
    // afterwards means the ranges neither overlap nor leave a gap.
    ParallelRanges(seen.size(), 4, 100, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            ++seen[i];
    });
    EXPECT_EQ(seen, std::vector<int>(1000, 1));
    EXPECT_EQ(RangeCount(1000, 4, 300), 3u);
    EXPECT_EQ(RangeCount(10, 4, 100), 1u);
    try {
        // Ranges 1 and 3 both throw; "first" must win, however the threads happen to finish.
        ParallelRanges(1000, 4, 100, [&](std::size_t range, std::size_t, std::size_t) {
            if (range == 3) throw std::runtime_error("third");
            if (range == 1) throw std::runtime_error("first");
        });
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
}

// Pieces "0," "1," ... made on several threads and consumed in order into one text.
std::string Pieces(std::size_t count, int threads, std::size_t failProduceAt, std::size_t failConsumeAt,
                   std::string& error) {
    std::vector<std::string> buffers;
    std::string text;
    try {
        OrderedPieces(
            count, threads, buffers,
            [&](std::size_t i, std::string& piece) {
                piece += std::to_string(i);
                // The second failure at failProduceAt + 7 must not replace the first one's
                // message.
                if (i == failProduceAt || i == failProduceAt + 7)
                    throw std::runtime_error("piece " + std::to_string(i));
                piece += ",";
            },
            [&](std::size_t i, const std::string& piece) {
                if (i == failConsumeAt) throw std::runtime_error("consume " + std::to_string(i));
                text += piece;
            });
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    return text;
}

TEST(Parallel, OrderedPiecesComeInOrderAndStopAtTheFirstFailure) {
    std::string expected;
    for (int i = 0; i < 40; ++i)
        expected += std::to_string(i) + ",";
    // 1000 is past the 40 pieces, so this index never fires.
    const std::size_t none = 1000;
    for (int threads : {1, 3, 8}) {
        std::string error;
        EXPECT_EQ(Pieces(40, threads, none, none, error), expected) << threads;
        EXPECT_EQ(error, "");
        // The failing piece is taken as far as it got; nothing after it.
        EXPECT_EQ(Pieces(40, threads, 25, none, error), expected.substr(0, expected.find("25,")) + "25");
        EXPECT_EQ(error, "piece 25");
        // A consumer failure at 10 keeps pieces 0 to 9 and nothing after them.
        EXPECT_EQ(Pieces(40, threads, none, 10, error), expected.substr(0, expected.find("10,")));
        EXPECT_EQ(error, "consume 10");
    }
}

} // namespace
