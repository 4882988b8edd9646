// Storage of every token, and the tables that its texts live in.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "LazyText.h"
#include "Token.h"
#include "TokenText.h"
#include "tokenizer.h"

namespace {

// Storage of the tokens of one thread: large blocks, never given back.
class TokenArena {
public:
    void* take(size_t n) {
        n = (n + alignof(Token) - 1) & ~(alignof(Token) - 1);
        if (n > left_) refill(n);
        void* p = cur_;
        cur_ += n;
        left_ -= n;
        return p;
    }

    // Later tokens overwrite the earlier ones (benchmarks only).
    void rewind() {
        next_ = 0;
        cur_ = nullptr;
        left_ = 0;
    }

private:
    struct Block {
        char* start;
        size_t size;
    };
    std::vector<Block> blocks_;
    size_t next_ = 0;  // the block to use after the current one
    char* cur_ = nullptr;
    size_t left_ = 0;

    void refill(size_t n) {
        while (next_ < blocks_.size()) {
            const Block& b = blocks_[next_++];
            if (b.size >= n) {
                cur_ = b.start;
                left_ = b.size;
                return;
            }
        }
        const size_t page = 2u << 20;
        const size_t size = (std::max(static_cast<size_t>(32u << 20), n) + page - 1) / page * page;
        void* block = std::aligned_alloc(page, size);
        if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(block, size, MADV_HUGEPAGE);  // far fewer page faults for big trees
#endif
        blocks_.push_back({static_cast<char*>(block), size});
        next_ = blocks_.size();
        cur_ = static_cast<char*>(block);
        left_ = size;
    }
};

// One arena per thread: tokens are made by one thread at a time, and blocks
// are never given back, so tokens outlive the thread that made them.
TokenArena& arena() {
    thread_local TokenArena* a = new TokenArena;
    return *a;
}

// The shared token texts of one thread, each distinct text once; never
// given back, so a text stays valid for every thread that reads it.
class TextPool {
public:
    const std::string& find(const char* text, size_t n) {
        const size_t h = std::hash<std::string_view>()(std::string_view(text, n));
        if (used_ * 2 >= slots_.size()) grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.text) {
                texts_.emplace_back(text, n);
                s = {h, &texts_.back()};
                ++used_;
                return texts_.back();
            }
            if (s.hash == h && s.text->size() == n && std::memcmp(s.text->data(), text, n) == 0) return *s.text;
        }
    }

private:
    struct Slot {
        size_t hash = 0;
        const std::string* text = nullptr;
    };
    std::vector<Slot> slots_;
    std::deque<std::string> texts_;
    size_t used_ = 0;

    void grow() {
        std::vector<Slot> old(std::max<size_t>(1024, slots_.size() * 2));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (!s.text) continue;
            size_t i = s.hash & mask;
            while (slots_[i].text) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
};

}  // namespace

std::atomic<std::string*> LazyText::chunks_[size_t(1) << (32 - CHUNK_BITS)];

namespace {
std::mutex lazyTextLock;
std::vector<uint32_t> freeLazyTexts;
uint32_t nextLazyText = 1;  // 0 is the empty text
}  // namespace

uint32_t LazyText::take() {
    std::lock_guard<std::mutex> hold(lazyTextLock);
    if (!freeLazyTexts.empty()) {
        const uint32_t id = freeLazyTexts.back();
        freeLazyTexts.pop_back();
        return id;
    }
    if (nextLazyText == 0) throw std::bad_alloc();  // every number is in use
    const uint32_t id = nextLazyText++;
    std::atomic<std::string*>& chunk = chunks_[id >> CHUNK_BITS];
    if (!chunk.load(std::memory_order_relaxed)) chunk.store(new std::string[1u << CHUNK_BITS], std::memory_order_release);
    return id;
}

void LazyText::release(uint32_t id) {
    std::string().swap(at(id));
    std::lock_guard<std::mutex> hold(lazyTextLock);
    freeLazyTexts.push_back(id);
}

const std::string& TokenText::shared(const char* text, size_t n) {
    thread_local TextPool* pool = new TextPool;
    return pool->find(text, n);
}

void* Token::operator new(std::size_t size) { return arena().take(size); }

void Token::operator delete(void*) noexcept {}

void reuseTokenStorageForBench() { arena().rewind(); }
