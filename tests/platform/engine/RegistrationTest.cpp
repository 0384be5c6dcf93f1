/*
 * Checks that a name or type registered twice is refused with a message giving both places, for
 * component types, services, described fields and operations, and tables of named rows. Small
 * classes with built-in clashes feed the registration calls, and RefusalOf turns the thrown
 * DuplicateRegistration into its text, which is then matched against a pattern or an exact string.
 * Component types and services are first tried on registries local to a function. The start-up
 * calls, which end the process when refused, run in death tests, in a child process.
 */
#include "platform/engine/Registration.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/TypeDescription.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace enginetest {
namespace {

using namespace engine;

// Only speed and Open are described here. width and Close are spare members of the same types,
// which the classes below register under a name already taken.
class Door : public Component {
public:
  float speed = 0.0f;
  float width = 0.0f;
  void Open() {}
  void Close() {}
  static void Describe(TypeDescription<Door>& d) {
    d.Field("speed", &Door::speed);
    d.Operation("Open", &Door::Open);
  }
};

// Another class that scene data would know by the same name.
class Gate : public Component {
public:
  static void Describe(TypeDescription<Gate>&) {}
};

// The clash lies within one Describe: two member functions under one name. Door's description is
// not pulled in, so its own Open plays no part.
class TwoOpens : public Door {
public:
  static void Describe(TypeDescription<TwoOpens>& d) {
    d.Operation("Open", &TwoOpens::Open);
    d.Operation("Open", &TwoOpens::Close);
  }
};

// The same clash for fields: speed and width, both floats, are described under one name.
class TwoSpeeds : public Door {
public:
  static void Describe(TypeDescription<TwoSpeeds>& d) {
    d.Field("speed", &TwoSpeeds::speed);
    d.Field("speed", &TwoSpeeds::width);
  }
};

// Describes again an operation its base describes.
class OpensOverItsBase : public Door {
public:
  static void Describe(TypeDescription<OpensOverItsBase>& d) {
    // Brings in Door's Open first. Without this line the name would be free and the next one would
    // be accepted.
    d.Base<Door>();
    d.Operation("Open", &OpensOverItsBase::Close);
  }
};

// A plain struct and no component: its fields go through StructFields, whose message begins with
// "struct field" and names no type.
struct HingeRow {
  float angle = 0.0f;
  float torque = 0.0f;
  static void Describe(StructDescription<HingeRow>& d) {
    d.Field("angle", &HingeRow::angle);
    d.Field("angle", &HingeRow::torque);
  }
};

// Two empty systems used only for their types, which allows a clash of names between two types as
// well as a clash of one type under two names.
class Service : public FrameSystem {};
class OtherService : public FrameSystem {};

// The message names the thing twice taken and two different places of this file.
void ExpectBothPlacesNamed(const std::string& message, const std::string& start) {
  // Group 1 is the thing taken, 2 and 3 the first file and line, 4 and 5 the second. regex_match
  // wants the whole message to fit, not a part of it.
  const std::regex shape("(.*) is registered twice: at (.*RegistrationTest\\.cpp):([0-9]+) and at "
                         "(.*RegistrationTest\\.cpp):([0-9]+)");
  std::smatch m;
  // On a mismatch this returns from the function before the empty groups are read, which ASSERT
  // allows only in a function returning void.
  ASSERT_TRUE(std::regex_match(message, m, shape)) << message;
  EXPECT_EQ(m[1].str(), start) << message;
  // Compares the two line numbers, so the clashing registrations of a case must stand on different
  // lines of this file.
  EXPECT_NE(m[3].str(), m[5].str()) << "the two places differ: " << message;
}

// Only DuplicateRegistration is caught, so another exception gets out and fails the test. A
// registration that is accepted gives a fixed text, which TableNames expects for its valid tables.
template <class F> std::string RefusalOf(F&& registration) {
  try {
    registration();
  } catch (const DuplicateRegistration& e) {
    return e.what();
  }
  return "(not refused)";
}

// Registrations written on lines of their own: a place inside a test macro is the
// macro's line.
void TwoTypesUnderOneName() {
  TypeRegistry registry;
  // current() is written out in each call, so the place recorded is the line of that call.
  registry.Add(DescribeComponent<Door>("Door", std::source_location::current()));
  registry.Add(DescribeComponent<Gate>("Door", std::source_location::current()));
}

// The place comes from the caller. Calling current() in here would give both services of a case
// the same line.
ServiceInfo ServiceAt(const char* name, std::type_index type, const std::source_location& where) {
  return ServiceInfo{name, type, 0, nullptr, SourceText(where)};
}

void TwoServicesUnderOneName() {
  std::vector<ServiceInfo> registry;
  AddService(registry, ServiceAt("Service", typeid(Service), std::source_location::current()));
  AddService(registry, ServiceAt("Service", typeid(OtherService), std::source_location::current()));
}

// The names differ and only the type repeats. The message is expected to begin with the second
// name, the one refused.
void OneServiceUnderTwoNames() {
  std::vector<ServiceInfo> registry;
  AddService(registry, ServiceAt("Service", typeid(Service), std::source_location::current()));
  AddService(registry, ServiceAt("Renamed", typeid(Service), std::source_location::current()));
}

struct TakenTwice {
  // Also becomes the test's name once its other characters are replaced, so it has to be unique
  // among the cases.
  const char* what;
  std::function<void()> registration;
  const char* start; // what the message says is taken twice
};

class NameTakenTwice : public ::testing::TestWithParam<TakenTwice> {};

TEST_P(NameTakenTwice, IsRefusedNamingBothPlaces) {
  ExpectBothPlacesNamed(RefusalOf(GetParam().registration), GetParam().start);
}

// The lambda cases add nothing to a registry: building the description is enough to be refused.
// The cases given as functions clash on the second Add or AddService.
INSTANTIATE_TEST_SUITE_P(
    Registries, NameTakenTwice,
    ::testing::Values(
        TakenTwice{"component type", TwoTypesUnderOneName, "component type 'Door'"},
        TakenTwice{"operation of one type",
                   [] { DescribeComponent<TwoOpens>("TwoOpens", std::source_location::current()); },
                   "TwoOpens operation 'Open'"},
        TakenTwice{"operation of a base described again",
                   [] { DescribeComponent<OpensOverItsBase>("OpensOverItsBase", std::source_location::current()); },
                   "OpensOverItsBase operation 'Open'"},
        TakenTwice{"field of one type",
                   [] { DescribeComponent<TwoSpeeds>("TwoSpeeds", std::source_location::current()); },
                   "TwoSpeeds field 'speed'"},
        TakenTwice{"field of a struct", [] { StructFields<HingeRow>(); }, "struct field 'angle'"},
        TakenTwice{"engine service", TwoServicesUnderOneName, "engine service 'Service'"},
        TakenTwice{"engine service type under a second name", OneServiceUnderTwoNames, "engine service 'Renamed'"}),
    [](const auto& info) {
      // gtest takes only letters, digits and underscores in such a name: "component type" becomes
      // "component_type".
      std::string name = info.param.what;
      for (char& c : name) {
        // isalnum is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

TEST(TypeRegistry, KeepsTheFirstTypeOfATakenNameAndTakesOtherNames) {
  TypeRegistry registry;
  registry.Add(DescribeComponent<Door>("Door", std::source_location::current()));
  // The refused call must leave the registry as it was: Door still leads to class Door, and Gate
  // can be added afterwards under its own name, which makes two entries in all.
  EXPECT_THROW(registry.Add(DescribeComponent<Gate>("Door", std::source_location::current())), DuplicateRegistration);
  registry.Add(DescribeComponent<Gate>("Gate", std::source_location::current()));
  ASSERT_NE(registry.Find("Door"), nullptr);
  EXPECT_EQ(registry.Find("Door")->cppType, std::type_index(typeid(Door)));
  EXPECT_EQ(registry.Find(std::type_index(typeid(Gate)))->name, "Gate");
  EXPECT_EQ(registry.All().size(), 2u);
}

// The REGISTER_... lines run as the program starts: a refused one ends the program there.
TEST(RegistrationDeathTest, ANameTakenTwiceAtStartUpStopsTheProgramNamingBothPlaces) {
  // In this style the child process starts the program anew and runs this test up to the death
  // statement. What the statement registers stays in the child, so the names do not reach the
  // later statements.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Matches only the form of a place. Both registrations of a statement may carry the macro's
  // line, so the two are not required to differ here.
  const std::string place = ".*RegistrationTest\\.cpp:[0-9]+";
  EXPECT_DEATH(
      {
        RegisterComponent<Door>("RegistrationTestDoor");
        RegisterComponent<Gate>("RegistrationTestDoor");
      },
      "error at start-up: component type 'RegistrationTestDoor' is registered twice: at " + place + " and at " + place);
  // A single call is enough, since the clash is inside the description of TwoOpens.
  EXPECT_DEATH(RegisterComponent<TwoOpens>("RegistrationTestTwoOpens"),
               "error at start-up: RegistrationTestTwoOpens operation 'Open' is registered twice: at " + place +
                   " and at " + place);
  EXPECT_DEATH(
      {
        RegisterService<Service>("RegistrationTestService", 0);
        RegisterService<OtherService>("RegistrationTestService", 0);
      },
      "error at start-up: engine service 'RegistrationTestService' is registered twice: at " + place + " and at " +
          place);
}

struct Row {
  std::string_view name;
};

// In message, @ stands for the place of the table; the test fills it in before comparing.
struct TableCase {
  const char* what;
  std::vector<Row> rows;
  const char* message; // empty: accepted
};

class TableNames : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableNames, ANameListedTwiceIsRefusedNamingBothEntries) {
  const TableCase& c = GetParam();
  // An empty location will do: both places of a message are in the same table and are told apart
  // by their entry numbers.
  const std::source_location table{};
  const std::string message =
      RefusalOf([&] { CheckTableNames<Row>("row", std::span<const Row>(c.rows), &Row::name, table); });
  const std::string where = SourceText(table);
  std::string expected = c.message;
  // Each round replaces the first @ left, so a message with two of them takes two rounds. The loop
  // ends only because the text put in holds no @ itself.
  for (std::size_t at; (at = expected.find('@')) != std::string::npos;) {
    expected.replace(at, 1, where);
  }
  EXPECT_EQ(message, expected.empty() ? "(not refused)" : expected) << c.what;
}

// Entries are counted from 1: the neighbours at indices 1 and 2 are reported as entries 2 and 3.
INSTANTIATE_TEST_SUITE_P(Registries, TableNames,
                         ::testing::Values(TableCase{"all different", {{"AK5"}, {"AK47"}, {"M4"}}, ""},
                                           TableCase{"empty", {}, ""},
                                           TableCase{"names that only share a start", {{"M4"}, {"M4A1"}}, ""},
                                           TableCase{"neighbours",
                                                     {{"AK5"}, {"M4"}, {"M4"}},
                                                     "row 'M4' is registered twice: at @, entry 2 and at @, entry 3"},
                                           TableCase{"first and last",
                                                     {{"L96"}, {"AK5"}, {"M4"}, {"L96"}},
                                                     "row 'L96' is registered twice: at @, entry 1 and at @, entry 4"},
                                           // The first entry found again is the one refused.
                                           TableCase{"two names twice",
                                                     {{"B"}, {"A"}, {"A"}, {"B"}},
                                                     "row 'A' is registered twice: at @, entry 2 and at @, entry 3"}));

} // namespace
} // namespace enginetest
