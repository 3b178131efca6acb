// Feeds arbitrary bytes to the route model reader: every input must load or end with one of the run-time
// errors, never crash, hang or touch memory outside a table. A successful load is also walked from each
// start edge, as the route tab does right after it.
#include "route/RouteModel.h"
#include "common/Errors.h"
#include "route/RouteWalk.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept across inputs, as the program keeps its route tables across loads.
    static auto route = std::make_unique<vastrel::RouteModel>();
    static auto walk = std::make_unique<vastrel::RouteWalkTables>();
    try {
        vastrel::LoadRouteModel(std::string_view(reinterpret_cast<const char*>(data), size), *route);
        vastrel::RecordRouteModel(*route);
        for (int item = 0; item < vastrel::kRouteStartItems; ++item) {
            vastrel::ComputeRoute(*route, *walk, item, item % 2 == 1);
            vastrel::RouteLengthCaption(*route, *walk, '.');
        }
    } catch (const vastrel::VclError&) {
    }
    return 0;
}
