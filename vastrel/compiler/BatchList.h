#pragma once
// The batch list: the six input files and the save mask of a batch run, and the Batch Convert List text file
// that keeps them.
//
// Entries 1..6 are the inputs in load order (LightWave model, Surface Properties, Material Properties,
// texture assignments, Object Locations, Object Types). They are stored without the leading characters
// BatchDir that all six share, so the full path of input n is BatchDir + files[n]. Entry 7, the save mask
// (output path and name ending in "."), is always stored whole.
#include "common/FileIO.h"
#include "common/Table.h"

#include <array>
#include <string>

namespace vastrel {

using BatchFiles = FixedTable<std::string, 1, 7>;
inline constexpr int kBatchInputs = 6;
inline constexpr int kBatchSaveMask = 7;

// Puts batchDir back in front of entries 1..6 and empties it: every input entry then holds its full path.
void ExpandBatchList(std::string& batchDir, BatchFiles& files);

// Recomputes batchDir from the full paths: the leading characters common to all six inputs, compared
// character by character and case-sensitively (not folder by folder), taken off each input entry; a
// character is a whole UTF-8 sequence, so batchDir never ends inside one. batchDir is empty while any input
// is empty. The save mask takes no part. The entries are file names as the system's bytes, kept unchanged.
void FitBatchList(std::string& batchDir, BatchFiles& files);

// Sets entry (1..7) to the chosen file's full path and refits. The save step keeps the name without its
// last three characters, so C:/out/scene.idx gives the mask C:/out/scene.
void AssignBatchFile(std::string& batchDir, BatchFiles& files, int entry, const std::string& path);

// The captions of the seven steps, item i - 1 for entry i: the step name and the stored entry, after a
// blank while batchDir is empty, else as " (..." + entry + ")"; the save mask always in the second form.
std::array<std::string, 7> BatchCaptions(const std::string& batchDir, const BatchFiles& files);

// Reads a Batch Convert List: lines beginning with "//" are comments wherever they stand; the first seven
// other lines are entries 1..7, the rest of the file is not read. A shorter file sets the entries it holds;
// the other inputs keep their full paths. The list is refitted in every case.
// Failures (VclError), keeping the entries read before: "Range check error" for a line of fewer than two
// characters before the seventh entry, the empty line read past the end after a last comment line included.
void ReadBatchList(TextReader& in, std::string& batchDir, BatchFiles& files);

// Writes the Batch Convert List: the comment header, the six full input paths and the save mask, CR LF
// after each line. A path is written as the bytes of the file's name and read back the same, so the list
// holds names in the system's file-name encoding (UTF-8). File errors raise VclError, leaving the file as far
// as it was written.
void WriteBatchList(const std::string& path, const std::string& batchDir, const BatchFiles& files);

} // namespace vastrel
