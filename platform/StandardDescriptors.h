// The three standard descriptors at the start of a run: a launcher may have closed some.
#pragma once

// Which of the three were closed when the program started.
struct TClosedDescriptors {
    bool Input = false;
    bool Output = false;
    bool Error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file or
// connection opened later takes one of them and receives what was meant for standard
// output or standard error. To be called first thing in main. On Windows a no-op.
TClosedDescriptors FillClosedStandardDescriptors();
