// The operand and operator stacks: order, neutral answers, capacity and counting beyond it.
#include "engine/Stacks.h"

#include <gtest/gtest.h>

namespace {

TEST(Stacks, EmptyStacksAnswerNeutrally)
{
    TValStack vals;
    TOpStack ops;
    vals.Clear();
    ops.Clear();
    EXPECT_EQ(vals.Pop(), 0.0L);
    EXPECT_EQ(ops.Pop(), ' ');
    EXPECT_EQ(ops.Peek(), ' ');
    EXPECT_TRUE(ops.IsEmpty());
    EXPECT_EQ(vals.Top(), -1); // popping an empty stack never goes below -1
    EXPECT_EQ(ops.Top(), -1);
}

TEST(Stacks, LastInFirstOut)
{
    TValStack vals;
    vals.Push(1);
    vals.Push(2);
    vals.Push(3);
    EXPECT_EQ(vals.Pop(), 3.0L);
    EXPECT_EQ(vals.Pop(), 2.0L);
    EXPECT_EQ(vals.Pop(), 1.0L);
    EXPECT_EQ(vals.Pop(), 0.0L);

    TOpStack ops;
    ops.Push('+');
    ops.Push('(');
    EXPECT_EQ(ops.Peek(), '(');
    EXPECT_EQ(ops.Peek(), '(');
    EXPECT_FALSE(ops.IsEmpty());
    EXPECT_EQ(ops.Pop(), '(');
    EXPECT_EQ(ops.Pop(), '+');
    EXPECT_TRUE(ops.IsEmpty());
}

TEST(Stacks, HundredEntriesAreStoredAndClearEmpties)
{
    TValStack vals;
    for (int i = 1; i <= 100; ++i)
        vals.Push(i);
    for (int i = 100; i >= 1; --i)
        ASSERT_EQ(vals.Pop(), static_cast<long double>(i));
    for (int i = 0; i < 50; ++i)
        vals.Push(7);
    vals.Clear();
    EXPECT_EQ(vals.Top(), -1);
    EXPECT_EQ(vals.Pop(), 0.0L);
}

// Pushes beyond the hundredth are counted but lost; slot 100 is never written (so it reads
// zero), and above it the stacks answer as empty ones do while still counting down.
TEST(Stacks, BeyondCapacity)
{
    TValStack vals;
    TOpStack ops;
    for (int i = 1; i <= 103; ++i) {
        vals.Push(i);
        ops.Push('+');
    }
    EXPECT_EQ(vals.Top(), 102);
    EXPECT_EQ(ops.Peek(), ' ');
    EXPECT_EQ(vals.Pop(), 0.0L);
    EXPECT_EQ(ops.Pop(), ' ');
    EXPECT_EQ(vals.Pop(), 0.0L);
    EXPECT_EQ(ops.Pop(), ' ');
    EXPECT_EQ(vals.Top(), 100);
    EXPECT_EQ(ops.Peek(), '\0');
    EXPECT_EQ(vals.Pop(), 0.0L);
    EXPECT_EQ(ops.Pop(), '\0');
    EXPECT_EQ(vals.Top(), 99);
    EXPECT_EQ(vals.Pop(), 100.0L);
    EXPECT_EQ(ops.Pop(), '+');
}

TEST(Stacks, FarBeyondCapacityCountsBackToEmpty)
{
    TOpStack ops;
    for (int i = 0; i < 5000; ++i)
        ops.Push('(');
    int pops = 0;
    while (!ops.IsEmpty()) {
        ops.Pop();
        ++pops;
    }
    EXPECT_EQ(pops, 5000);
}

} // namespace
