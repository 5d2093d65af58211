// Exp, Log, Sin, Cos, Tan and Atan against the values worked out in
// Python's decimal module at 90 digits or more (exp and ln as it gives
// them; sin and cos by their series after reducing by 2 pi, with pi to 800
// digits for the large arguments; atan by halving the angle three times
// and its series), each rounded to the nearest double.
#include "elementary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// How many doubles lie between a and b.
int64_t UlpsApart(double a, double b) {
  auto ordered = [](double x) {
    const auto bits = std::bit_cast<int64_t>(x);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

struct Known {
  double (*function)(double);
  const char* name;
  double x;
  double nearest;
};

// The most units in the last place each may be off: Tan divides two
// results, and Atan adds an angle to one.
int64_t Allowed(const char* name) {
  const std::string n = name;
  return n == "Tan" ? 3 : n == "Atan" ? 2 : 1;
}

TEST(Elementary, WithinAnUlpOrSoOfTheExactValue) {
  const Known known[] = {
      {&runner::ExpOf, "Exp", -745.0, 5e-324},
      {&runner::ExpOf, "Exp", -700.5, 5.980196118639791e-305},
      {&runner::ExpOf, "Exp", -20.0, 2.061153622438558e-09},
      {&runner::ExpOf, "Exp", -1.0, 0.36787944117144233},
      {&runner::ExpOf, "Exp", -1e-10, 0.9999999999},
      {&runner::ExpOf, "Exp", 1e-300, 1.0},
      {&runner::ExpOf, "Exp", 0.5, 1.6487212707001282},
      {&runner::ExpOf, "Exp", 1.0, 2.718281828459045},
      {&runner::ExpOf, "Exp", 2.302585092994046, 10.000000000000002},
      {&runner::ExpOf, "Exp", 88.7, 3.325986980250579e+38},
      {&runner::ExpOf, "Exp", 709.7, 1.6549840276802644e+308},
      {&runner::LogOf, "Log", 5e-324, -744.4400719213812},
      {&runner::LogOf, "Log", 1e-300, -690.7755278982137},
      {&runner::LogOf, "Log", 0.1, -2.3025850929940455},
      {&runner::LogOf, "Log", 0.5, -0.6931471805599453},
      {&runner::LogOf, "Log", 0.9999999, -1.0000000494736474e-07},
      {&runner::LogOf, "Log", 1.0000001, 9.999999505838704e-08},
      {&runner::LogOf, "Log", 2.0, 0.6931471805599453},
      {&runner::LogOf, "Log", 10.0, 2.302585092994046},
      {&runner::LogOf, "Log", 10000000000.0, 23.025850929940457},
      {&runner::LogOf, "Log", 1.7976931348623157e+308, 709.782712893384},
      {&runner::SinOf, "Sin", 1e-08, 1e-08},
      {&runner::SinOf, "Sin", 0.5, 0.479425538604203},
      {&runner::SinOf, "Sin", 1.0, 0.8414709848078965},
      {&runner::SinOf, "Sin", 1.5707963267948966, 1.0},
      {&runner::SinOf, "Sin", 3.141592653589793, 1.2246467991473532e-16},
      {&runner::SinOf, "Sin", 10.0, -0.5440211108893698},
      {&runner::CosOf, "Cos", 1e-08, 1.0},
      {&runner::CosOf, "Cos", 0.5, 0.8775825618903728},
      {&runner::CosOf, "Cos", 1.0, 0.5403023058681398},
      {&runner::CosOf, "Cos", 1.5707963267948966, 6.123233995736766e-17},
      {&runner::CosOf, "Cos", 3.141592653589793, -1.0},
      {&runner::CosOf, "Cos", 10.0, -0.8390715290764524},
      {&runner::TanOf, "Tan", 1e-08, 1e-08},
      {&runner::TanOf, "Tan", 0.5, 0.5463024898437905},
      {&runner::TanOf, "Tan", 1.0, 1.5574077246549023},
      {&runner::TanOf, "Tan", 1.5, 14.101419947171719},
      {&runner::TanOf, "Tan", -3.0, 0.1425465430742778},
      {&runner::AtanOf, "Atan", 1e-08, 1e-08},
      {&runner::AtanOf, "Atan", 0.25, 0.24497866312686414},
      {&runner::AtanOf, "Atan", 0.2679491924311227, 0.2617993877991494},
      {&runner::AtanOf, "Atan", 0.5, 0.4636476090008061},
      {&runner::AtanOf, "Atan", 1.0, 0.7853981633974483},
      {&runner::AtanOf, "Atan", 2.0, 1.1071487177940904},
      {&runner::AtanOf, "Atan", -10.0, -1.4711276743037347},
      {&runner::AtanOf, "Atan", 10000000000.0, 1.5707963266948965},
      {&runner::AtanOf, "Atan", 1e+300, 1.5707963267948966},
      {&runner::SinOf, "Sin", 12345.678, -0.7040813137533816},
      {&runner::SinOf, "Sin", -800000.25, 0.03604352486438752},
      {&runner::SinOf, "Sin", -100.0, 0.5063656411097588},
      {&runner::CosOf, "Cos", 12345.678, 0.7101193587160628},
      {&runner::CosOf, "Cos", -800000.25, 0.9993502210513341},
      {&runner::CosOf, "Cos", -100.0, 0.8623188722876839},
      {&runner::TanOf, "Tan", 100.0, -0.5872139151569291},
      {&runner::SinOf, "Sin", 823549.0, -0.6167306535771907},
      {&runner::CosOf, "Cos", 823549.0, 0.787174250682942},
      {&runner::TanOf, "Tan", 823549.0, -0.7834741203007127},
      {&runner::SinOf, "Sin", 1e22, -0.8522008497671888},
      {&runner::CosOf, "Cos", 1e22, 0.523214785395139},
      {&runner::TanOf, "Tan", 1e22, -1.6287782256068988},
      {&runner::SinOf, "Sin", -1e300, 0.8178819121159085},
      {&runner::CosOf, "Cos", -1e300, -0.5753861119575491},
      {&runner::TanOf, "Tan", -1e300, -1.4214488238747245},
      {&runner::SinOf, "Sin", 1.7976931348623157e308, 0.004961954789184062},
      {&runner::CosOf, "Cos", 1.7976931348623157e308, -0.9999876894265599},
      {&runner::TanOf, "Tan", 1.7976931348623157e308, -0.004962015874444895},
      // The double nearest a multiple of pi / 2 among large ones.
      {&runner::SinOf, "Sin", 0x1.6ac5b262ca1ffp+849, 1.0},
      {&runner::CosOf, "Cos", 0x1.6ac5b262ca1ffp+849, -4.687165924254628e-19},
      {&runner::TanOf, "Tan", 0x1.6ac5b262ca1ffp+849, -2.133485385753704e+18},
      {&runner::TanOf, "Tan", 12345.678, -0.9914971407432149},
      {&runner::TanOf, "Tan", -800000.25, 0.03606696041600821},
  };
  for (const Known& k : known) {
    EXPECT_LE(UlpsApart(k.function(k.x), k.nearest), Allowed(k.name))
        << k.name << "(" << k.x << ") = " << k.function(k.x) << ", not "
        << k.nearest;
  }
}

TEST(Elementary, EdgesGiveWhatIeeeArithmeticGives) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(runner::ExpOf(710), inf);
  EXPECT_EQ(runner::ExpOf(-746), 0);
  EXPECT_EQ(runner::ExpOf(0), 1);
  EXPECT_EQ(runner::ExpOf(-inf), 0);
  EXPECT_EQ(runner::LogOf(1), 0);
  EXPECT_EQ(runner::LogOf(0), -inf);
  EXPECT_EQ(runner::LogOf(inf), inf);
  EXPECT_EQ(runner::AtanOf(inf), runner::AtanOf(1e300));
  EXPECT_EQ(runner::SinOf(0), 0);
  EXPECT_EQ(runner::CosOf(0), 1);
  for (double (*f)(double) :
       {&runner::ExpOf, &runner::LogOf, &runner::SinOf, &runner::CosOf,
        &runner::TanOf, &runner::AtanOf}) {
    EXPECT_TRUE(std::isnan(f(nan)));
  }
  EXPECT_TRUE(std::isnan(runner::LogOf(-1)));
  EXPECT_TRUE(std::isnan(runner::SinOf(inf)));
  EXPECT_TRUE(std::isnan(runner::CosOf(-inf)));
}

// Atan2 in each quadrant and on the axes: the angle of (x, y) from
// Atan of y / x, by hand (pi minus it to the left, its sign from y).
TEST(Elementary, Atan2FindsTheQuadrant) {
  const double pi = 3.141592653589793;
  struct Row {
    double y, x, angle;
  };
  const double a = runner::AtanOf(0.75);
  const Row rows[] = {
      {3, 4, a},       {3, -4, pi - a}, {-3, -4, -(pi - a)},
      {-3, 4, -a},     {0, 1, 0},       {0, -1, pi},
      {-0.0, -1, -pi}, {1, 0, pi / 2},  {-1, 0, -pi / 2},
  };
  for (const Row& r : rows) {
    EXPECT_LE(UlpsApart(runner::Atan2Of(r.y, r.x), r.angle), 1)
        << r.y << ", " << r.x;
  }
}

}  // namespace
