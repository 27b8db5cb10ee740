#pragma once

#include "platform/soap/Registry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/SoapError.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vorka::soap::test {

// A value for a slot of that type with every part filled in: text with accents, integers at
// the edge of their range, decimals and dates with fractions, lists of two items, nested objects
// down to `depth` levels, and a fragment for XML fields.
Value sampleValue(const TypeInfo& type, int depth = 3);
// An object of that class with every field set.
std::unique_ptr<Remotable> populated(const ClassInfo& cls, int depth = 3);

// The elements of the document as "{namespace}name" in document order.
std::vector<QString> elementNames(const QString& xml);
// Whether the document has an element of that local name (any namespace).
bool hasElement(const QString& xml, const QString& name);
// The namespace of the first element of that local name, or a null string.
QString namespaceOf(const QString& xml, const QString& name);

// Registers every declaring module the library initialises at load, in the library's order.
void registerLibraryContracts();

// A test over the library's registered contracts: registered once per program, and every message
// object a test makes freed by its end.
class RegisteredContractsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerLibraryContracts(); }
    void SetUp() override { baseline = Remotable::liveInstances(); }
    void TearDown() override { EXPECT_EQ(Remotable::liveInstances(), baseline); }

    static const InterfaceRegistration& service(std::string_view name) {
        const InterfaceRegistration* found = registries().interfaces.find(name);
        if (!found) throw SoapError("interface not registered: " + std::string(name));
        return *found;
    }

    std::size_t baseline = 0;
};

}  // namespace vorka::soap::test
