#pragma once
// The wait for the ideal-line generator. The route goes to X.tmp, the generator reads it and creates X;
// the wait polls for X once a second and ends at the first tick that finds it (X may still be being
// written; nothing here reads it). The wait also ends when the generator process ends without having
// created X, so a generator that is missing, cannot start or refuses the route never leaves the window
// waiting.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel {

struct GeneratorWait {
    int32_t GeneratorWaiting = 0; // -1 while waiting for the generator's output, 0 otherwise
    std::string GeneratorOutput;  // X, the file the generator is to create
    uint32_t StartTick = 0;       // tick count when the generator started
};

// The name the route is written to for the generator.
std::string GeneratorInput(const std::string& output);
// The generator's arguments: its input X.tmp first, its output X second.
std::vector<std::string> GeneratorArguments(const std::string& output);

// Enters the wait for `output`, counting from now.
void StartGeneratorWait(GeneratorWait& wait, const std::string& output);
// While waiting and X does not exist yet: "Elapsed time: " + whole seconds since the start + "s" (the
// difference of unsigned 32-bit tick counts, so a wrap of the counter is harmless). Otherwise nothing.
std::optional<std::string> GeneratorElapsedCaption(const GeneratorWait& wait);
// While waiting and X exists: deletes X.tmp and ends the wait; true when it did.
bool FinishGeneratorWait(GeneratorWait& wait);
// While waiting and X does not exist: ends the wait, X.tmp stays for the user; true when it did.
bool AbandonGeneratorWait(GeneratorWait& wait);

} // namespace vastrel
