// The operand pairs the fraction benchmarks and timing programs share, one
// list for each distribution of operands and each operation: fixed, seeded,
// the same on every build. A figure is always of one distribution; none
// stands for all.
//
//   small     |num| <= 100, den 1 to 100: the sums' small path
//   medium    |num| <= 40000, den 128 to 40000: a few decimal digits, the
//             general path
//   large     fields of 21 to 31 bits whose results fit, as they do when the
//             operands share large factors (sums: denominators d*a and d*b
//             with d of 20 to 28 bits and a, b below 8; products and
//             quotients: cross factors of 20 to 24 bits)
//   mix       small or large, by a coin for each pair: a path the branch
//             predictor cannot learn
//   running   a running sum and its next term (|num| <= 9, den 1 to 60), the
//             sum's denominator growing until it would overflow, then
//             starting again: harmonic numbers, probabilities (for
//             subtraction a running difference, so that each operation's
//             result is the next one's first operand, as in a program)
//   overflow  every fourth pair's operation overflows (but a comparison's,
//             which cannot); the others fit
//             (operands mostly small, some of them near 46341, near 2^30 or
//             anywhere in 31 bits)
//
// In every list but the overflowing one the operation fits on every pair,
// as boost::rational checks no overflow and would overflow a signed integer
// on any other pair, and boost::rational gives the same value on each pair
// (SameAsBoost). Every operand is in lowest terms with a positive
// denominator, as boost::rational keeps its values, so both sides do the
// same work.
#pragma once

#include <array>
#include <boost/rational.hpp>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "fraction/arithmetic.h"

namespace bench {

struct OperandPair {
  fraction::FractionData x;
  fraction::FractionData y;
};

enum class Operation { kAdd, kSubtract, kMultiply, kDivide, kCompare };
enum class Distribution { kSmall, kMedium, kLarge, kMix, kRunning, kOverflow };

inline constexpr std::array kOperations = {
    Operation::kAdd, Operation::kSubtract, Operation::kMultiply,
    Operation::kDivide, Operation::kCompare};
// Every distribution on which boost::rational can do the same work.
inline constexpr std::array kFittingDistributions = {
    Distribution::kSmall, Distribution::kMedium, Distribution::kLarge,
    Distribution::kMix, Distribution::kRunning};

inline const char* NameOf(Operation op) {
  switch (op) {
    case Operation::kAdd:
      return "add";
    case Operation::kSubtract:
      return "subtract";
    case Operation::kMultiply:
      return "multiply";
    case Operation::kDivide:
      return "divide";
    case Operation::kCompare:
      return "compare";
  }
  return "?";
}

inline const char* NameOf(Distribution d) {
  switch (d) {
    case Distribution::kSmall:
      return "small";
    case Distribution::kMedium:
      return "medium";
    case Distribution::kLarge:
      return "large";
    case Distribution::kMix:
      return "mix";
    case Distribution::kRunning:
      return "running";
    case Distribution::kOverflow:
      return "overflow";
  }
  return "?";
}

// Our operation on the pair; the comparison always answers.
inline bool Apply(Operation op, fraction::FractionData& r,
                  const OperandPair& p) {
  switch (op) {
    case Operation::kAdd:
      return fraction::FractionAdd(r, p.x, p.y);
    case Operation::kSubtract:
      return fraction::FractionSubtract(r, p.x, p.y);
    case Operation::kMultiply:
      return fraction::FractionMultiply(r, p.x, p.y);
    case Operation::kDivide:
      return p.y.num != 0 && fraction::FractionDivide(r, p.x, p.y);
    case Operation::kCompare:
      r = {fraction::FractionCompare(p.x, p.y), 1};
      return true;
  }
  return false;
}

// Whether boost::rational gives our value (and, for the comparison, our
// order): the reference does the same work, not a cheaper one.
inline bool SameAsBoost(Operation op, const OperandPair& p) {
  using Rational = boost::rational<int32_t>;
  fraction::FractionData r{};
  if (!Apply(op, r, p)) {
    return false;
  }
  const Rational a(p.x.num, p.x.den);
  const Rational b(p.y.num, p.y.den);
  Rational q;
  switch (op) {
    case Operation::kAdd:
      q = a + b;
      break;
    case Operation::kSubtract:
      q = a - b;
      break;
    case Operation::kMultiply:
      q = a * b;
      break;
    case Operation::kDivide:
      q = a / b;
      break;
    case Operation::kCompare:
      return r.num == (a == b ? 0 : (a < b ? -1 : 1));
  }
  // Equal values (ours keeps 0 over a denominator other than 1).
  return int64_t{r.num} * q.denominator() == int64_t{q.numerator()} * r.den;
}

namespace detail {

class Draw {
 public:
  explicit Draw(uint32_t seed) : rng_(seed) {}
  int32_t In(int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng_);
  }
  // Of lo to hi bits, each bit length as likely as another.
  int32_t Bits(int lo, int hi) {
    const int bits = In(lo, hi);
    return In(int32_t{1} << (bits - 1),
              static_cast<int32_t>((uint32_t{1} << bits) - 1));
  }
  int32_t Signed(int32_t v) { return In(0, 1) == 0 ? v : -v; }

 private:
  std::mt19937 rng_;
};

inline fraction::FractionData Lowest(int64_t num, int64_t den) {
  const int64_t g = std::gcd(num, den);
  return {static_cast<int32_t>(num / g), static_cast<int32_t>(den / g)};
}

inline OperandPair Small(Draw& in) {
  return {Lowest(in.In(-100, 100), in.In(1, 100)),
          Lowest(in.In(-100, 100), in.In(1, 100))};
}

inline OperandPair Medium(Draw& in) {
  return {Lowest(in.In(-40000, 40000), in.In(128, 40000)),
          Lowest(in.In(-40000, 40000), in.In(128, 40000))};
}

inline OperandPair Large(Draw& in, Operation op) {
  if (op == Operation::kMultiply || op == Operation::kDivide) {
    // x = us/vt and y = wt/zs for a product (ws/zt for a quotient): the
    // cross reductions take out s and t.
    const int64_t s = in.Bits(20, 24);
    const int64_t t = in.Bits(20, 24);
    const int64_t u = in.In(1, 127);
    const int64_t v = in.In(1, 127);
    const int64_t w = in.In(1, 127);
    const int64_t z = in.In(1, 127);
    const fraction::FractionData x = Lowest(in.Signed(1) * u * s, v * t);
    const fraction::FractionData y = op == Operation::kMultiply
                                         ? Lowest(in.Signed(1) * w * t, z * s)
                                         : Lowest(in.Signed(1) * w * s, z * t);
    return {x, y};
  }
  const int64_t d = in.Bits(20, 28);
  const int64_t a = in.In(1, 7);
  const int64_t b = in.In(1, 7);
  return {Lowest(in.Signed(in.Bits(16, 27)), d * a),
          Lowest(in.Signed(in.Bits(16, 27)), d * b)};
}

// Operands of the stream the earlier benchmarks timed: nine in ten small,
// the rest near 46341, near 2^30 or anywhere in 31 bits.
inline fraction::FractionData StreamOperand(Draw& in) {
  int32_t num = 0;
  int32_t den = 1;
  if (in.In(0, 9) != 0) {
    num = in.In(-100, 100);
    den = in.In(1, 100);
  } else {
    switch (in.In(0, 3)) {
      case 0:
        num = in.In(46330, 46350);
        den = in.In(1, 100);
        break;
      case 1:
        num = in.In(1, 100);
        den = in.In(46330, 46350);
        break;
      case 2:
        num = (1 << 30) + in.In(-1000, 1000);
        den = in.In(1, 3);
        break;
      default:
        num = in.In(1, INT32_MAX);
        den = in.In(1, INT32_MAX);
        break;
    }
    num = in.Signed(num);
  }
  return Lowest(num, den);
}

}  // namespace detail

// pairs pairs of the distribution for the operation.
inline std::vector<OperandPair> Pairs(Distribution dist, Operation op,
                                      size_t pairs) {
  std::vector<OperandPair> s;
  detail::Draw in(20270104 + 16 * static_cast<uint32_t>(dist) +
                  static_cast<uint32_t>(op));
  fraction::FractionData sum{0, 1};  // the running sum
  while (s.size() < pairs) {
    OperandPair p{};
    bool overflowing = false;
    switch (dist) {
      case Distribution::kSmall:
        p = detail::Small(in);
        break;
      case Distribution::kMedium:
        p = detail::Medium(in);
        break;
      case Distribution::kLarge:
        p = detail::Large(in, op);
        break;
      case Distribution::kMix:
        p = in.In(0, 1) == 0 ? detail::Small(in) : detail::Large(in, op);
        break;
      case Distribution::kRunning: {
        const fraction::FractionData term =
            detail::Lowest(in.In(-9, 9), in.In(1, 60));
        fraction::FractionData next{};
        const bool fits = op == Operation::kSubtract
                              ? fraction::FractionSubtract(next, sum, term)
                              : fraction::FractionAdd(next, sum, term);
        if (!fits) {
          sum = {0, 1};
          continue;
        }
        p = {sum, term};
        sum = next.num == 0 ? fraction::FractionData{0, 1} : next;
        break;
      }
      case Distribution::kOverflow:
        p = {detail::StreamOperand(in), detail::StreamOperand(in)};
        overflowing = op != Operation::kCompare && s.size() % 4 == 3;
        break;
    }
    if (overflowing) {
      fraction::FractionData r{};
      if (p.y.num != 0 && !Apply(op, r, p)) {
        s.push_back(p);
      }
    } else if (p.y.num != 0 && SameAsBoost(op, p)) {
      s.push_back(p);
    }
  }
  return s;
}

}  // namespace bench
