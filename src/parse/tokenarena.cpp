// Storage of every token.

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "Token.h"
#include "tokenizer.h"

namespace {

// Storage of every token: large blocks, never given back.
class TokenArena {
public:
    void* take(size_t n) {
        n = (n + 15) & ~static_cast<size_t>(15);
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

// One for each thread that makes tokens.
TokenArena& arena() {
    static thread_local TokenArena* a = new TokenArena;
    return *a;
}

}  // namespace

void* Token::operator new(std::size_t size) { return arena().take(size); }

void Token::operator delete(void*) noexcept {}

void reuseTokenStorageForBench() { arena().rewind(); }
