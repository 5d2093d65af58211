// The built-in table is checked as the catalog is built: a row the runner
// cannot take stops every run at once, naming the row and what is wrong,
// rather than binding to a type of nothing.
#include "catalog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using runner::BuildCatalog;
using runner::BuiltinRow;
using runner::Value;

Value Nothing(std::span<Value> /*args*/) { return runner::ObjectRef{}; }

TEST(Catalog, RefusesABuiltinRowItCannotTake) {
  struct Case {
    BuiltinRow row;
    const char* why;
  };
  const Case cases[] = {
      {{"Twice(s As String", &Nothing}, "is no declaration"},
      {{"Twice(s As String) As String", nullptr}, "has no function"},
      {{"Five(a As Integer, b As Integer, c As Integer, d As Integer, "
        "e As Integer)",
        &Nothing},
       "takes more arguments than a built-in can"},
      {{"Twice(s As Strng) As String", &Nothing},
       "names the unknown type 'Strng'"},
      {{"Twice(s As String) As Strng", &Nothing},
       "gives the unknown type 'Strng'"},
      {{"Fill(x As Element)", &Nothing},
       "takes an Element but no array before it"},
      {{"Fill(n As Integer, x As Element)", &Nothing},
       "takes an Element but no array before it"},
      {{"Join(a As Array, b As Array1)", &Nothing},
       "takes an array after its first parameter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.declaration);
    try {
      BuildCatalog({}, {}, std::span(&c.row, 1));
      ADD_FAILURE() << "taken";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("the built-in row '") +
                                           c.row.declaration + "' " + c.why);
    }
  }
  // The rows as they stand are all taken.
  EXPECT_NO_THROW(BuildCatalog({}, {}));
}

}  // namespace
