/*
 * Enters the module as the host does and calls its published classes by name. Arguments travel as
 * host slots made by `toHost`, and results are either compared or dropped on purpose. The tests
 * look at what stays behind: registered classes, elements in a model and open connections. Since
 * class registration is shared by the whole process, each test enters the module itself and must
 * cope with its having been entered before.
 */
#include <array>

#include <gmock/gmock.h>

#include "platform/classes/Dispatch.hpp"
#include "platform/classes/Package.hpp"
#include "platform/classes/glue/Conversion.hpp"
#include "qv/data/srccache/CacheConnection.hpp"
#include "qv/data/srccache/CacheConnectionManager.hpp"
#include "scripting/ModuleEntry.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

using namespace qv::data::srccache;
using rk::zero::Model;
using yorb::COSClass;
using yorb::Slot;

template <class T>
Slot toHost(T const& value) {
  return rk::zero::vi::Conversion<T>::toHost(value);
}

TEST(Module, PublishesItsClassesOnceHoweverOftenItIsEntered) {
  // Holds only while nothing in this process has entered the module, so this test has to come
  // before the others or run by itself.
  EXPECT_EQ(COSClass::getClass("qv.data.srccache.Util"), nullptr);
  KTInitialize_qv_data_source_cache();
  auto const* util = COSClass::getClass("qv.data.srccache.Util");
  ASSERT_NE(util, nullptr);

  KTTerminate_qv_data_source_cache();
  KTInitialize_qv_data_source_cache();
  // The same pointer as before: leaving and entering again neither replaces the class nor, as the
  // count below shows, adds it a second time.
  EXPECT_EQ(COSClass::getClass("qv.data.srccache.Util"), util);
  EXPECT_EQ(yorb::COSPackage::getPackage("qv.data.srccache")->getClasses().size(), 10U);
}

TEST(Module, HoldsAnElementUntilItsLastHostValueGoes) {
  KTInitialize_qv_data_source_cache();
  auto const model = Model::create();
  // The handle is a temporary, so after this statement the host value alone keeps the element
  // alive.
  auto first = toHost(DataSourceInfo::create(model));
  auto second = toHost(model->getElements().at(0));
  // Two separate arrays for one element compare equal.
  EXPECT_EQ(*first.array, *second.array);

  first = {};
  EXPECT_EQ(model->getElements().size(), 1U);
  second = {};
  EXPECT_EQ(model->getElements().size(), 0U);
}

// The leak checker watches over the arrays here.
TEST(Module, RunsAMethodWhoseResultNobodyWants) {
  KTInitialize_qv_data_source_cache();
  tests::TemporaryDirectory const directory;
  auto const model = Model::create();
  auto const source = DataSourceInfo::createObject(directory.write("a.json", R"({"A": {"x": 1}})"), u"A", model);
  auto const& type = *COSClass::getClass("qv.data.srccache.CacheConnection");

  // The null pointer offers no place for the result. The call still returns 1 for a method that
  // has one, while the assignment at the end returns 0.
  EXPECT_EQ(type.findMethod("createConnection")->callMethod(nullptr, std::array{toHost(source), toHost(model)}), 1);
  // The connection was made and is counted even though its host value was thrown away.
  EXPECT_EQ(CacheConnectionManager::getInstance()->getNumberOfConnections(), 1U);

  auto const connection = toHost(CacheConnection::createConnection({source}, model));
  Slot const name{.array = tests::text(u"x")};
  EXPECT_EQ(type.findMethod("copyVariableToVORLAX")->callMethod(nullptr, std::array{connection, name}), 1);
  // `name` serves twice, as the variable's name and as its new value, so "x" is assigned the text
  // "x".
  EXPECT_EQ(
      type.findMethod("assignInVariable")->callMethod(nullptr, std::array{connection, name, name, toHost(source)}), 0);
}

TEST(Module, RefusesATextThatIsNoIdentifierAsAnInvalidValue) {
  KTInitialize_qv_data_source_cache();
  auto const* method = COSClass::getClass("qv.data.srccache.CacheConnectionManager")->findMethod("getConnection");
  // The object on which the method is called goes first, before the real argument.
  std::array const arguments{toHost(CacheConnectionManager::getInstance()).array, tests::text(u"none")};
  EXPECT_RAISES("InvalidValue", yorb::callMethod(*method, arguments));
  EXPECT_THAT(tests::raisedText([&] { yorb::callMethod(*method, arguments); }), testing::HasSubstr("'none'"));
}

}  // namespace
