#include "Processors.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace host {

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

bool HasWord(const std::string& list, const std::string& word) {
    const std::vector<std::string> words = Split(list, ',');
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A quota of `quota` microseconds of processor time in every `period`, as processors rounded up; 0: none.
int QuotaProcessors(double quota, double period) {
    if (!(quota > 0) || !(period > 0)) return 0;
    return std::max(1, int(std::min(std::ceil(quota / period), 1e6)));
}

// cgroup v2: "max 100000" or "150000 100000".
int CpuMaxProcessors(const std::string& text) {
    std::istringstream in(text);
    std::string quota;
    double period = 0;
    if (!(in >> quota >> period) || quota == "max") return 0;
    try {
        return QuotaProcessors(std::stod(quota), period);
    } catch (const std::exception&) {
        return 0;
    }
}

int CfsProcessors(const std::string& quotaText, const std::string& periodText) {
    double quota = 0, period = 0;
    std::istringstream quotaIn(quotaText), periodIn(periodText);
    if (!(quotaIn >> quota) || !(periodIn >> period)) return 0;
    return QuotaProcessors(quota, period);
}

// The lower of two limits where 0 stands for none.
int Lower(int a, int b) {
    return a == 0 ? b : (b == 0 ? a : std::min(a, b));
}

int AffinityProcessors() {
    // The mask may name more processors than a cpu_set_t holds: grow it until the kernel accepts it.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 22); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        const int result = sched_getaffinity(0, size, set);
        const int error = errno;
        const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (result == 0) return count;
        if (error != EINVAL) break;
    }
    return int(std::thread::hardware_concurrency());
}

} // namespace

int CgroupProcessors(const std::string& mountInfo, const std::string& groups, const std::string& root) {
    int limit = 0;
    for (const std::string& mount : Split(mountInfo, '\n')) {
        // ID parent major:minor root mount-point options [optional fields] - type source super-options
        const std::vector<std::string> fields = Split(mount, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || fields.end() - dash < 4) continue;
        const std::string& type = dash[1];
        const bool v2 = type == "cgroup2";
        if (!v2 && !(type == "cgroup" && HasWord(dash[3], "cpu"))) continue;
        const std::string& mountRoot = fields[3];
        const std::string base = root + fields[4];

        for (const std::string& line : Split(groups, '\n')) {
            // hierarchy-ID:controllers:path
            const std::size_t first = line.find(':');
            const std::size_t second = line.find(':', first == std::string::npos ? first : first + 1);
            if (second == std::string::npos) continue;
            const std::string controllers = line.substr(first + 1, second - first - 1);
            if (v2 ? controllers != "" : !HasWord(controllers, "cpu")) continue;
            std::string path = line.substr(second + 1);
            // The group as seen below the mount; a group outside the mount's view leaves the mount itself.
            if (mountRoot != "/") {
                const bool below = path.compare(0, mountRoot.size(), mountRoot) == 0 &&
                                   (path.size() == mountRoot.size() || path[mountRoot.size()] == '/');
                path = below ? path.substr(mountRoot.size()) : "";
            }
            for (std::string dir = base + (path == "/" ? "" : path);;) {
                limit = Lower(limit, v2 ? CpuMaxProcessors(ReadText(dir + "/cpu.max"))
                                        : CfsProcessors(ReadText(dir + "/cpu.cfs_quota_us"),
                                                        ReadText(dir + "/cpu.cfs_period_us")));
                const std::size_t slash = dir.rfind('/');
                if (dir.size() <= base.size() || slash == std::string::npos || slash < base.size()) break;
                dir.erase(slash);
            }
        }
    }
    return limit;
}

int UsableProcessors() {
    // Groups and their quotas are read once; the affinity mask is the calling thread's of the moment.
    static const int quota =
        CgroupProcessors(ReadText("/proc/self/mountinfo"), ReadText("/proc/self/cgroup"), "");
    return std::max(1, Lower(AffinityProcessors(), quota));
}

} // namespace host
