// The integer expression and the single comparison of command lines.
// Variables are looked up in `vars` (the main variable list); a variable
// that does not exist reads as 0 (or as the empty string).
#pragma once
#include <cstdint>

class NamedList;

// term { (+ - & | ^) term }, term := factor { (* / % `) factor }; both
// levels left-associative. Stops before the first character that continues
// neither. Division by zero shows "ゼロ除算エラー" and yields 1 (remainder
// 0); a missing ')' shows "文法エラー" and one character is skipped.
int32_t EvalExpression(const char*& p, const NamedList& vars);

// a raised to the integer power b by repeated squaring in extended
// precision, truncated toward zero; a negative b gives the reciprocal (so
// 2 to the power -1 is 0).
int32_t IntegerPower(int32_t a, int32_t b);

// left operator right: strings ($var or "text") compare with == != < >,
// numbers (%var, !var or a number) with == != <= >= < >. 1 or 0; any
// other operator shows its message and gives 0.
int EvalCondition(const char*& p, const NamedList& vars);
