// Feeds arbitrary bytes to the Batch Convert List reader over a fitted list, then builds the captions.
#include "compiler/BatchList.h"
#include "common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string dir;
    vastrel::BatchFiles files;
    for (int i = 1; i <= vastrel::kBatchInputs; ++i)
        files[i] = "/t/in" + std::to_string(i);
    vastrel::FitBatchList(dir, files);
    try {
        vastrel::TextReader in(std::string(reinterpret_cast<const char*>(data), size));
        vastrel::ReadBatchList(in, dir, files);
    } catch (const vastrel::VclError&) {
    }
    (void)vastrel::BatchCaptions(dir, files);
    return 0;
}
