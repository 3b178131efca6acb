#pragma once
// How many processors this process may keep busy: not the processors installed, but those its CPU affinity
// mask names, lowered further by a CPU quota of its control group (a container's CPU limit).
#include <string>

namespace host {

// Processors the calling thread may run on: the count of its affinity mask, lowered to the CPU quota of its
// control groups where one is set (rounded up). At least 1.
int UsableProcessors();

// The processors a control group's CPU quota allows, rounded up; 0 when no group sets one. mountInfo and
// groups are the texts of /proc/self/mountinfo and /proc/self/cgroup; the groups' files are read below root
// ("" for the real file system). cgroup v2: cpu.max of the process's group and of every group above it up to
// the mount's root, the lowest counting; v1: cpu.cfs_quota_us over cpu.cfs_period_us of the cpu
// controller's groups, the same way.
int CgroupProcessors(const std::string& mountInfo, const std::string& groups, const std::string& root);

} // namespace host
