// The calculator engine: command routing, the entry, the reduction of the two stacks and
// the display step.
#include "engine/VarnCalc.h"

#include "engine/ExactMath.h"
#include "engine/NumberText.h"
#include "platform/Errors.h"
#include "platform/FloatText.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view ZeroText = "0 ";
constexpr int ExponentLimit = 1000; // shown exponents of this size are an overflow

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBinaryOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// The faults are tested for rather than trapped, so they are reported the same way on
// every platform and leave no sticky hardware flags behind.
long double CheckedDivide(long double dividend, long double divisor)
{
    if (divisor == 0) {
        if (dividend == 0 || std::isnan(dividend))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return dividend / divisor;
}

// From 2^63 on, neighbouring values lie a radian or more apart and the angle means nothing;
// such arguments read as 0, and tan and cot as 0 / 0.
bool Meaningless(long double angle)
{
    return std::fabs(angle) >= 0x1p63L;
}
long double Sine(long double x)
{
    return Meaningless(x) ? 0.0L : ExactSin(x);
}
long double Cosine(long double x)
{
    return Meaningless(x) ? 0.0L : ExactCos(x);
}
long double Tangent(long double x)
{
    if (Meaningless(x))
        throw EInvalidOp();
    return ExactTan(x); // cos x is never 0 at a long double
}
long double Cotangent(long double x)
{
    if (Meaningless(x))
        throw EInvalidOp();
    if (x == 0)
        throw EZeroDivide();
    return ExactCot(x);
}

} // namespace

int Precedence(char c)
{
    switch (c) {
    case '(':
        return 4;
    case '^':
        return 3;
    case '*':
    case '/':
        return 2;
    case '+':
    case '-':
        return 1;
    case '=':
        return 0;
    default:
        return -1;
    }
}

TVarnCalc::TVarnCalc()
{
    ClearEntry();
    FMantissaText = ZeroText;
    FExponentText = ZeroText;
    FExponentEntry = false;
    FValStack.Clear();
    FOpStack.Clear();
    FState = stReady;
    FParenCount = 0;
}

void TVarnCalc::ExecCommand(std::string_view command)
{
    const std::string cmd = LowerCaseCommand(command);
    if (cmd.size() == 1) {
        const char c = cmd[0];
        if (c == '\b' || c == '#' || c == '(' || c == ')' || IsBinaryOperator(c) || IsDigit(c)) {
            HandleCommand(cmd);
            return;
        }
        if (c == '\r' || c == '=') {
            HandleCommand("\r");
            return;
        }
        if (c == ',' || c == '.') {
            HandleCommand(",");
            return;
        }
    }
    const TCommandWord* word = FindCommandWord(cmd);
    if (!word)
        return;
    switch (word->Action) {
    case waClearEntry:
        if (FState != stError)
            ClearEntry();
        break;
    case waClearAll:
        ClearAll();
        break;
    case waChangeSign:
        HandleCommand("#");
        break;
    case waExponent:
        HandleCommand("e");
        break;
    case waFunction:
        HandleCommand(word->Word);
        break;
    }
}

void TVarnCalc::HandleCommand(std::string_view command)
{
    if (FState == stError)
        return;
    if (command.size() != 1) {
        ApplyFunction(command);
        return;
    }
    const char c = command[0];
    if (IsDigit(c) || c == ',' || c == 'e')
        EnterChar(c);
    else if (c == '#')
        ChangeSign();
    else if (c == '\b')
        DeleteChar();
    else if (c == '(')
        OpenParen();
    else if (c == ')')
        CloseParen();
    else if (c == '\r')
        Equals();
    else if (IsBinaryOperator(c))
        BinaryOperator(c);
}

void TVarnCalc::EnterChar(char c)
{
    if (FState != stEntry) {
        if (NumberReplacesTop())
            FValStack.Pop();
        ClearEntry();
        FState = stEntry;
    }
    if (IsDigit(c)) {
        std::string& text = FExponentEntry ? FExponentText : FMantissaText;
        std::string typed = AppendDigit(text, c, FExponentEntry ? epExponent : epMantissa);
        if (typed == text) {
            // A refused digit leaves the texts, and so the value read from them, as they
            // are; not reading them again keeps a long run of digits cheap.
            DecimalChar = ',';
            return;
        }
        text = std::move(typed);
        ReadEntry();
    } else if (c == ',') {
        if (!FExponentEntry)
            FMantissaText = AppendComma(FMantissaText);
    } else {
        FExponentEntry = !FExponentEntry;
    }
}

void TVarnCalc::ChangeSign()
{
    if (FExponentEntry) {
        FExponentText = ToggleSign(FExponentText);
        ReadEntry();
    } else {
        FMantissaText = ToggleSign(FMantissaText);
        FValue = -FValue;
    }
    if (FState != stEntry) { // the operand that stands for the shown value changes with it
        FValStack.Pop();
        FValStack.Push(FValue);
    }
}

void TVarnCalc::DeleteChar()
{
    if (FState == stEntry) {
        if (FExponentEntry)
            FExponentText = DeleteLast(FExponentText);
        else
            FMantissaText = DeleteLast(FMantissaText);
    }
    // Outside an entry this re-reads the rounded display; the stacks keep the exact value.
    ReadEntry();
}

void TVarnCalc::BinaryOperator(char op)
{
    if (FState == stOpenParen)
        return;
    if (FState == stOperator) {
        FOpStack.Pop();
        FOpStack.Push(op);
        return;
    }
    if (FState == stEntry)
        FValStack.Push(FValue);
    FState = stOperator;
    // Equal precedence reduces too, so every operator, "^" included, groups from the left.
    while (!FOpStack.IsEmpty() && FOpStack.Peek() != '(' &&
           Precedence(FOpStack.Peek()) >= Precedence(op))
        EvaluateTop();
    FOpStack.Push(op);
}

void TVarnCalc::OpenParen()
{
    if (FState == stReady) {
        // A parenthesis after a finished result starts a new calculation, as a digit does.
        FValStack.Pop();
    } else if (FState != stOperator && FState != stOpenParen) { // multiplies the current value
        if (FState == stEntry)
            FValStack.Push(FValue);
        FOpStack.Push('*');
    }
    FOpStack.Push('(');
    ++FParenCount;
    FState = stOpenParen;
}

void TVarnCalc::CloseParen()
{
    if (FParenCount <= 0 || FState == stReady || FState == stOperator)
        return;
    --FParenCount;
    if (FState == stEntry)
        FValStack.Push(FValue);
    FState = stCloseParen;
    while (!FOpStack.IsEmpty() && FOpStack.Peek() != '(')
        EvaluateTop();
    FOpStack.Pop();
}

void TVarnCalc::Equals()
{
    if (FState == stEntry) {
        FValStack.Push(FValue);
        FState = stReady;
    } else if (FState == stOperator) {
        FOpStack.Pop(); // a dangling operator is dropped
        FState = stReady;
    }
    // Closes every open parenthesis on the way; ParenCount is left as it is.
    while (!FOpStack.IsEmpty())
        EvaluateTop();
}

void TVarnCalc::ApplyFunction(std::string_view word)
{
    const long double v = FValue;
    long double y = 0;
    if (word == CmdSqrt) {
        if (v < 0)
            throw EInvalidOp();
        y = ExactSqrt(v);
    } else if (word == CmdSqr) {
        y = v * v;
    } else if (word == CmdSin) {
        y = Sine(v);
    } else if (word == CmdCos) {
        y = Cosine(v);
    } else if (word == CmdTan) {
        y = Tangent(v);
    } else if (word == CmdCot) {
        y = Cotangent(v);
    } else {
        return;
    }
    PutValue(y, ShownIsOperand()); // a function's result takes the place of its argument
}

void TVarnCalc::SetValue(long double x)
{
    if (FState == stError)
        return;
    PutValue(x, NumberReplacesTop()); // a pasted number acts as if it had been typed
}

void TVarnCalc::ConvertValue(long double FromFactor, long double ToFactor, long double FromOffset,
                             long double ToOffset)
{
    if (FState == stError)
        return;
    PutValue(CheckedDivide(FValue * FromFactor - FromOffset + ToOffset, ToFactor),
             ShownIsOperand());
}

void TVarnCalc::ClearAll()
{
    FValStack.Clear();
    FOpStack.Clear();
    FState = stReady;
    ClearEntry();
}

void TVarnCalc::EvaluateTop()
{
    const char op = FOpStack.Peek();
    if (!IsBinaryOperator(op)) {
        FOpStack.Pop(); // "(" or nothing
        return;
    }
    const long double right = FValStack.Pop();
    const long double left = FValStack.Pop();
    FOpStack.Pop();
    if (FState == stError) {
        // The first error of a command is the one shown; what is computed after it is
        // never used, since only clear-all leaves the error and it empties the stacks.
        FValStack.Push(0);
        return;
    }
    long double result = 0;
    switch (op) {
    case '+':
        result = left + right;
        break;
    case '-':
        result = left - right;
        break;
    case '*':
        result = left * right;
        break;
    case '/':
        if (right == 0)
            ShowError(ekDivByZero);
        else
            result = left / right;
        break;
    case '^':
        result = Power(left, right);
        break;
    }
    FValStack.Push(result);
    DisplayValue(result);
}

// The real power wherever one exists: 0 to a positive power is 0, anything to the power 0
// is 1, and a negative base takes whole-number exponents with the sign they give.
long double TVarnCalc::Power(long double left, long double right)
{
    if (left == 0) {
        if (right < 0)
            throw EZeroDivide();
        return right == 0 ? 1.0L : 0.0L;
    }
    if (left < 0 && std::trunc(right) != right)
        throw EInvalidOp(); // no real root of a negative number
    if (right * ExactLog10(std::fabs(left)) >= ExponentLimit) {
        ShowError(ekOverflow);
        return 0;
    }
    // A power function rather than exp(right * ln left): the same value, but exact where the
    // power is representable, so 10 ^ 3 - 1000 gives 0 and not -1.7E-16.
    return ExactPow(left, right);
}

void TVarnCalc::DisplayValue(long double x)
{
    if (FState == stError) {
        ShowError(FErrorKind);
        return;
    }
    DecimalChar = ',';
    if (!std::isfinite(x)) { // beyond the extended range: never show "inf" or "nan"
        ShowError(ekOverflow);
        return;
    }
    FValue = x;
    const std::string s = FormatNumber(x);
    const size_t ePos = s.find('E');
    if (ePos == std::string::npos) {
        FMantissaText = s + ' ';
        FExponentText = ZeroText;
        return;
    }
    FMantissaText = s.substr(0, ePos) + ' ';
    FExponentText = s.substr(ePos + 1) + ' ';
    const std::string digits = StripSpaces(FExponentText);
    int n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (n >= ExponentLimit) {
        ShowError(ekOverflow);
    } else if (n <= -ExponentLimit) { // underflow shows zero; Value keeps x
        FMantissaText = ZeroText;
        FExponentText = ZeroText;
    }
}

void TVarnCalc::ShowError(uint8_t kind)
{
    FState = stError;
    FErrorKind = kind;
    FMantissaText = ErrorTexts[kind];
    FExponentText = ErrorExponentText;
}

// An entry and an opening parenthesis have no operand on the stack for the value shown yet.
bool TVarnCalc::ShownIsOperand() const
{
    return FState != stEntry && FState != stOpenParen;
}

// A number typed or pasted takes the place of the value shown, except after an operator:
// there it is the right operand still missing, and the left one shown stays. Left on the
// stack, a replaced value would pile up under the calculation for good.
bool TVarnCalc::NumberReplacesTop() const
{
    return ShownIsOperand() && FState != stOperator;
}

// x, from a function, a conversion or a paste, becomes the current value and the top
// operand, in place of the one that stood for the value shown when replacesTop.
void TVarnCalc::PutValue(long double x, bool replacesTop)
{
    DisplayValue(x);
    if (replacesTop)
        FValStack.Pop();
    FValStack.Push(FValue);
    if (FState != stError)
        FState = stFunction;
}

void TVarnCalc::ClearEntry()
{
    FMantissaText = ZeroText;
    FExponentText = ZeroText;
    FExponentEntry = false;
    FValue = 0;
}

void TVarnCalc::ReadEntry()
{
    FValue = ParseEntry(FMantissaText, FExponentText);
}
