// Independent work of a build spread over the machine's cores, and the
// effects such work may not have on its own thread (shared records,
// diagnostics), queued and run later on the build's thread in a fixed order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace parallel {

// The most threads a build uses when nothing limits them.
constexpr unsigned kDefaultMaxThreads = 8;
// The most threads a build uses at all.
constexpr unsigned kMaxThreads = 256;

// Threads of the build: as set (the ";threads=N" option, else the variable
// VELLOX_THREADS, read with the options), else the machine's cores (at most
// kDefaultMaxThreads).
unsigned threads();
// n threads from now on (0: the default).
void setThreads(unsigned n);
// A thread count as the option and the variable give it: digits only, at
// most kMaxThreads; 0 stands for the default.
bool parseThreads(const std::string& text, unsigned& n);

// Runs job(i) for every i in [0, n), spread over threads() threads (the
// calling one among them), and returns once all are done. With one thread,
// or called from a job, the calls run here in order.
void forEach(size_t n, const std::function<void(size_t)>& job);

using Effects = std::vector<std::function<void()>>;

// Runs job(i) for every i in [0, keys.size()) as forEach does, except that
// the calls whose keys are equal (and not empty) run one after another in
// index order on one thread. The shared() effects of every call are done
// afterwards, on the calling thread, in index order.
void forEachKeyed(const std::vector<std::string>& keys, const std::function<void(size_t)>& job);

// While one lives on a thread, effects passed to shared() are queued in
// effects instead of run.
class Deferral {
public:
    explicit Deferral(Effects& effects);
    ~Deferral();
    Deferral(const Deferral&) = delete;
    Deferral& operator=(const Deferral&) = delete;

    // Whether the work done under it met something that cannot wait
    // (abandon()): the work is to be done again without a deferral.
    bool abandoned() const { return abandoned_; }

private:
    friend Effects* deferred();
    friend void abandon();
    Effects& effects_;
    Deferral* saved_;
    bool abandoned_ = false;
};

// The effects queue of the calling thread, or null.
Effects* deferred();
// Marks the work under the calling thread's deferral as abandoned.
void abandon();

// Runs fn now, or queues it while a Deferral lives on this thread.
template <class F>
void shared(F&& fn) {
    if (Effects* e = deferred())
        e->emplace_back(std::forward<F>(fn));
    else
        fn();
}

// Runs the queued effects in order and empties the queue.
void replay(Effects& effects);

}  // namespace parallel
