// What a fuzz target does when one of its invariants breaks: name it and abort, which
// libFuzzer reports as a crash and keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFailure(const char* What, const char* File, int Line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", File, Line, What);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFailure(#condition, __FILE__, __LINE__);                                           \
    } while (false)
