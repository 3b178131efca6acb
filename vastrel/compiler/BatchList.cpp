#include "compiler/BatchList.h"

#include "common/SK_VastrelSupport.h"
#include "common/TextTable.h"

#include <algorithm>

namespace vastrel {

namespace {
// Cut off a chosen file's extension ("idx") to leave the mask ending in ".".
constexpr std::size_t kMaskCut = 3;
} // namespace

void ExpandBatchList(std::string& batchDir, BatchFiles& files) {
    for (int i = 1; i <= kBatchInputs; ++i)
        files[i].insert(0, batchDir);
    batchDir.clear();
}

void FitBatchList(std::string& batchDir, BatchFiles& files) {
    ExpandBatchList(batchDir, files);
    const std::string& first = files[1];
    std::size_t common = first.size();
    for (int j = 2; j <= kBatchInputs && common > 0; ++j) {
        const std::string& other = files[j];
        const std::size_t limit = std::min(common, other.size());
        std::size_t k = 0;
        while (k < limit && first[k] == other[k])
            ++k;
        common = k;
    }
    // File names are UTF-8: the common part ends before a character whose bytes differ, not inside it.
    while (common > 0 && common < first.size() && (static_cast<unsigned char>(first[common]) & 0xC0) == 0x80)
        --common;
    if (common == 0) return;
    batchDir = first.substr(0, common);
    for (int i = 1; i <= kBatchInputs; ++i)
        files[i].erase(0, common);
}

void AssignBatchFile(std::string& batchDir, BatchFiles& files, int entry, const std::string& path) {
    ExpandBatchList(batchDir, files);
    files[entry] =
        entry == kBatchSaveMask ? path.substr(0, path.size() - std::min(path.size(), kMaskCut)) : path;
    FitBatchList(batchDir, files);
}

std::array<std::string, 7> BatchCaptions(const std::string& batchDir, const BatchFiles& files) {
    std::array<std::string, 7> captions;
    for (int i = 1; i <= kBatchSaveMask; ++i) {
        const bool shortened = !batchDir.empty() || i == kBatchSaveMask;
        captions[static_cast<std::size_t>(i - 1)] = BatchStepNames[static_cast<std::size_t>(i)] +
                                                    (shortened ? " (..." + files[i] + ")" : " " + files[i]);
    }
    return captions;
}

void ReadBatchList(TextReader& in, std::string& batchDir, BatchFiles& files) {
    // Full paths first, so that the inputs a short list does not name keep their folders.
    ExpandBatchList(batchDir, files);
    try {
        int entry = 0;
        do {
            std::string line = in.ReadLine();
            while (IsCommentLine(line))
                line = in.ReadLine();
            files[++entry] = std::move(line);
        } while (!in.Eof() && entry < kBatchSaveMask);
    } catch (...) {
        // The entries taken so far stay; the folder is made to match them again.
        FitBatchList(batchDir, files);
        throw;
    }
    FitBatchList(batchDir, files);
}

void WriteBatchList(const std::string& path, const std::string& batchDir, const BatchFiles& files) {
    OutFile out(path);
    out.WriteLine(BatchHeader);
    for (int i = 1; i <= kBatchInputs; ++i)
        out.WriteLine(batchDir + files[i]);
    out.WriteLine(files[kBatchSaveMask]);
    out.Close();
}

} // namespace vastrel
