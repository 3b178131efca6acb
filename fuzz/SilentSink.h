#pragma once
// What a fuzz target hands the core for reporting: every box, log line, counter and listing is dropped
// (the log keeps its last line, which the markers read back).
#include "common/Reporter.h"
#include "common/SK_VastrelSupport.h"
#include "compiler/BlockGrid.h"
#include "compiler/QadCompiler.h"
#include "model/LwoReader.h"

#include <string>

struct SilentSink : vastrel::Reporter,
                    vastrel::ProgressLog,
                    vastrel::LoadCounters,
                    vastrel::GridSizeDisplay,
                    vastrel::HeaderListing {
    void MajorError(int, int) override {}
    void Message(const std::string&, const std::string&) override {}
    void AddLine(const std::string& line) override { last = line; }
    std::string LastLine() const override { return last; }
    void SetLastLine(const std::string& line) override { last = line; }
    void ShowCounter(vastrel::LoadCounter, const std::string&) override {}
    void ShowGridSize(int, int) override {}
    void AddRow(const std::string&, const std::string&) override {}
    std::string last;
};
