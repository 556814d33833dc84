#pragma once
// AllocationCounter: counts heap allocations made through operator new (every
// form) on the calling thread, for tests of "no allocation per frame". The
// test binaries that use it replace the global operator new and delete with
// counting ones that call malloc and free; other threads are not counted.
//
//   engine::test::AllocationCounter allocations;
//   w.Step(1.0 / 60, 600);
//   EXPECT_EQ(allocations.Count(), 0u);

#include <cstdint>

namespace engine::test {

class AllocationCounter {
public:
    AllocationCounter() : start_(ThisThreadTotal()) {}
    // Allocations on this thread since construction (or the last Restart).
    uint64_t Count() const { return ThisThreadTotal() - start_; }
    void Restart() { start_ = ThisThreadTotal(); }

    // Every allocation this thread has made since it started.
    static uint64_t ThisThreadTotal();

private:
    uint64_t start_;
};

}  // namespace engine::test
