#include "operators.h"

#include <algorithm>
#include <array>

namespace runner {

namespace {

// From loosest to tightest: Or Xor, And, Not, comparisons, &, + -, Mod, \,
// * /, prefix - and +, ^. A prefix operator's operand binds at least as tightly
// as the operator itself.
constexpr std::array kOperators = {
    OperatorInfo{Op::Or, Tok::Or, "Or", 1, 0, "Or", OpKind::Logical},
    OperatorInfo{Op::Xor, Tok::Xor, "Xor", 1, 0, "Xor", OpKind::Logical},
    OperatorInfo{Op::And, Tok::And, "And", 2, 0, "And", OpKind::Logical},
    OperatorInfo{Op::Not, Tok::Not, "Not", 0, 3, "Not", OpKind::LogicalNot},
    OperatorInfo{Op::Equal, Tok::Equal, "=", 4, 0, "Compare",
                 OpKind::Comparison},
    OperatorInfo{Op::NotEqual, Tok::NotEqual, "<>", 4, 0, "Compare",
                 OpKind::Comparison},
    OperatorInfo{Op::Less, Tok::Less, "<", 4, 0, "Compare", OpKind::Comparison},
    OperatorInfo{Op::Greater, Tok::Greater, ">", 4, 0, "Compare",
                 OpKind::Comparison},
    OperatorInfo{Op::LessEqual, Tok::LessEqual, "<=", 4, 0, "Compare",
                 OpKind::Comparison},
    OperatorInfo{Op::GreaterEqual, Tok::GreaterEqual, ">=", 4, 0, "Compare",
                 OpKind::Comparison},
    OperatorInfo{Op::Is, Tok::Is, "Is", 4, 0, "", OpKind::Identity},
    OperatorInfo{Op::IsA, Tok::IsA, "IsA", 4, 0, "", OpKind::ClassTest},
    OperatorInfo{Op::Join, Tok::Ampersand, "&", 5, 0, "", OpKind::Join, "&="},
    OperatorInfo{Op::Add, Tok::Plus, "+", 6, 0, "Add", OpKind::Arithmetic,
                 "+="},
    OperatorInfo{Op::Subtract, Tok::Minus, "-", 6, 0, "Subtract",
                 OpKind::Arithmetic, "-="},
    OperatorInfo{Op::Modulo, Tok::Mod, "Mod", 7, 0, "Modulo",
                 OpKind::IntegerOnly},
    OperatorInfo{Op::IntegerDivide, Tok::Backslash, "\\", 8, 0, "IntegerDivide",
                 OpKind::IntegerOnly, "\\="},
    OperatorInfo{Op::Multiply, Tok::Star, "*", 9, 0, "Multiply",
                 OpKind::Arithmetic, "*="},
    OperatorInfo{Op::Divide, Tok::Slash, "/", 9, 0, "Divide",
                 OpKind::Arithmetic, "/="},
    OperatorInfo{Op::Negate, Tok::Minus, "-", 0, 10, "Negate",
                 OpKind::Negation},
    OperatorInfo{Op::Positive, Tok::Plus, "+", 0, 10, "", OpKind::Positive},
    OperatorInfo{Op::Power, Tok::Caret, "^", 11, 0, "Power", OpKind::Arithmetic,
                 "^="},
};

// Each row's built-in kind and the family its operator is sorted in agree.
constexpr bool InFamily(const OperatorInfo& o) {
  const OpFamilies f = FamiliesOf(o.op);
  const bool arithmetic = f.arithmetic != kNoMember<ArithmeticOp>;
  const bool comparison = f.comparison != kNoMember<ComparisonOp>;
  const bool logical = f.logical != kNoMember<LogicalOp>;
  switch (o.kind) {
    case OpKind::Arithmetic:
    case OpKind::IntegerOnly:
      return arithmetic && !comparison && !logical;
    case OpKind::Comparison:
    case OpKind::Identity:
      return comparison && !arithmetic && !logical;
    case OpKind::Logical:
      return logical && !arithmetic && !comparison;
    case OpKind::Join:
    case OpKind::ClassTest:
    case OpKind::Negation:
    case OpKind::Positive:
    case OpKind::LogicalNot:
      return !arithmetic && !comparison && !logical;
  }
  return false;
}
static_assert(std::ranges::all_of(kOperators, InFamily));

}  // namespace

std::span<const OperatorInfo> Operators() { return kOperators; }

const OperatorInfo& InfoOf(Op op) {
  for (const OperatorInfo& o : kOperators) {
    if (o.op == op) {
      return o;
    }
  }
  // Every Op has a row, so no named enumerator gets here; an Op added without one would be taken
  // for Or.
  return kOperators[0];
}

const OperatorInfo* InfixOf(Tok token) {
  for (const OperatorInfo& o : kOperators) {
    // The power test keeps prefix rows out: Tok::Not matches its row but has infix 0, so the
    // answer is null.
    if (o.token == token && o.infix > 0) {
      return &o;
    }
  }
  return nullptr;
}

const OperatorInfo* PrefixOf(Tok token) {
  for (const OperatorInfo& o : kOperators) {
    // For Tok::Minus the Subtract row comes first with prefix 0 and is passed over; Negate, with
    // prefix 10, is found.
    if (o.token == token && o.prefix > 0) {
      return &o;
    }
  }
  return nullptr;
}

const OperatorInfo* CompoundOf(std::string_view text) {
  for (const OperatorInfo& o : kOperators) {
    if (!o.compound.empty() && o.compound == text) {
      return &o;
    }
  }
  return nullptr;
}

}  // namespace runner
