// The shared argument parser of transtempax: every form an option can take,
// and every mistake with the message the user reads.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/testing.h"

namespace tts::cli {
namespace {

// A command with two options that take a value and one flag, as exportar has
// with --json.
const CommandSyntax kSyntax{{{"--hora-inicio"}, {"--qtemp"}, {"--json", false}},
                            "el documento de Scolvia"};

// One accepted command line: the arguments as given, the document that must come out as the
// positional argument, the value each valued option must read (an option missing from the map must
// come out unset), and whether the --json flag is set; title becomes the test's name through the
// name generator below.
struct ParseCase {
  const char* title;
  Args args;
  std::string positional;
  std::map<std::string, std::string> values;
  bool json;
};

class Parses : public ::testing::TestWithParam<ParseCase> {};

// Each valued option of kSyntax is checked both ways: a listed one must read its exact value, and
// an unlisted one must have neither a value nor presence.
TEST_P(Parses, TheArgumentsAsWritten) {
  const ParseCase& c = GetParam();
  const ParsedArguments parsed = parseArguments(c.args, kSyntax);
  EXPECT_EQ(parsed.positional(), c.positional);
  for (const char* name : {"--hora-inicio", "--qtemp"}) {
    auto expected = c.values.find(name);
    if (expected == c.values.end()) {
      EXPECT_FALSE(parsed.value(name)) << name;
      EXPECT_FALSE(parsed.has(name)) << name;
    } else {
      // value_or("(ninguno)") turns a missing value into a readable mismatch in the failure
      // message.
      EXPECT_EQ(parsed.value(name).value_or("(ninguno)"), expected->second) << name;
    }
  }
  // A flag is only present or absent: even when set, value() must stay empty, which is what
  // separates it from a valued option.
  EXPECT_EQ(parsed.has("--json"), c.json);
  EXPECT_FALSE(parsed.value("--json"));
}

// Worked cases: "--qtemp=C:\\a=b" splits at the first '=' only, so the value is "C:\a=b"; "-Q" and
// " 8:00" after --qtemp are taken whole as values; "--json" between the document and --qtemp is a
// flag and does not disturb its neighbour; after "--", "--raro.xml" is the document; a lone "-" is
// a document too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parses,
    ::testing::Values(
        ParseCase{"DocumentAlone", {"a.xml"}, "a.xml", {}, false},
        ParseCase{
            "ValueAfterABlank", {"a.xml", "--qtemp", "Q"}, "a.xml", {{"--qtemp", "Q"}}, false},
        ParseCase{"ValueAfterEquals", {"--qtemp=Q", "a.xml"}, "a.xml", {{"--qtemp", "Q"}}, false},
        ParseCase{"EqualsInsideTheValue",
                  {"a.xml", "--qtemp=C:\\a=b"},
                  "a.xml",
                  {{"--qtemp", "C:\\a=b"}},
                  false},
        ParseCase{"BothFormsTogether",
                  {"--hora-inicio=09:30", "a.xml", "--qtemp", "Q"},
                  "a.xml",
                  {{"--hora-inicio", "09:30"}, {"--qtemp", "Q"}},
                  false},
        ParseCase{"ValueWithALeadingBlank",
                  {"a.xml", "--hora-inicio", " 8:00"},
                  "a.xml",
                  {{"--hora-inicio", " 8:00"}},
                  false},
        ParseCase{"ValueThatLooksLikeAShortOption",
                  {"a.xml", "--qtemp", "-Q"},
                  "a.xml",
                  {{"--qtemp", "-Q"}},
                  false},
        ParseCase{"FlagBeforeTheDocument", {"--json", "a.xml"}, "a.xml", {}, true},
        ParseCase{"FlagBetweenAnOptionAndItsNeighbour",
                  {"a.xml", "--json", "--qtemp", "Q"},
                  "a.xml",
                  {{"--qtemp", "Q"}},
                  true},
        ParseCase{"DocumentAfterDoubleDash", {"--", "--raro.xml"}, "--raro.xml", {}, false},
        ParseCase{"LoneDashIsADocument", {"-"}, "-", {}, false}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.title); });

// Arguments that must be refused, with the exact text of the UsageError they raise.
struct MistakeCase {
  const char* title;
  Args args;
  std::string message;
};

class Refuses : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(Refuses, WithAUsageErrorNamingTheMistake) {
  // Returning normally records a failure; any other exception type is not caught here, so the test
  // errors rather than passes.
  try {
    parseArguments(GetParam().args, kSyntax);
    ADD_FAILURE() << "no error";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// The refusals: an unknown option is named whether or not it has a value, including a short one
// like -q; "--json" where a value should be counts as a missing value, not as a flag; an empty
// value has its own message in either form; a repeat is refused even when its two uses take
// different forms, and a flag cannot take a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refuses,
    ::testing::Values(
        MistakeCase{"NoDocument", {}, "Falta el documento de Scolvia"},
        MistakeCase{"OnlyOptions", {"--qtemp=Q"}, "Falta el documento de Scolvia"},
        MistakeCase{"SecondDocument", {"a.xml", "b.xml"}, "Sobra el argumento: b.xml"},
        MistakeCase{"UnknownOption", {"a.xml", "--hora", "08:00"}, "Opción desconocida: --hora"},
        MistakeCase{
            "UnknownOptionWithEquals", {"a.xml", "--hora=08:00"}, "Opción desconocida: --hora"},
        MistakeCase{"ShortOption", {"a.xml", "-q"}, "Opción desconocida: -q"},
        MistakeCase{"ValueAtTheEnd", {"a.xml", "--qtemp"}, "Falta el valor de --qtemp"},
        MistakeCase{
            "OptionInTheValuesPlace", {"a.xml", "--qtemp", "--json"}, "Falta el valor de --qtemp"},
        MistakeCase{
            "EmptyValueAfterEquals", {"a.xml", "--qtemp="}, "El valor de --qtemp está vacío"},
        MistakeCase{
            "EmptyValueAfterABlank", {"a.xml", "--qtemp", ""}, "El valor de --qtemp está vacío"},
        MistakeCase{"ValueGivenToAFlag", {"a.xml", "--json=sí"}, "La opción --json no lleva valor"},
        MistakeCase{"OptionTwice",
                    {"a.xml", "--qtemp", "A", "--qtemp=B"},
                    "La opción --qtemp aparece dos veces"},
        MistakeCase{
            "FlagTwice", {"--json", "a.xml", "--json"}, "La opción --json aparece dos veces"}),
    [](const ::testing::TestParamInfo<MistakeCase>& p) { return std::string(p.param.title); });

struct HelpCase {
  Args args;
  bool help;
};

// asksForHelp looks only at the raw arguments, without a syntax: -h or --help counts anywhere
// before "--", while "--helpme" and "--help=sí" are not exact matches and ask for nothing.
TEST(AsksForHelp, AnywhereBeforeADoubleDash) {
  const std::vector<HelpCase> cases = {
      {{"-h"}, true},         {{"a.xml", "--help"}, true}, {{"--qtemp", "Q", "-h"}, true},
      {{"a.xml"}, false},     {{"--", "-h"}, false},       {{"--helpme"}, false},
      {{"--help=sí"}, false},
  };
  for (const HelpCase& c : cases) {
    // The arguments joined by blanks serve only to name the failing case in the message.
    std::string line;
    for (const std::string& a : c.args)
      line += a + " ";
    EXPECT_EQ(asksForHelp(c.args), c.help) << line;
  }
}

}  // namespace
}  // namespace tts::cli
