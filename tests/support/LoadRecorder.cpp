/*
 * Runs the LWO loader on raw bytes and captures the outcome in a record whose store, reporter, log
 * and counters carry over between loads.
 */
#include "support/LoadRecorder.h"

#include "common/Errors.h"

namespace testing_support {

void LoadModelInto(LoadRecord& r, const std::string& bytes) {
    // Resetting first makes a reused record report only this load. A VclError leaves loaded false
    // and keeps its message, while other exceptions propagate.
    r.error.clear();
    r.loaded = false;
    try {
        r.loaded = vastrel::LoadLwoBytes(bytes, r.store, r.reporter, r.log, r.counters);
    } catch (const vastrel::VclError& e) {
        r.error = e.what();
    }
}

std::unique_ptr<LoadRecord> LoadModel(const std::string& bytes) {
    auto r = std::make_unique<LoadRecord>();
    LoadModelInto(*r, bytes);
    return r;
}

} // namespace testing_support
