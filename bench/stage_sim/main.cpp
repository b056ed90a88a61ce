// Stage simulation benchmark: each configuration runs three times, each run in a child process of its
// own (so the peak memory is that run's), and the medians are printed one line per configuration.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "StageWorkload.h"

namespace {

// Idle time of every CPU from /proc/stat (index = CPU number).
std::vector<unsigned long long> IdleTimes() {
    // The kernel's counts run since boot, so only the difference between two calls is of use. The
    // result is empty if /proc/stat cannot be opened.
    std::vector<unsigned long long> idle;
    FILE* f = std::fopen("/proc/stat", "r");
    if (!f) return idle;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        int cpu = -1;
        unsigned long long user, nice, system, idleTicks;
        if (std::sscanf(line, "cpu%d %llu %llu %llu %llu", &cpu, &user, &nice, &system, &idleTicks) == 5 &&
            cpu >= 0) {
            if (static_cast<std::size_t>(cpu) >= idle.size())
                idle.resize(static_cast<std::size_t>(cpu) + 1, 0);
            idle[static_cast<std::size_t>(cpu)] = idleTicks;
        }
    }
    std::fclose(f);
    return idle;
}

// The runs share the machine with whatever else runs on it: they go to the CPU that was idle the
// most over a short look, and stay there (no migrations in the middle of a timing).
int QuietestCpu() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
    const auto before = IdleTimes();
    usleep(300000);
    const auto after = IdleTimes();
    // -1 means that no CPU could be chosen, and PinTo then leaves the affinity alone.
    int best = -1;
    unsigned long long bestIdle = 0;
    for (std::size_t c = 0; c < after.size() && c < before.size(); ++c) {
        if (!CPU_ISSET(static_cast<int>(c), &allowed)) continue;
        const unsigned long long idle = after[c] - before[c];
        // The first allowed CPU is taken even with a gain of 0, and a tie keeps the lower number:
        // gains of 12, 29 and 29 on CPUs 0 to 2 pick CPU 1.
        if (best < 0 || idle > bestIdle) best = static_cast<int>(c), bestIdle = idle;
    }
    return best;
}

// Affinity is inherited across fork, so pinning the parent once, before the first RunChild, covers
// the children too.
void PinTo(int cpu) {
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
}

// The child sends its Result back as raw bytes, so Result must stay trivially copyable: a string
// or vector member would carry pointers into the child's memory. On false, out may be partly
// overwritten and must not be used.
bool RunChild(int piles, int pickups, int steps, StageSim::Result& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        StageSim::Result r = StageSim::Run(piles, pickups, steps);
        const char* p = reinterpret_cast<const char*>(&r);
        std::size_t left = sizeof r;
        while (left > 0) {
            ssize_t n = write(fds[1], p, left);
            if (n <= 0) _exit(2);
            p += n, left -= static_cast<std::size_t>(n);
        }
        // _exit skips exit handlers and stdio flushing, so output the parent had buffered before
        // the fork is not printed twice.
        _exit(0);
    }
    // If the parent kept this write end open, read would never report end of file after a child
    // that died early.
    close(fds[1]);
    char* p = reinterpret_cast<char*>(&out);
    std::size_t got = 0;
    while (got < sizeof out) {
        ssize_t n = read(fds[0], p + got, sizeof out - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == sizeof out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Needs at least one value. An even count takes the upper middle: 4, 1, 3, 2 gives 3.
template <class T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // 3000 steps of 0.02 s are 60 s of game time, exactly one 480-unit lap at 8 units per second.
    int steps = 3000, runs = 3;
    std::vector<int> pileCounts = {100, 1000, 10000}, pickupCounts = {0, 100, 1000};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::printf("stage_sim [--steps S] [--runs R] [--piles N] [--pickups M]\n");
            return 0;
        }
        if (i + 1 >= argc) break;
        // The run count is kept at 1 or more because the medians need an element.
        if (a == "--steps")
            steps = std::atoi(argv[++i]);
        else if (a == "--runs")
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--piles")
            pileCounts = {std::atoi(argv[++i])};
        else if (a == "--pickups")
            pickupCounts = {std::atoi(argv[++i])};
    }
    int failures = 0;
    const int cpu = QuietestCpu();
    PinTo(cpu);
    std::fprintf(stderr, "running on cpu %d\n", cpu);
    // One short untimed run first, so that the first configuration is not measured on a cold machine.
    {
        StageSim::Result warmUp;
        RunChild(pileCounts.front(), 0, std::min(steps, 500), warmUp);
    }
    for (int piles : pileCounts) {
        for (int pickups : pickupCounts) {
            std::vector<double> perStep, perFrame;
            std::vector<long> rss;
            StageSim::Result last;
            bool ok = true;
            for (int run = 0; run < runs && ok; ++run) {
                StageSim::Result r;
                ok = RunChild(piles, pickups, steps, r);
                if (!ok) break;
                // Microseconds per requested step: 1.5 s over 3000 steps gives 500.
                perStep.push_back(r.seconds * 1e6 / r.steps);
                perFrame.push_back(r.seconds * 1e6 / static_cast<double>(r.frames));
                rss.push_back(r.peakRssKb);
                // Equal arguments must give equal counts in each run. A mismatch turns the exit
                // status to 1, but the timings are still printed.
                if (run > 0 && (r.overlaps != last.overlaps || r.safeEnters != last.safeEnters)) {
                    std::fprintf(stderr, "run %d differs from the one before: not deterministic\n", run);
                    ++failures;
                }
                last = r;
            }
            if (!ok) {
                std::fprintf(stderr, "N=%d M=%d: the run failed\n", piles, pickups);
                ++failures;
                continue;
            }
            std::printf(
                "thawlark N=%d M=%d steps=%d us_per_step=%.2f us_per_frame=%.2f overlaps=%lld safe=%d/%d "
                "rss_kb=%ld\n",
                piles, pickups, last.steps, Median(perStep), Median(perFrame),
                static_cast<long long>(last.overlaps), last.safeEnters, last.safeExits, Median(rss));
            // stdout is block-buffered when piped; flushing shows each result as soon as it is
            // ready and leaves nothing for the next fork to copy.
            std::fflush(stdout);
            const double frames = static_cast<double>(last.frames);
            // These figures come from the last run, while the line above holds medians. Both means
            // are 0 unless STAGE_SIM_TRACE is set, which the children inherit.
            std::fprintf(stderr,
                         "  (frames=%lld awake at end=%d; traced: mean pairs=%.1f mean awake=%.1f last awake "
                         "frame=%lld)\n",
                         static_cast<long long>(last.frames), last.awakePickupsAtEnd,
                         static_cast<double>(last.pairSum) / frames,
                         static_cast<double>(last.awakeSum) / frames,
                         static_cast<long long>(last.lastAwakeFrame));
        }
    }
    return failures == 0 ? 0 : 1;
}
