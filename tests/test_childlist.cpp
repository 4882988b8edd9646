// ChildList against std::vector: the same edits give the same lists, also
// when a list inserts a range of itself.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ChildList.h"

namespace {

// Runs 4000 random edits on a ChildList and a std::vector side by side and compares them after
// each step, then checks copying, moving, assigning and clearing on the result. The elements are
// made-up addresses, such as 24 for step 3, that are only compared and must never be dereferenced.
Token* tok(uintptr_t i) { return reinterpret_cast<Token*>(i * 8); }

void expectSame(const ChildList& c, const std::vector<Token*>& v) {
    // The size check comes first because a failed ASSERT leaves this helper, which keeps the loop
    // from indexing past a shorter list.
    ASSERT_EQ(c.size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(c[i], v[i]) << "at " << i;
}

}  // namespace

TEST(ChildList, EditsMatchStdVector) {
    // The fixed seed repeats the same edits on every run, so a failing step can be reproduced.
    std::mt19937 rng(7);
    ChildList c;
    std::vector<Token*> v;
    for (int step = 0; step < 4000; ++step) {
        const size_t n = v.size();
        // The position may equal n, so inserting at the end is covered too.
        const size_t at = n ? rng() % (n + 1) : 0;
        switch (rng() % 8) {
            case 0:
            case 1:
                c.push_back(tok(step));
                v.push_back(tok(step));
                break;
            case 2:
                c.insert(c.begin() + at, tok(step));
                v.insert(v.begin() + at, tok(step));
                break;
            case 3:
                if (n) {
                    const size_t k = rng() % n;
                    c.erase(c.begin() + k);
                    v.erase(v.begin() + k);
                }
                break;
            case 4:
                if (n) {
                    // b lies between a and n: with n 10 and a 7 it is 7 to 10, so empty ranges and
                    // ranges up to the end both occur.
                    const size_t a = rng() % n, b = a + rng() % (n - a + 1);
                    c.erase(c.begin() + a, c.begin() + b);
                    v.erase(v.begin() + a, v.begin() + b);
                }
                break;
            case 5:
                if (n) {  // a range of the list itself, inserted into it
                    const size_t a = rng() % n, b = a + rng() % (n - a + 1);
                    c.insert(c.begin() + at, c.begin() + a, c.begin() + b);
                    // std::vector doesn't accept a range of itself here, so its part is copied out
                    // first; ChildList gets its own iterators directly.
                    const std::vector<Token*> part(v.begin() + a, v.begin() + b);
                    v.insert(v.begin() + at, part.begin(), part.end());
                }
                break;
            case 6:
                if (n) {
                    c.pop_back();
                    v.pop_back();
                }
                break;
            case 7:
                // Halving above 64 elements curbs growth; smaller lists gain three null entries.
                if (n > 64) {
                    c.resize(n / 2);
                    v.resize(n / 2);
                } else {
                    c.resize(n + 3);
                    v.resize(n + 3);
                }
                break;
        }
        expectSame(c, v);
    }

    ChildList copy = c;
    expectSame(copy, v);
    ChildList moved = std::move(copy);
    expectSame(moved, v);
    // ChildList has to leave its source empty after a move.
    EXPECT_TRUE(copy.empty());
    moved.assign(moved.begin() + 1, moved.end());
    v.assign(v.begin() + 1, v.end());
    expectSame(moved, v);
    EXPECT_TRUE(moved == ChildList(v.begin(), v.end()));
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(moved.begin() == moved.end());
}
