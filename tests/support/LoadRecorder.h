#pragma once
// Runs a model load the way the window does, recording the boxes, the log, the counters and the error that
// ended it, for tests.
#include "model/LwoReader.h"
#include "support/Fixtures.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Every value each counter was shown, in order.
class RecordingCounters : public vastrel::LoadCounters {
  public:
    void ShowCounter(vastrel::LoadCounter counter, const std::string& text) override {
        shown[counter].push_back(text);
    }
    std::string Last(vastrel::LoadCounter counter) const {
        auto it = shown.find(counter);
        return it == shown.end() || it->second.empty() ? vastrel::kIdleCounterText : it->second.back();
    }
    std::map<vastrel::LoadCounter, std::vector<std::string>> shown;
};

struct LoadRecord {
    vastrel::ModelStore store;
    RecordingReporter reporter;
    VectorLog log;
    RecordingCounters counters;
    bool loaded = false;
    std::string error; // message of the run-time error that ended the load, empty when none
};

// Loads the bytes into a fresh store (allocated: the store's fixed tables are large).
std::unique_ptr<LoadRecord> LoadModel(const std::string& bytes);
// Loads the bytes into an existing record's store, appending to its log.
void LoadModelInto(LoadRecord& record, const std::string& bytes);

} // namespace testing_support
