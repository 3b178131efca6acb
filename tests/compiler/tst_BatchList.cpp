/*
 * Tests the batch list as the window keeps it: six input paths plus a save mask, stored as one
 * shared leading text and a remainder for each entry. FitBatchList finds the longest common
 * leading bytes of the six inputs without cutting into a UTF-8 character, and AssignBatchFile
 * replaces one entry and refits. BatchCaptions builds the entry texts, and WriteBatchList and
 * ReadBatchList store and load the list as a commented text file. The List helper turns a read
 * error into its message so failures can be compared.
 */
#include "compiler/BatchList.h"

#include "common/Errors.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vastrel;

namespace {

// A list as the window holds it: the folder and the seven stored entries.
struct List {
    // The common leading text; each stored input is what follows it.
    std::string dir;
    BatchFiles files;

    // Entries fill slots 1 upward, so a seventh entry lands in the save-mask slot and slots past
    // the given entries stay empty.
    static List Full(const std::vector<std::string>& entries) {
        List l;
        for (int i = 1; i <= static_cast<int>(entries.size()); ++i)
            l.files[i] = entries[static_cast<std::size_t>(i - 1)];
        return l;
    }
    std::vector<std::string> Stored() const { return {files.begin(), files.end()}; }
    // dir goes only in front of the six inputs; the save mask stays as stored, since the fit never
    // shortens it.
    std::vector<std::string> FullPaths() const {
        std::vector<std::string> paths;
        for (int i = 1; i <= kBatchInputs; ++i)
            paths.push_back(dir + files[i]);
        paths.push_back(files[kBatchSaveMask]);
        return paths;
    }
    // Returns an empty string on success, else the VclError text; entries read before the error
    // stay in files.
    std::string Read(const std::string& text) {
        TextReader in(text);
        try {
            ReadBatchList(in, dir, files);
        } catch (const VclError& e) {
            return e.what();
        }
        return "";
    }
};

// Six inputs in one folder plus a save mask elsewhere, which the fit leaves out of the common
// part.
const std::vector<std::string> kSix = {"C:\\t\\model.lwo", "C:\\t\\surf.txt", "C:\\t\\mat.txt",
                                       "C:\\t\\tex.txt",   "C:\\t\\obj.txt",  "C:\\t\\types.txt",
                                       "C:\\out\\scene."};

TEST(BatchList, FitFindsTheCommonLeadingCharacters) {
    // The common part here ends inside the file names, after "s", so the fit goes by characters,
    // not folders.
    const std::vector<std::string> sameLetters = {"C:\\t\\sa.lwo", "C:\\t\\sb.txt", "C:\\t\\sc.txt",
                                                  "C:\\t\\sd.txt", "C:\\t\\se.txt", "C:\\t\\sf.txt"};
    std::vector<std::string> oneEmpty = kSix;
    oneEmpty[4] = "";
    std::vector<std::string> otherCase = kSix;
    otherCase[2] = "c:\\t\\mat.txt";
    const std::vector<std::string> allSame(6, "/data/a.txt");
    // The letters after "м" (о D0 BE, а D0 B0, и D0 B8, е D0 B5) share their first byte.
    const std::vector<std::string> cyrillic = {"/t/модель.lwo", "/t/материалы.txt", "/t/мир.txt",
                                               "/t/мел.txt",    "/t/мост.txt",      "/t/мох.txt"};
    // Names in another encoding: a byte 80..BF is taken for the middle of a character, which only makes the
    // common part shorter.
    const std::vector<std::string> latin1 = {"/t/x\xB0g", "/t/x\xB1h", "/t/x\xB2i",
                                             "/t/x\xB3j", "/t/x\xB4k", "/t/x\xB5l"};
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        std::string dir;
        std::vector<std::string> stored;
    } cases[] = {
        {"one folder",
         kSix,
         "C:\\t\\",
         {"model.lwo", "surf.txt", "mat.txt", "tex.txt", "obj.txt", "types.txt", "C:\\out\\scene."}},
        {"character by character",
         sameLetters,
         "C:\\t\\s",
         {"a.lwo", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt", ""}},
        {"an empty input", oneEmpty, "", oneEmpty},
        {"case-sensitive", otherCase, "", otherCase},
        {"six equal paths", allSame, "/data/a.txt", {"", "", "", "", "", "", ""}},
        {"whole UTF-8 characters",
         cyrillic,
         "/t/м",
         {"одель.lwo", "атериалы.txt", "ир.txt", "ел.txt", "ост.txt", "ох.txt", ""}},
        {"other bytes", latin1, "/t/", {"x\xB0g", "x\xB1h", "x\xB2i", "x\xB3j", "x\xB4k", "x\xB5l", ""}},
        {"empty list", {}, "", std::vector<std::string>(7)},
    };
    for (const Case& c : cases) {
        List l = List::Full(c.entries);
        FitBatchList(l.dir, l.files);
        EXPECT_EQ(l.dir, c.dir) << c.name;
        std::vector<std::string> stored = c.stored;
        // Expectations may list fewer than seven entries; the resize pads them with empty strings.
        stored.resize(7);
        EXPECT_EQ(l.Stored(), stored) << c.name;
        // Fitting again, or after the folder was put back in front, changes nothing.
        FitBatchList(l.dir, l.files);
        EXPECT_EQ(l.dir, c.dir) << c.name;
        EXPECT_EQ(l.Stored(), stored) << c.name;
    }
}

TEST(BatchList, AssignRefitsAndCutsTheSaveMask) {
    List l;
    // While any input is still empty nothing is shared, so dir only appears once the sixth is set.
    for (int i = 1; i <= kBatchInputs; ++i) {
        AssignBatchFile(l.dir, l.files, i, kSix[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(l.dir, i < kBatchInputs ? "" : "C:\\t\\") << i;
    }
    // The mask is cut just after its ".", dropping the extension, and is never shortened by dir.
    AssignBatchFile(l.dir, l.files, kBatchSaveMask, "C:\\out\\scene.idx");
    EXPECT_EQ(l.Stored(), (std::vector<std::string>{"model.lwo", "surf.txt", "mat.txt", "tex.txt", "obj.txt",
                                                    "types.txt", "C:\\out\\scene."}));

    // A file in another folder widens the list back to what all six share.
    AssignBatchFile(l.dir, l.files, 3, "C:\\u\\mat.txt");
    // Once mat.txt lies under "u", all six share only "C:\\", and the others get "t\\" back in
    // their stored part.
    EXPECT_EQ(l.dir, "C:\\");
    EXPECT_EQ(l.files[1], "t\\model.lwo");
    EXPECT_EQ(l.files[3], "u\\mat.txt");

    // A mask without a "." is dropped entirely.
    AssignBatchFile(l.dir, l.files, kBatchSaveMask, "ab");
    EXPECT_EQ(l.files[kBatchSaveMask], "");
}

TEST(BatchList, Captions) {
    List fitted = List::Full(kSix);
    FitBatchList(fitted.dir, fitted.files);
    EXPECT_EQ(
        BatchCaptions(fitted.dir, fitted.files),
        (std::array<std::string, 7>{"Lightwave Model (...model.lwo)", "Surface Properties (...surf.txt)",
                                    "Material Properties (...mat.txt)", "Texture Assignments (...tex.txt)",
                                    "Object Locations (...obj.txt)", "Object Types (...types.txt)",
                                    "Save Scenario (...C:\\out\\scene.)"}));

    const List partial = List::Full({"C:\\t\\model.lwo"});
    // With only one entry nothing is fitted, so the model caption shows the whole path without
    // parentheses and empty inputs show just their label, while the save mask still gets "(...)".
    EXPECT_EQ(BatchCaptions(partial.dir, partial.files),
              (std::array<std::string, 7>{"Lightwave Model C:\\t\\model.lwo", "Surface Properties ",
                                          "Material Properties ", "Texture Assignments ", "Object Locations ",
                                          "Object Types ", "Save Scenario (...)"}));
}

// The file as it is written: header lines, six full paths, the mask.
std::string ListFile(const std::vector<std::string>& entries) {
    // Header lines and entries all end in CRLF; the written file must match this text byte for
    // byte.
    std::string text =
        "//Full paths required except save mask. Save mask should end with \".\" to accept various scenery "
        "file "
        "extensions.\r\n//\r\n//Order\r\n//- Lightwave Model\r\n//- Surface Properties\r\n//- Material "
        "Properties\r\n//- Texture Assignments\r\n//- Object Locations\r\n//- Save Scenario Mask\r\n//\r\n";
    for (const std::string& e : entries)
        text += e + "\r\n";
    return text;
}

TEST(BatchList, WriteIsByteExactAndReadsBack) {
    testing_support::TempDir tmp;
    const std::string path = tmp.File("batch.txt");
    List l = List::Full(kSix);
    FitBatchList(l.dir, l.files);
    // The file gets full paths even though the stored entries are only the parts after dir.
    WriteBatchList(path, l.dir, l.files);
    EXPECT_EQ(testing_support::ReadFile(path), ListFile(kSix));

    List back;
    // back starts empty; the load must rebuild the same dir and stored parts as the fitted list.
    EXPECT_EQ(back.Read(testing_support::ReadFile(path)), "");
    EXPECT_EQ(back.dir, l.dir);
    EXPECT_EQ(back.Stored(), l.Stored());

    // A path in a folder that does not exist makes WriteBatchList throw VclError.
    EXPECT_THROW(WriteBatchList(tmp.File("missing/batch.txt"), l.dir, l.files), VclError);
}

TEST(BatchList, ReadTakesTheFirstSevenEntries) {
    const std::vector<std::string> other = {"/n/m.lwo", "/n/s.txt", "/n/a.txt", "/n/x.txt",
                                            "/n/o.txt", "/n/y.txt", "/n/out."};
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> paths; // full paths after the load
    } cases[] = {
        {"comments between entries",
         "/n/m.lwo\r\n//c\r\n/n/s.txt\r\n/n/a.txt\r\n//\r\n//d\r\n/n/x.txt\r\n/n/o.txt\r\n/n/y.txt\r\n//"
         "e\r\n/n/out.",
         other},
        {"the rest is not read", ListFile(other) + "/z/more\r\n\r\nx\r\n", other},
        {"LF lines", "/n/m.lwo\n/n/s.txt\n/n/a.txt\n/n/x.txt\n/n/o.txt\n/n/y.txt\n/n/out.\n", other},
        {"fewer entries keep the others",
         "//h\r\n/n/m.lwo\r\n/n/s.txt\r\n",
         {"/n/m.lwo", "/n/s.txt", "C:\\t\\mat.txt", "C:\\t\\tex.txt", "C:\\t\\obj.txt", "C:\\t\\types.txt",
          "C:\\out\\scene."}},
    };
    for (const Case& c : cases) {
        List l = List::Full(kSix);
        FitBatchList(l.dir, l.files);
        EXPECT_EQ(l.Read(c.text), "") << c.name;
        EXPECT_EQ(l.FullPaths(), c.paths) << c.name;
        // After any load dir must equal what a fresh fit of the loaded full paths gives.
        List refit = List::Full(c.paths);
        FitBatchList(refit.dir, refit.files);
        EXPECT_EQ(l.dir, refit.dir) << c.name;
    }
}

TEST(BatchList, ReadFailuresKeepTheEntriesReadAndAMatchingFolder) {
    struct Case {
        const char* name;
        std::string text;
        int taken; // entries replaced before the error
    } cases[] = {
        {"empty file", "", 0},
        {"header only", ListFile({}), 0},
        {"empty line", "/n/m.lwo\r\n\r\n/n/a.txt\r\n", 1},
        {"one character", "/n/m.lwo\r\n/n/s.txt\r\nx\r\n", 2},
        {"last line a comment", "/n/m.lwo\r\n/n/s.txt\r\n/n/a.txt\r\n//end\r\n", 3},
    };
    for (const Case& c : cases) {
        List l = List::Full(kSix);
        FitBatchList(l.dir, l.files);
        // Each of these texts fails with kRangeCheckError: no entry at all, an empty line, a
        // one-character line, or a comment where an entry is still due.
        EXPECT_EQ(l.Read(c.text), kRangeCheckError) << c.name;
        std::vector<std::string> expected = kSix;
        const std::vector<std::string> read = {"/n/m.lwo", "/n/s.txt", "/n/a.txt"};
        // The first taken entries of kSix are replaced by what was read.
        std::copy_n(read.begin(), c.taken, expected.begin());
        EXPECT_EQ(l.FullPaths(), expected) << c.name;
        // With nothing replaced the old folder stays; once a "/n/" path sits beside "C:\\" paths
        // nothing is shared and dir becomes empty.
        EXPECT_EQ(l.dir, c.taken == 0 ? "C:\\t\\" : "") << c.name;
    }
}

} // namespace
