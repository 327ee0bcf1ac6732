/*
 * Builds the metamodel a second time, once over a live one and once after a build that had to
 * fail, and compares what the registry holds before and after. Both scenarios run through
 * inOwnProcess, so the registry of the test process stays untouched.
 */
#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "platform/model/Messages.hpp"
#include "tests/metamodel/Metamodel.hpp"
#include "tests/support/Raises.hpp"

namespace tests {
namespace {

/// A second build destroys the metamodel that every other test needs.
void inOwnProcess(auto const& test) {
  auto const child = [&] {
    test();
    // Expectations that fail in the child are unknown to the parent, so their texts go to stderr
    // and the verdict travels as the exit code.
    auto const& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i) std::cerr << result.GetTestPartResult(i);
    std::_Exit(result.Failed());
  };
  EXPECT_EXIT(child(), testing::ExitedWithCode(0), "");
}

std::vector<ModelElement> metaElements() { return registry().getMetaModel()->getElements(); }

TEST(MetamodelBuild, ASecondBuildReplacesTheFirst) {
  inOwnProcess([] {
    auto const first = all<meta::NamedElement>();
    auto const count = metaElements().size();

    Meta const second;
    EXPECT_EQ(registeredRoot(), second.rootPackage);
    EXPECT_EQ(registry().getType(u"qv.data.srccache.Util"), second.UtilClass);
    EXPECT_EQ(metaElements().size(), count);
    // A handle tests false once its element is destroyed.
    for (auto const& element : first) EXPECT_FALSE(element);
  });
}

TEST(MetamodelBuild, AFailedBuildLeavesNothingAndCanBeTriedAgain) {
  for (auto const* missing : {u"Integer64", u"UInteger64"}) {
    inOwnProcess([missing] {
      auto const own = all<meta::NamedElement>().size();
      // Counts the elements outside this metamodel, among them the primitive type destroyed below.
      auto const others = metaElements().size() - own;
      auto const type = registry().getPrimitiveType(missing);
      {
        meta::MetaRegistry::Editing const editing;
        type->destroy();
      }

      auto const items = raisedItems([] { Meta(); });
      ASSERT_EQ(items.size(), 1U);
      EXPECT_EQ(items[0], rk0::messages::NoSuchType(missing));
      // Just the destroyed type is gone; nothing of the partial build stays behind.
      EXPECT_EQ(metaElements().size(), others - 1);
      EXPECT_FALSE(registry().getRootPackages().contains(rootUri()));
      EXPECT_FALSE(registry().getType(u"qv.data.srccache.Util"));
      EXPECT_TRUE(registry().getMetaModel()->isFrozen());

      {
        meta::MetaRegistry::Editing const editing;
        auto const replacement = meta::PrimitiveType::create(registry().getMetaModel());
        replacement->setName(missing);
        registry().registerType(replacement, nullptr, nullptr);
      }
      Meta const again;
      EXPECT_EQ(registeredRoot(), again.rootPackage);
      // The replacement makes up for the destroyed type: others - 1 + 1 + own.
      EXPECT_EQ(metaElements().size(), others + own);
    });
  }
}

}  // namespace
}  // namespace tests
