// The program's error types. Every failure that reaches the user carries its German
// message; the window shows it in the standard error box, raviz-calc on standard error.
#pragma once

#include <stdexcept>
#include <string>

// Base of all our failures; what() is the message in UTF-8, without a final full stop.
class ERavizError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number ("'%s' ist kein gültiger Gleitkommawert").
class EConvertError : public ERavizError {
public:
    using ERavizError::ERavizError;
};

// A file that cannot be opened or read ("Datei nicht gefunden", ...).
class EInOutError : public ERavizError {
public:
    using ERavizError::ERavizError;
};

// Floating-point faults of the engine, found by explicit tests before the operation.
class EMathError : public ERavizError {
public:
    using ERavizError::ERavizError;
};

// Invalid operation: root of a negative number, 0/0, ...
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Fehler bei Gleitkomma-Operation") {}
};

// Division by zero outside the calculator's own tested "/" (logarithm of 0, cot 0, ...).
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
};
