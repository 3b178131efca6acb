/*
 * Keeps the generator wait in a plain struct. StartGeneratorWait enters it, the caption is polled
 * while it lasts, and FinishGeneratorWait or AbandonGeneratorWait end it; each acts only while
 * waiting and depending on whether the output file exists yet.
 */
#include "route/GeneratorWait.h"

#include "common/Clock.h"
#include "common/FileIO.h"

namespace vastrel {

namespace {
constexpr int32_t kWaiting = -1;
constexpr uint32_t kTicksPerSecond = 1000;
} // namespace

std::string GeneratorInput(const std::string& output) {
    return output + ".tmp";
}

std::vector<std::string> GeneratorArguments(const std::string& output) {
    return {GeneratorInput(output), output};
}

void StartGeneratorWait(GeneratorWait& wait, const std::string& output) {
    wait.GeneratorWaiting = kWaiting;
    wait.GeneratorOutput = output;
    wait.StartTick = GetTickCount();
}

std::optional<std::string> GeneratorElapsedCaption(const GeneratorWait& wait) {
    if (wait.GeneratorWaiting != kWaiting || FileExists(wait.GeneratorOutput)) return std::nullopt;
    // Unsigned subtraction across a wrap: a start of 4294967000 and a current count of 704 give
    // 1000 ticks, 1 s.
    const uint32_t elapsed = GetTickCount() - wait.StartTick;
    return "Elapsed time: " + std::to_string(elapsed / kTicksPerSecond) + "s";
}

bool FinishGeneratorWait(GeneratorWait& wait) {
    if (wait.GeneratorWaiting != kWaiting || !FileExists(wait.GeneratorOutput)) return false;
    // Only the generator's input is deleted; its output stays.
    DeleteFile(GeneratorInput(wait.GeneratorOutput));
    wait.GeneratorWaiting = 0;
    return true;
}

bool AbandonGeneratorWait(GeneratorWait& wait) {
    // Once the output exists the wait is not abandoned here; FinishGeneratorWait ends it instead.
    if (wait.GeneratorWaiting != kWaiting || FileExists(wait.GeneratorOutput)) return false;
    wait.GeneratorWaiting = 0;
    return true;
}

} // namespace vastrel
