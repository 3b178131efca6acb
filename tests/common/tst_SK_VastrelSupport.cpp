/*
 * Tests the shared support code: the MajorError texts, the "done" and "fail" marks on log lines,
 * the fixed header texts and label tables, the range-checked DynTable and FixedTable, and the file
 * readers and writer. TextReader splits on CRLF and returns empty lines past the end. ByteReader
 * reads big-endian numbers and raises VclError when too few bytes remain. OutFile writes CRLF
 * lines through a buffer, and the bytes reach the file even when its scope is left by an error.
 */
#include "common/FileIO.h"
#include "common/SK_VastrelSupport.h"
#include "common/Table.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vastrel;

namespace {

TEST(MajorError, Texts) {
    struct Case {
        int code, number;
        const char* text;
    } cases[] = {
        {1, 0, "File you are opening is not Lightwave 6.5 or compatible."},
        {2, 5, "5-sided polygon encountered, while only 3-sided polys accepted."},
        {3, -120, "Number of bytes readen exceeds file size by 120. No idea why :)"},
        {4, 257, "Both Skarvel and Vastrel can`t handle more than 256 surfaces. While you have 257 of them."},
        {5, 99, "Can`t split map to parts - More than 5`000 polys in one Block. Please contact me"},
        {10, 7, "File has wrong structure. Error at row 7."},
        {20, 0, "File contains no closed curves. Use Ctrl+P to make closed curve in LW."},
    };
    for (const auto& c : cases) EXPECT_EQ(MajorErrorText(c.code, c.number), c.text);
}

TEST(LogMarks, DoneAndFail) {
    const std::string loaded = MarkLineDone("Writing IDX");
    // The line is padded with " ." pairs before " done": 38 pairs for these 11 characters.
    EXPECT_EQ(loaded.size(), 92u);
    EXPECT_EQ(loaded.substr(0, 13), "Writing IDX .");
    EXPECT_EQ(loaded.substr(loaded.size() - 7), " . done");

    std::string lwo = MarkLineDone("LWO file loaded"); // ends in "d", so it is marked
    // 15 characters get 34 pairs, four fewer than the 11-character line, and a 60-character line
    // below gets none.
    EXPECT_EQ(lwo.size(), 15u + 2 * 34 + 5);
    EXPECT_EQ(MarkLineDone(""), "");
    const std::string failed = MarkLineFail("Part #1");
    EXPECT_EQ(failed.substr(failed.size() - 5), " fail");
    EXPECT_EQ(MarkLineDone(failed), failed); // ends in "l": never marked again
    const std::string once = MarkLineDone(std::string(60, 'x'));
    EXPECT_EQ(once, std::string(60, 'x') + " done");
    EXPECT_EQ(MarkLineDone(once), once + " done"); // no padding, a second mark

    testing_support::VectorLog log;
    LogDone(log);
    // LogDone on an empty log adds nothing.
    EXPECT_TRUE(log.lines.empty());
    log.AddLine("first");
    log.AddLine("Setting bounds and grid");
    LogDone(log);
    EXPECT_EQ(log.lines[0], "first");
    // Only the last line is marked; earlier lines stay as they were.
    EXPECT_EQ(log.lines[1], MarkLineDone("Setting bounds and grid"));
}

TEST(SupportTexts, HeaderLengthsAndTables) {
    EXPECT_EQ(SurfHeader.size(), 1014u);
    EXPECT_EQ(TassHeader.size(), 116u);
    EXPECT_EQ(MatHeader.size(), 334u);
    EXPECT_EQ(ObjTypeHeader.size(), 156u);
    EXPECT_EQ(ObjLocHeader.size(), 279u);
    EXPECT_EQ(BatchHeader.size(), 270u);
    for (const std::string* h : {&SurfHeader, &TassHeader, &MatHeader, &ObjTypeHeader, &ObjLocHeader, &BatchHeader}) {
        EXPECT_EQ(h->substr(0, 2), "//");
        // Each header starts as a comment and none ends in CRLF.
        EXPECT_NE(h->substr(h->size() - 2), "\r\n");
    }
    EXPECT_EQ(StatLabels[1], "Scenario width (X)");
    EXPECT_EQ(StatLabels[14], "Total lights");
    EXPECT_EQ(StatLabels[16], "-");
    EXPECT_EQ(BatchStepNames[7], "Save Scenario");
    EXPECT_EQ(BatchStepNames[8], " ");
    // LineBreak is LF then CR, the reverse of the CRLF that WriteLine produces below.
    EXPECT_EQ(LineBreak, "\n\r");
}

TEST(Tables, RangeChecks) {
    DynTable<int> t(3);
    t[2] = 5;
    EXPECT_EQ(t[2], 5);
    // Index 3 equals the length and -1 is below zero; both raise VclError.
    EXPECT_THROW(t[3], VclError);
    EXPECT_THROW(t[-1], VclError);
    // Growing keeps the existing entries and zero-fills the new ones.
    t.SetLength(10);
    EXPECT_EQ(t[2], 5);
    EXPECT_EQ(t[9], 0);
    // This table takes indexes 1 to 16 inclusive.
    FixedTable<int, 1, 16> f;
    EXPECT_THROW(f[0], VclError);
    EXPECT_THROW(f[17], VclError);
    f[16] = 1;
    EXPECT_EQ(f[16], 1);
}

TEST(FileIO, ReadersAndWriter) {
    TextReader r(std::string("a\tb\r\n//c\r\nlast"));
    EXPECT_EQ(r.ReadLine(), "a\tb");
    EXPECT_EQ(r.ReadLine(), "//c");
    EXPECT_EQ(r.ReadLine(), "last");
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.ReadLine(), ""); // at the end a text file gives empty lines

    const std::string bytes("\x01\x02\x03", 3);
    ByteReader b(bytes);
    // The high byte comes first, so 01 02 reads as 0x0102. The next U16BE needs two bytes while
    // only one is left, so it throws, and that byte can still be read afterwards.
    EXPECT_EQ(b.U16BE(), 0x0102);
    EXPECT_THROW(b.U16BE(), VclError);
    EXPECT_EQ(b.U8(), 3);

    testing_support::TempDir dir;
    {
        OutFile out(dir.File("x.bin"));
        out.Write(std::string("\0\xff", 2));
        out.WriteLine("ab");
    }
    // Write passes bytes through unchanged, including the NUL, and WriteLine appends CRLF.
    EXPECT_EQ(testing_support::ReadFile(dir.File("x.bin")), std::string("\0\xff" "ab\r\n", 6));
    try {
        ReadFileBytes(dir.File("missing.lwo"));
        FAIL();
    } catch (const VclError& e) {
        // The error text names the file that could not be read.
        EXPECT_NE(std::string(e.what()).find("missing.lwo"), std::string::npos);
    }
}

TEST(FileIO, BigEndianNumbers) {
    // 2.5, the infinity pattern (a finite 2^128), a subnormal (0), 2^31 - 1, 2^31
    const std::string bytes("\x40\x20\x00\x00\x7F\x80\x00\x00\x00\x00\x00\x01\x7F\xFF\xFF\xFF\x80\x00\x00\x00", 20);
    ByteReader b(bytes);
    EXPECT_EQ(b.SingleBE(), 2.5);
    EXPECT_EQ(b.SingleBE(), std::ldexp(1.0, 128));
    EXPECT_EQ(b.SingleBE(), 0.0);
    EXPECT_EQ(b.IntBE(), 2147483647);
    try {
        // 2^31 does not fit an int and raises kIntegerOverflow.
        b.IntBE();
        FAIL();
    } catch (const VclError& e) {
        EXPECT_STREQ(e.what(), kIntegerOverflow);
    }
    EXPECT_EQ(SingleBEAt(bytes, 0), 2.5);
    EXPECT_EQ(IntBEAt(bytes, 12), 2147483647);
    try {
        // Offset 17 leaves three bytes, one short of a single.
        SingleBEAt(bytes, 17);
        FAIL();
    } catch (const VclError& e) {
        EXPECT_STREQ(e.what(), kReadBeyondEof);
    }
}

TEST(FileIO, WriterNumbersAndWhatAnErrorLeaves) {
    testing_support::TempDir dir;
    // kBufferSize + 3 makes this write larger than the whole buffer.
    const std::string big(OutFile::kBufferSize + 3, 'x');
    {
        OutFile out(dir.File("n.bin"));
        out.U16(0x12345);  // the low 16 bits
        // U32(-2) writes the two's complement bytes lowest first.
        out.U32(-2);
        out.Single(-2.5);
        out.Write(big); // larger than the buffer: after what is buffered
        out.Close();
    }
    EXPECT_EQ(testing_support::ReadFile(dir.File("n.bin")),
              std::string("\x45\x23\xFE\xFF\xFF\xFF\x00\x00\x20\xC0", 10) + big);
    // A writer left by an error keeps the bytes written so far.
    try {
        OutFile out(dir.File("cut.bin"));
        out.Write("abc");
        // out is still open when the exception leaves the scope; its bytes must still reach the
        // file as it is destroyed.
        ThrowRangeError();
    } catch (const VclError&) {
    }
    EXPECT_EQ(testing_support::ReadFile(dir.File("cut.bin")), "abc");
}

} // namespace
