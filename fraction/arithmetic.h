// Sums, differences, products, quotients, squares and integer powers of
// fractions, each answering true when its result fits and false on overflow.
// The result is always a FractionData other than the operands.
#pragma once

#include "value.h"

namespace fraction {

bool FractionAdd(FractionData& result, const FractionData& x,
                 const FractionData& y);
bool FractionSubtract(FractionData& result, const FractionData& x,
                      const FractionData& y);
bool FractionMultiply(FractionData& result, const FractionData& x,
                      const FractionData& y);
// y.num is not 0.
bool FractionDivide(FractionData& result, const FractionData& x,
                    const FractionData& y);
bool FractionSquare(FractionData& result, const FractionData& x);
// n is not 0; x.num is not 0 when n < 0.
bool FractionPower(FractionData& result, const FractionData& x, int32_t n);
// NaN when den is 0.
double FractionToDouble(const FractionData& x);

// -1, 0 or 1: the sign of x - y, exact for denominators of either sign: the
// sign of x.num * y.den - y.num * x.den, formed exactly in 64 bits, turned
// when exactly one denominator is negative (left as it is when either is 0).
// For denominators of at least 0 that is always the sign of the numerator
// FractionSubtract(x, y) writes (its reductions divide by positive factors
// only), and it needs no guard, so it also answers where the difference
// would overflow.
int32_t FractionCompare(const FractionData& x, const FractionData& y);

}  // namespace fraction
