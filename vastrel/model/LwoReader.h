#pragma once
// Reads a LightWave object file (LWO2, big-endian IFF) into the model store, logging every chunk.
//
// Errors: a file that does not begin as an LWO2 FORM is refused with code 1; a polygon of other than 3 or 4
// corners ends the load with code 2; chunks that overrun the FORM size give code 3 and the load goes on;
// more than 256 surfaces give code 4. Bad indices, clip numbers and tag numbers raise "Range check error",
// sizes of 2 GiB or more "Integer overflow", a file shorter than its FORM says "Read beyond end of file"
// (all as VclError). After an error the store keeps what had been read.
//
// Indices in the 4-byte form (first byte 0xFF) are read as such, so layers of 65,280 points or polygons and
// more load. Geometry that comes before the first layer header belongs to layer 1. An odd-sized chunk may be
// followed by its NUL pad byte, which is skipped and counted.
#include "common/Reporter.h"
#include "common/SK_VastrelSupport.h"
#include "model/ModelStore.h"

#include <string>
#include <string_view>

namespace vastrel {

// The eight running counts of a load, top to bottom on the load tab.
enum class LoadCounter { Chunk, Layers, Points, TextureUVs, ShadowUVs, ExtendedUVs, Polygons, Surfaces };

// What a counter shows before any load and the chunk counter after a successful one.
inline constexpr const char* kIdleCounterText = "        -";

// Shows a counter's new value at once (a long load advances visibly).
class LoadCounters {
  public:
    virtual ~LoadCounters() = default;
    virtual void ShowCounter(LoadCounter counter, const std::string& text) = 0;
};

// Empties the store and reads the file into it. True when the model loaded ("LWO file loaded" is the log's
// last line); false after a coded error that ends the load. The caller then fixes the block grid and sets
// the surface defaults.
bool LoadLwo(const std::string& fileName, ModelStore& store, Reporter& reporter, ProgressLog& log,
             LoadCounters& counters);
// The same over the file's bytes.
bool LoadLwoBytes(std::string_view bytes, ModelStore& store, Reporter& reporter, ProgressLog& log,
                  LoadCounters& counters);

} // namespace vastrel
