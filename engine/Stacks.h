// The engine's operand stack TValStack and operator stack TOpStack: fixed arrays of 101
// slots that never allocate and never fail; an empty stack answers with a neutral entry.
#pragma once

#include <cstdint>

// Slots 0..99 hold entries; slot 100 is never written and reads as zero. A push beyond
// 100 entries is still counted in Top, so pops after long use without clear-all keep their
// pairing with the pushes even though the entries themselves are lost.
template <typename T> class TFixedStack {
public:
    static constexpr int32_t SlotCount = 101;
    static constexpr int32_t StoredCount = 100;

    void Clear() { FTop = -1; }

    void Push(T item)
    {
        ++FTop;
        if (FTop < StoredCount)
            FItems[FTop] = item;
    }

    // Index of the top entry as counted, -1 when empty; may exceed the slots.
    int32_t Top() const { return FTop; }

protected:
    T PopOr(T empty)
    {
        if (FTop < 0)
            return empty;
        const T item = FTop < SlotCount ? FItems[FTop] : empty;
        --FTop;
        return item;
    }

    T PeekOr(T empty) const { return FTop >= 0 && FTop < SlotCount ? FItems[FTop] : empty; }

private:
    T FItems[SlotCount]{};
    int32_t FTop = -1;
};

// Operand values; an empty stack pops 0, which is how a missing left operand reads.
class TValStack : public TFixedStack<long double> {
public:
    long double Pop() { return PopOr(0.0L); }
};

// Pending binary operators and opening parentheses; an empty stack answers a blank, which
// matches no operator.
class TOpStack : public TFixedStack<char> {
public:
    char Pop() { return PopOr(' '); }
    char Peek() const { return PeekOr(' '); }
    bool IsEmpty() const { return Top() == -1; }
};
