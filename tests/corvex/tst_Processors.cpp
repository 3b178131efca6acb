/*
 * Checks how the optimiser's thread count follows the processors a thread may use. The first test
 * compares UsableProcessors and OptimiserThreads with the process's affinity mask, then narrows
 * the mask on a fresh thread and repeats the checks. The second test gives CgroupProcessors mount
 * and group text along with control-group files written under a temporary root. It then checks the
 * processor count derived from the CPU quotas found there.
 */
#include "IdealLine.h"
#include "Processors.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <filesystem>
#include <thread>

using namespace corvex;
using namespace host;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A thread allowed fewer processors runs the optimiser on no more threads than it may use.
TEST(Processors, FollowTheAffinityMask) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    // Collects every processor the process may run on, in ascending order.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
    ASSERT_FALSE(cpus.empty());
    // The mask is an upper bound, because a CPU quota can only lower the count.
    EXPECT_LE(UsableProcessors(), int(cpus.size()));
    // 1 << 20 is 1048576 points, enough to use every usable processor, while 100 points get one
    // thread.
    EXPECT_EQ(OptimiserThreads(1 << 20), UsableProcessors());
    EXPECT_EQ(OptimiserThreads(100), 1); // too few points to share

    for (std::size_t count : {std::size_t(1), std::size_t(2)}) {
        // Skipped when the mask allows fewer processors than count, since the new mask could not
        // name that many.
        if (count > cpus.size()) continue;
        int usable = 0, threads = 0;
        // A fresh thread, so narrowing its mask leaves the test's own thread and later tests
        // unchanged.
        std::thread([&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (std::size_t i = 0; i < count; ++i)
                CPU_SET(cpus[i], &set);
            // With pid 0, sched_setaffinity changes only the calling thread; if it fails, usable
            // stays 0 and the checks below fail.
            if (sched_setaffinity(0, sizeof set, &set) != 0) return; // the calling thread only
            usable = UsableProcessors();
            threads = OptimiserThreads(1 << 20);
        }).join();
        EXPECT_GE(usable, 1);
        EXPECT_LE(usable, int(count)); // a CPU quota may lower it further
        EXPECT_EQ(threads, usable);
    }
}

// CPU quotas of control groups, read below a stand-in root: the lowest quota on the way from the process's
// group up to the mount's root counts, rounded up to whole processors.
TEST(Processors, CgroupQuota) {
    // Lines laid out as in /proc/self/mountinfo: the fourth field is the group path mounted, the
    // fifth the mount point, and the filesystem type follows the lone dash.
    const std::string v2Mount = "41 31 0:38 / /sys/fs/cgroup rw,relatime - cgroup2 cgroup2 rw\n";
    const std::string v1Mount =
        "30 22 0:28 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n"
        "32 31 0:29 / /sys/fs/cgroup/cpu,cpuacct rw shared:9 - cgroup cgroup rw,cpu,cpuacct\n";
    // processors is the quota divided by the period, rounded up, or 0 with no quota or no file:
    // 150000/100000 = 1.5 gives 2, 20000/100000 gives 1, and 200000/50000 gives 4.
    struct Case {
        const char* what;
        std::string mountInfo, groups;
        // Paths relative to the mount point. When the mounted root is the group itself, as in
        // /kube/pod1, cpu.max lies at the mount point: 250000/100000 = 2.5 gives 3.
        std::vector<std::pair<std::string, std::string>> files; // below /sys/fs/cgroup
        int processors;
    } cases[] = {
        {"v2 no quota", v2Mount, "0::/app\n", {{"app/cpu.max", "max 100000\n"}}, 0},
        {"v2 fraction rounds up", v2Mount, "0::/app\n", {{"app/cpu.max", "150000 100000\n"}}, 2},
        {"v2 below one", v2Mount, "0::/app\n", {{"app/cpu.max", "20000 100000\n"}}, 1},
        {"v2 parent's quota",
         v2Mount,
         "0::/a/b\n",
         {{"a/cpu.max", "300000 100000\n"}, {"a/b/cpu.max", "max 100000\n"}},
         3},
        {"v2 lowest wins",
         v2Mount,
         "0::/a/b\n",
         {{"a/cpu.max", "100000 100000\n"}, {"a/b/cpu.max", "400000 100000\n"}},
         1},
        {"v2 group namespace", v2Mount, "0::/\n", {{"cpu.max", "200000 50000\n"}}, 4},
        {"v2 mount of the group itself",
         "41 31 0:38 /kube/pod1 /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
         "0::/kube/pod1\n",
         {{"cpu.max", "250000 100000\n"}},
         3},
        {"v1 cpu controller",
         v1Mount,
         "3:cpuset:/\n2:cpu,cpuacct:/job\n",
         {{"cpu,cpuacct/job/cpu.cfs_quota_us", "200000\n"},
          {"cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"}},
         2},
        {"v1 no quota",
         v1Mount,
         "2:cpu,cpuacct:/job\n",
         {{"cpu,cpuacct/job/cpu.cfs_quota_us", "-1\n"}, {"cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"}},
         0},
        {"no cgroup files", v2Mount, "0::/app\n", {}, 0},
    };
    for (const Case& c : cases) {
        TempDir root;
        for (const auto& [file, text] : c.files) {
            // Each file goes under the temporary root, so CgroupProcessors must put the given root
            // in front of every path it reads.
            const std::filesystem::path path = root.Path() + "/sys/fs/cgroup/" + file;
            std::filesystem::create_directories(path.parent_path());
            WriteFile(path.string(), text);
        }
        // The third argument is that root; the first two are parsed as the mount table and the
        // process's group list.
        EXPECT_EQ(CgroupProcessors(c.mountInfo, c.groups, root.Path()), c.processors) << c.what;
    }
}

} // namespace
