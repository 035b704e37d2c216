// Puts the process-wide decimal separator back as it was when a test is done with it.
#pragma once

#include "platform/FloatText.h"

class DecimalCharGuard {
public:
    DecimalCharGuard() : saved(DecimalChar) {}
    ~DecimalCharGuard() { DecimalChar = saved; }
    DecimalCharGuard(const DecimalCharGuard&) = delete;
    DecimalCharGuard& operator=(const DecimalCharGuard&) = delete;

private:
    char saved;
};
