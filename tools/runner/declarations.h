// Reads the declaration text of a registered row, such as
// "Operator_Add(y As Integer) As Fraction" or "Str() as String", into its
// name, parameter types and result type. Type names are kept as written;
// what they mean is settled by the catalog.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct Parameter {
  std::string name;
  std::string type;
};

struct Declaration {
  std::string name;
  std::vector<Parameter> parameters;
  std::string result;  // empty when the row returns nothing
};

// Nothing when the text is not a declaration of that form. "ByVal" before a
// parameter is accepted; "As" in any letter case; the parentheses may be
// left out when there are no parameters.
std::optional<Declaration> ParseDeclaration(std::string_view text);

}  // namespace runner
