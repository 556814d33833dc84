/*
 * Checks a queue that hands out values by priority, lowest first or, on request, highest first,
 * with equal priorities in order of arrival. The main test is a table: each case plays a list of
 * steps on a new queue, then compares the next priority, the count, the text form and the full
 * order of removal. The smaller tests cover empty queues, replacing a missing value, clearing, and
 * the comparer that turns the order round.
 */
#include "game/base/PriorityQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex {
namespace {

struct Step {
    enum Kind { Enqueue, Replace, Dequeue } kind;
    std::string value;
    // For Replace this is the priority the value is queued under now, and newPriority the one it
    // moves to. Other steps leave newPriority at 0.
    float priority = 0;
    float newPriority = 0;
};

// Empties the queue on the way: the loop ends at the first Dequeue that returns no value.
std::vector<std::string> Drain(PriorityQueue<float, std::string>& queue) {
    std::vector<std::string> out;
    while (auto v = queue.Dequeue()) out.push_back(*v);
    return out;
}

// Replace takes out one match and enqueues the value anew. With x, y, x all at 1, moving x to 5
// removes the first x, leaves y and the second x at 1, and puts the moved one last: y, x, x. Even
// a move to the same priority costs the value its place, so a, b becomes b, a.
TEST(PriorityQueueTest, OrdersByPriorityThenArrival) {
    struct Case {
        const char* name;
        bool desc;
        std::vector<Step> steps;
        float nextPriority;
        int count;
        std::string text;
        std::vector<std::string> order;
    } cases[] = {
        {"ascending, equal priorities first in first out",
         false,
         {{Step::Enqueue, "a", 2}, {Step::Enqueue, "b", 1}, {Step::Enqueue, "c", 2}},
         1, 3, "b, a, c, ", {"b", "a", "c"}},
        {"descending",
         true,
         {{Step::Enqueue, "a", 2}, {Step::Enqueue, "b", 1}, {Step::Enqueue, "c", 2}},
         2, 3, "a, c, b, ", {"a", "c", "b"}},
        {"replace moves a value to the front",
         false,
         {{Step::Enqueue, "a", 2}, {Step::Enqueue, "b", 1}, {Step::Enqueue, "c", 2}, {Step::Replace, "c", 2, 0.5f}},
         0.5f, 3, "c, b, a, ", {"c", "b", "a"}},
        {"replace of a lone value drops its old priority",
         false,
         {{Step::Enqueue, "a", 2}, {Step::Enqueue, "b", 1}, {Step::Replace, "b", 1, 3}},
         2, 2, "a, b, ", {"a", "b"}},
        {"replace moves only the first of equal values",
         false,
         {{Step::Enqueue, "x", 1}, {Step::Enqueue, "y", 1}, {Step::Enqueue, "x", 1}, {Step::Replace, "x", 1, 5}},
         1, 3, "y, x, x, ", {"y", "x", "x"}},
        {"replace to the same priority goes to the back",
         false,
         {{Step::Enqueue, "a", 1}, {Step::Enqueue, "b", 1}, {Step::Replace, "a", 1, 1}},
         1, 2, "b, a, ", {"b", "a"}},
        {"replace of a value not queued there just enqueues",
         false,
         {{Step::Enqueue, "a", 2}, {Step::Replace, "a", 7, 1}},
         1, 2, "a, a, ", {"a", "a"}},
        {"dequeue between enqueues",
         false,
         {{Step::Enqueue, "a", 2}, {Step::Enqueue, "b", 1}, {Step::Dequeue, ""}, {Step::Enqueue, "c", 3}},
         2, 2, "a, c, ", {"a", "c"}},
        {"empty", false, {}, 0, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PriorityQueue<float, std::string> queue(c.desc);
        for (const Step& s : c.steps) {
            if (s.kind == Step::Enqueue) queue.Enqueue(s.value, s.priority);
            if (s.kind == Step::Replace) queue.Replace(s.value, s.priority, s.newPriority);
            if (s.kind == Step::Dequeue) queue.Dequeue();
        }
        // An empty queue reports 0, which is also a valid priority; callers have to tell the two
        // apart with IsEmpty.
        EXPECT_FLOAT_EQ(queue.NextPriority(), c.nextPriority);
        EXPECT_EQ(queue.Count(), c.count);
        EXPECT_EQ(queue.IsEmpty(), c.count == 0);
        EXPECT_EQ(queue.ToString(), c.text);
        // front() on an empty vector is undefined, so the empty case skips this check.
        if (!c.order.empty()) EXPECT_EQ(queue.First(), c.order.front());
        // Draining has to come after the other checks, because it leaves nothing to look at.
        EXPECT_EQ(Drain(queue), c.order);
        EXPECT_EQ(queue.Count(), 0);
        EXPECT_TRUE(queue.IsEmpty());
    }
}

TEST(PriorityQueueTest, EmptyQueueGivesNothingAndNeverCountsBelowZero) {
    PriorityQueue<int, int> queue;
    EXPECT_FALSE(queue.Dequeue().has_value());
    EXPECT_FALSE(queue.First().has_value());
    EXPECT_EQ(queue.NextPriority(), 0);
    EXPECT_EQ(queue.Count(), 0);
    queue.Enqueue(5, 1);
    // Comparing the optional with 5 also checks that it holds a value, since an empty one equals
    // no number.
    EXPECT_EQ(queue.Dequeue(), 5);
    EXPECT_FALSE(queue.Dequeue().has_value());
    EXPECT_EQ(queue.Count(), 0);
}

TEST(PriorityQueueTest, ReplaceOfMissingValueDoesNotLowerCount) {
    PriorityQueue<int, std::string> queue;
    queue.Enqueue("a", 2);
    queue.Enqueue("b", 2);
    // "zzz" goes in at priority 1, ahead of a and b, which both stay at 2.
    queue.Replace("zzz", 2, 1);  // not queued: added, nothing removed
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.ToString(), "zzz, a, b, ");
}

TEST(PriorityQueueTest, FirstLeavesTheValueAndClearEmpties) {
    PriorityQueue<int, int> queue(true);
    queue.Enqueue(10, 1);
    queue.Enqueue(20, 9);
    EXPECT_EQ(queue.First(), 20);
    EXPECT_EQ(queue.Count(), 2);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.First().has_value());
    queue.Enqueue(30, 4);
    EXPECT_EQ(queue.Dequeue(), 30);
}

TEST(PriorityQueueTest, ReverseComparerOrdersHighFirst) {
    ReverseComparer<int> greater;
    EXPECT_TRUE(greater(3, 1));
    EXPECT_FALSE(greater(1, 3));
    // Equal values must compare false both ways, as ordered containers need a strict order.
    EXPECT_FALSE(greater(2, 2));
}

}  // namespace
}  // namespace morvex
