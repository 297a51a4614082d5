/*
 * Checks the parser that turns a DDE command string into a list of names with their arguments. One
 * parameterised suite compares accepted texts with the exact commands expected, the other checks
 * that a faulty text yields no list at all, even when a valid command comes first.
 */
#include "platform/dde/progmancommand.h"

#include <gtest/gtest.h>

namespace {

// Expected holds the commands in the order of the text, each a name followed by its arguments with
// the quotes removed.
struct ParseCase {
    const char* Text;
    std::vector<ProgManCommand> Expected;
};

class ParsesCommands : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsesCommands, IntoNamesAndArguments)
{
    const auto parsed = ParseProgManCommands(GetParam().Text);
    ASSERT_TRUE(parsed.has_value()) << GetParam().Text;
    EXPECT_EQ(*parsed, GetParam().Expected);
}

// Empty brackets give no arguments, but a lone comma separates two empty ones: A() has none, C(,)
// has two.
INSTANTIATE_TEST_SUITE_P(
    ProgManCommand, ParsesCommands,
    testing::Values(
        ParseCase{"[CreateGroup(\"Ondulor\")]", {{"CreateGroup", {"Ondulor"}}}},
        ParseCase{"[ShowGroup(\"Ondulor\",1)]", {{"ShowGroup", {"Ondulor", "1"}}}},
        ParseCase{"[AddItem(\"C:\\ONDULOR\\Ondulor\",\"Ondulor\")]",
                  {{"AddItem", {"C:\\ONDULOR\\Ondulor", "Ondulor"}}}},
        // Quotes keep commas, brackets and blanks; bare arguments lose the blanks around them.
        ParseCase{"[AddItem(\"a, (b) [c]\" ,  bare word  )]", {{"AddItem", {"a, (b) [c]", "bare word"}}}},
        ParseCase{"  [A()] [B(x)][C(,)]  ", {{"A", {}}, {"B", {"x"}}, {"C", {"", ""}}}},
        ParseCase{"[ShowGroup ( Ondulor , 1 ) ]", {{"ShowGroup", {"Ondulor", "1"}}}}));

class RefusesCommands : public testing::TestWithParam<std::string> {};

TEST_P(RefusesCommands, Whole)
{
    EXPECT_FALSE(ParseProgManCommands(GetParam()).has_value()) << GetParam();
}

// The zero case passes its length of 11, since a plain literal would end at the embedded zero. The
// last text is MaxCommandText + 5 characters long, so it exceeds the limit although its form is
// valid.
INSTANTIATE_TEST_SUITE_P(ProgManCommand, RefusesCommands,
                         testing::Values("", "   ", "CreateGroup(\"x\")", "[CreateGroup(\"x\")", "[CreateGroup(\"x)]",
                                         "[CreateGroup]", "[(\"x\")]", "[Create Group(x)]", "[Create1(x)]",
                                         "[A(x)] junk", "[A(x)]]", "[A(x\"y\")]", "[A(\"x\"y)]", "[A(x(y))]",
                                         "[A(\"line\nbreak\")]", std::string("[A(\"nul\0\")]", 11),
                                         "[A(" + std::string(MaxCommandText, 'x') + ")]"));

} // namespace
