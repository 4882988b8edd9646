/*
 * Runs indexed jobs on a pool of threads that grows on demand, with the caller working beside
 * them. forEach() picks a plain loop or Pool::run(), which sets up a round under the mutex, wakes
 * the helpers and waits for them to finish. forEachKeyed() puts groups of indices on top of that
 * and gives each call its own effects queue through a Deferral. The active deferral and the in-job
 * flag are per thread.
 */
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace parallel {

namespace {

unsigned chosen = 0;  // 0: not set by the build

unsigned machineThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n < kDefaultMaxThreads ? n : kDefaultMaxThreads;
}

thread_local Deferral* current = nullptr;
thread_local bool inJob = false;

// Threads that wait for a job and share out its indices with the caller.
class Pool {
public:
    // Runs job over [0, n) with `helpers` of the pool's threads.
    void run(size_t n, unsigned helpers, const std::function<void(size_t)>& job) {
        {
            // Rounds share these fields, so one run must return before the next begins. New
            // threads block on the mutex until the round is set up.
            std::unique_lock<std::mutex> lock(mutex_);
            while (workers_.size() < helpers) workers_.emplace_back([this] { serve(); });
            job_ = &job;
            size_ = n;
            next_ = 0;
            wanted_ = helpers;
            busy_ = helpers;
            failure_ = nullptr;
            ++round_;
        }
        wake_.notify_all();
        work();
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits for every helper, even one that wakes after the indices have run out, because job_
        // points at the caller's object.
        idle_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void serve() {
        inJob = true;
        unsigned seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // seen stops a thread from joining the same round twice; wanted_ keeps surplus
                // threads asleep when a round needs fewer than the pool holds.
                wake_.wait(lock, [&] { return round_ != seen && wanted_ > 0; });
                seen = round_;
                --wanted_;
            }
            work();
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) idle_.notify_one();
        }
    }

    void work() {
        const bool was = inJob;
        inJob = true;
        // Each thread takes one index past the end before it stops: 10 jobs on 4 threads leave
        // next_ at 14.
        for (size_t i; (i = next_.fetch_add(1)) < size_;) {
            try {
                (*job_)(i);
            } catch (...) {
                // The first exception is kept for run() to rethrow; the remaining indices still
                // run.
                std::lock_guard<std::mutex> lock(mutex_);
                if (!failure_) failure_ = std::current_exception();
            }
        }
        inJob = was;
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::thread> workers_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t size_ = 0;
    std::atomic<size_t> next_{0};
    unsigned wanted_ = 0;  // threads still to join the round
    unsigned busy_ = 0;    // threads of the round not yet done
    unsigned round_ = 0;
    std::exception_ptr failure_;
};

// Never destroyed: its threads wait until the process ends.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

bool parseThreads(const std::string& text, unsigned& n) {
    // Four digits at most keep v within 9999, so it cannot overflow. "0256" gives 256, "300" is
    // refused, and n changes only on success.
    if (text.empty() || text.size() > 4) return false;
    unsigned v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > kMaxThreads) return false;
    n = v;
    return true;
}

void setThreads(unsigned n) { chosen = n < kMaxThreads ? n : kMaxThreads; }

unsigned threads() { return chosen ? chosen : machineThreads(); }

void forEach(size_t n, const std::function<void(size_t)>& job) {
    const unsigned t = threads();
    // A nested call must not start a round while its own is still running, hence the inJob test.
    // In this loop an exception stops the remaining calls.
    if (t <= 1 || n <= 1 || inJob) {
        for (size_t i = 0; i < n; ++i) job(i);
        return;
    }
    const size_t helpers = std::min<size_t>(t, n) - 1;
    pool().run(n, static_cast<unsigned>(helpers), job);
}

void forEachKeyed(const std::vector<std::string>& keys, const std::function<void(size_t)>& job) {
    std::unordered_map<std::string, size_t> groupOf;
    std::vector<std::vector<size_t>> groups;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty()) {
            groups.push_back({i});
            continue;
        }
        // The stored number is the index of the group about to be added. Keys a, "", a, b give the
        // groups {0,2}, {1}, {3}.
        const auto found = groupOf.emplace(keys[i], groups.size());
        if (found.second) groups.emplace_back();
        groups[found.first->second].push_back(i);
    }
    std::vector<Effects> effects(keys.size());
    forEach(groups.size(), [&](size_t g) {
        for (size_t i : groups[g]) {
            Deferral deferral(effects[i]);
            job(i);
        }
    });
    // Reached only if no job threw; otherwise forEach() rethrows and the queued effects are
    // dropped.
    for (Effects& e : effects) replay(e);
}

// Deferrals nest: saved_ takes the outer one before current changes, so they must end in reverse
// order on the same thread.
Deferral::Deferral(Effects& effects) : effects_(effects), saved_(current) { current = this; }

Deferral::~Deferral() { current = saved_; }

Effects* deferred() { return current ? &current->effects_ : nullptr; }

void abandon() {
    if (current) current->abandoned_ = true;
}

void replay(Effects& effects) {
    // The effects run as they would have without a deferral.
    Deferral* saved = current;
    // With no current deferral, an effect that calls shared() runs its work directly instead of
    // growing the queue being walked.
    current = nullptr;
    for (auto& fn : effects) fn();
    current = saved;
    effects.clear();
}

}  // namespace parallel
