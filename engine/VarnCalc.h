// The calculator engine TVarnCalc: takes one command at a time, keeps the number being
// typed as two display texts and evaluates infix input with precedence as the keys arrive.
#pragma once

#include "engine/Commands.h"
#include "engine/Stacks.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator promises 80-bit extended precision");

enum TCalcState : uint8_t {
    stReady,      // nothing typed; the last result, if any, is the top operand
    stEntry,      // a number is being typed; it is not on the operand stack yet
    stOperator,   // a binary operator was last; it can still be replaced
    stOpenParen,  // "(" was last
    stCloseParen, // ")" was last; the parenthesis' value is the top operand
    stFunction,   // a function, a conversion or a pasted value is the top operand
    stError,      // an error text is shown; only clear-all leaves this state
};

// The error texts shown in the number panel, indexed by ErrorKind.
inline constexpr std::string_view ErrorTexts[2] = {"overflow ERROR! ", "div. by 0 ERROR! "};
inline constexpr uint8_t ekOverflow = 0;
inline constexpr uint8_t ekDivByZero = 1;
// The exponent panel while an error text is shown.
inline constexpr std::string_view ErrorExponentText = "(CA) ";

// Binding strength of an operator character, higher binds tighter; -1 for anything that is
// not one (the blank of an empty operator stack included).
int Precedence(char c);

// Floating-point faults the engine does not turn into an error text (root of a negative
// number, logarithm of 0 in "^", cot 0, conversion by a factor 0, ...) leave the call as
// EMathError (EInvalidOp, EZeroDivide); what the call changed before stays changed and the
// engine goes on accepting commands.
class TVarnCalc {
public:
    TVarnCalc();

    // One key or command word, case-insensitive: a digit, "," or ".", "#", one of
    // + - * / ^ ( ), "=" or carriage return, backspace (8), or one of CommandWords.
    // Anything else is ignored.
    void ExecCommand(std::string_view command);
    // Makes x the current value as if a function had produced it (used by paste); after an
    // operator, x is its right operand and the left one stays.
    void SetValue(long double x);
    // Value := (Value * FromFactor - FromOffset + ToOffset) / ToFactor, which then takes
    // the place of the value shown, as a function's result does.
    void ConvertValue(long double FromFactor, long double ToFactor, long double FromOffset,
                      long double ToOffset);

    long double Value() const { return FValue; }
    const std::string& MantissaText() const { return FMantissaText; }
    const std::string& ExponentText() const { return FExponentText; }
    bool ExponentEntry() const { return FExponentEntry; }
    TCalcState State() const { return FState; }
    int32_t ParenCount() const { return FParenCount; }
    uint8_t ErrorKind() const { return FErrorKind; }
    const TValStack& ValStack() const { return FValStack; }
    const TOpStack& OpStack() const { return FOpStack; }

private:
    void HandleCommand(std::string_view command);
    void EnterChar(char c);
    void ChangeSign();
    void DeleteChar();
    void BinaryOperator(char op);
    void OpenParen();
    void CloseParen();
    void Equals();
    void ApplyFunction(std::string_view word);
    void ClearAll();

    void EvaluateTop();
    long double Power(long double left, long double right);
    void DisplayValue(long double x);
    void ShowError(uint8_t kind);
    bool ShownIsOperand() const;
    bool NumberReplacesTop() const;
    void PutValue(long double x, bool replacesTop);
    void ClearEntry();
    void ReadEntry();

    long double FValue = 0;
    bool FExponentEntry = false;
    TCalcState FState = stReady;
    int32_t FParenCount = 0;
    TValStack FValStack;
    TOpStack FOpStack;
    std::string FExponentText;
    std::string FMantissaText;
    uint8_t FErrorKind = ekOverflow;
};
