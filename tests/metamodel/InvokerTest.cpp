/*
 * Calls operations through the metamodel, with arguments and results wrapped in Value, and checks
 * that they convert, that misfits are refused and that an operation reaches its own method. The
 * fixture supplies a file with two sections, a model and forEachInvoker, which pairs an operation
 * that has an invoker with a new target. The first two tests use it to cover all invokers with
 * empty arguments; the others pick operations from Meta and compare the effect with direct calls.
 * The cache manager and the connection manager come from getInstance() and are shared by the
 * tests, so expectations about them are mostly relative to values read beforehand.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <typeindex>

#include <gmock/gmock.h>

#include "platform/adapter/DataContainer.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/Messages.hpp"
#include "qv/data/srccache/CacheConnection.hpp"
#include "qv/data/srccache/CacheConnectionManager.hpp"
#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"
#include "source-references/ReferenceManager.hpp"
#include "tests/metamodel/Metamodel.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace tests {
namespace {

using namespace qv::data::srccache;
using namespace std::string_literals;
using cachemgr::CacheStatus;
using qv::data::srcref::ReferenceManager;
using testing::ElementsAre;
using Texts = std::vector<std::u16string>;

// Yields an empty optional for an operation without a result. PRIVATE_ACCESS is passed because
// some of the operations called here, such as CacheConnection_computeClosure, are not public.
template <class... Arguments>
std::optional<Value> call(ModelElement const& target, meta::Operation const& operation, Arguments const&... arguments) {
  return target->invoke(operation, {Value::create(arguments)...}, Tag::PRIVATE_ACCESS);
}

/// For each argument, a value of its declared type without content.
std::vector<Value> emptyArguments(meta::Operation const& operation) {
  // An upper bound above 1, unbounded included, makes a Sequence, otherwise a Single. The list has
  // one value for each declared argument, so its size is also the count the invoker accepts.
  std::vector<Value> values;
  for (auto const& argument : operation->getArguments()) {
    ValueMeta declared(argument->getType(), argument->getUpper() > 1 ? Value::Kind::Sequence : Value::Kind::Single);
    declared.setUnmanaged();
    values.emplace_back(declared);
  }
  return values;
}

/// A connection that answers each of its two evaluations with the operation's name. By design they give the same
/// array, the one being the other's form for the host, so only overrides can tell which of them was called.
class NamingItsEvaluations final : public CacheConnection::Impl {
 public:
  using Impl::Impl;

  // Sets the object up by hand so that the connection holds this class with its overrides. The
  // properties are initialised before notifyCreated runs, and one transaction spans both steps.
  static CacheConnection create(Model const& model) {
    auto transaction = model->beginTransaction();
    auto const connection = CacheConnection::of(new NamingItsEvaluations(model, {}));
    Properties::forEach([&](auto property) { property.initialize(*connection.get()); });
    connection->notifyCreated();
    transaction.commit();
    return connection;
  }

  // Ignores its arguments and returns a raw array that the caller has to take over, as `evaluated`
  // below does with from_vorlax.
  nvArray_tag* evalinExprInSource(DataSourceInfo const&, std::u16string const&) const override {
    return matrix::to_vorlax(matrix::create(u"evalinExprInSource"));
  }
  nvArray_tag* getDataWithEvalinFromSource(DataSourceInfo const&, std::u16string const&) const override {
    return matrix::to_vorlax(matrix::create(u"getDataWithEvalinFromSource"));
  }
};

class Invokers : public testing::Test {
 protected:
  // Describes one section of car.json; the name has to be "Controller" or "Plant" to match its
  // content.
  DataSourceInfo section(std::u16string const& name) { return DataSourceInfo::createObject(file, name, model); }

  // Skips operations without an invoker. The target is new for each operation, so a check may
  // change or even destroy it. Where the owning type is abstract, instanceOf supplies an instance
  // of a subclass.
  void forEachInvoker(auto const& check) {
    for (auto const& operation : all<meta::Operation>()) {
      SCOPED_TRACE(nameOf(operation));
      if (operation->getInvoker()) check(operation, instanceOf(operation->getOwningType(), model));
    }
  }

  // Initialised first, so the metamodel is built before a test body asks the registry for
  // anything.
  Meta const& m = members();
  TemporaryDirectory directory;
  // Has to be declared after `directory`, since members are initialised in the order of their
  // declaration and this one writes into it.
  std::u16string file = directory.write("car.json", R"({"Controller": {"gain": 2.5}, "Plant": {"mass": 1200.0}})");
  Model model = Model::create();
};

TEST_F(Invokers, EachTakesAndGivesTheDeclaredTypes) {
  forEachInvoker([](meta::Operation const& operation, ModelElement const& target) {
    std::optional<Value> result;
    // raisedKey gives "nothing" when the call went through, otherwise the key of the message
    // raised.
    auto const raised =
        raisedKey([&] { result = target->invoke(operation, emptyArguments(operation), Tag::PRIVATE_ACCESS); });
    // The operation itself may well refuse an empty argument.
    EXPECT_NE(raised, "CannotCastIncompatibleTypes");
    // A call that raised has left no result to examine.
    if (raised != "nothing") return;

    // A result exists exactly when the operation declares a type; one without a type must leave
    // the optional empty.
    ASSERT_EQ(result.has_value(), static_cast<bool>(operation->getType()));
    if (!result) return;
    EXPECT_EQ(result->getMeta().type, operation->getType());
    EXPECT_EQ(result->getMeta().kind, operation->getUpper() > 1 ? Value::Kind::Sequence : Value::Kind::Single);
    // The Value does not release a raw array, so whoever receives it has to destroy it.
    if (operation->getType()->getName() == u"NvArray") nvDestroyArray(result->getValue<nvArray_tag*>());
  });
}

TEST_F(Invokers, EachRefusesAWrongCountTargetOrType) {
  // An element whose class fits none of the targets or arguments tried below.
  auto const stranger = instanceOf(m.UtilClass, model);
  forEachInvoker([&](meta::Operation const& operation, ModelElement const& target) {
    std::optional<Value> result;
    // Goes to the invoker directly instead of through target->invoke, so that a null target can be
    // handed over as well. All calls share `result`, which lets the last expectation show that no
    // refused call wrote to it.
    auto const raised = [&](ModelElement const& on, std::vector<Value> const& arguments) {
      return raisedItems([&] { operation->getInvoker()->invoke(result, on.get(), arguments); });
    };
    auto const invalid = ElementsAre(rk0::messages::InvalidValue());
    auto const fitting = emptyArguments(operation);

    // Tries the counts 0 to 4 except the right one: an operation with two arguments is called with
    // 0, 1, 3 and 4. Resizing upwards pads with default-made values, and the count alone has to
    // lead to InvalidValue.
    for (std::size_t count = 0; count <= 4; ++count) {
      auto arguments = fitting;
      arguments.resize(count);
      if (count != fitting.size()) {
        EXPECT_THAT(raised(target, arguments), invalid);
      }
    }
    // Puts the misfit in one position at a time while the rest fit, so the conversion of each
    // argument is tested by itself. The message names the class of the element that was passed.
    for (std::size_t i = 0; i < fitting.size(); ++i) {
      auto arguments = fitting;
      arguments[i] = Value::create(stranger);
      EXPECT_THAT(raised(target, arguments),
                  ElementsAre(rk0::messages::CannotCastIncompatibleTypes(u"qv.data.srccache.Util"s)));
    }
    // The empty braces make a null element. With fitting arguments, only the target can be the
    // reason for the refusal here and in the next calls.
    EXPECT_THAT(raised({}, fitting), invalid);
    EXPECT_THAT(raised(stranger, fitting), invalid);
    // Comes last because the checks above need a living target.
    target->destroy();
    EXPECT_THAT(raised(target, fitting), invalid);
    EXPECT_FALSE(result);
  });
}

// Runs an operation and the others of its invoker class through the same observation, and expects
// a text that the operation alone produces. If two rows had swapped their member pointers, both
// the EXPECT_EQ and the EXPECT_NE below could notice it.
TEST_F(Invokers, EachOfTwoOperationsOfOneInvokerClassCallsItsOwn) {
  auto const controller = section(u"Controller");
  auto const plant = section(u"Plant");
  // Lies in a file of its own, apart from the sections of car.json, and is not part of the
  // connections made over `controller`.
  auto const tank =
      DataSourceInfo::createObject(directory.write("tank.json", R"({"Tank": {"level": 0.5}})"), u"Tank", model);
  // Written before its permissions are cut down to reading by the owner. A connection over it thus
  // has an unwritable source but no unsaved changes, which separates the two questions asked about
  // it below.
  directory.write("fixed.json", R"({"Fixed": {"size": 1}})");
  std::filesystem::permissions(directory.path() / "fixed.json", std::filesystem::perms::owner_read);
  auto const fixed = DataSourceInfo::createObject(directory.name("fixed.json"), u"Fixed", model);

  // Each invokes the operation on a target of its own and tells what came of it.
  auto const sectionsOf = [](CacheConnection const& connection) {
    // Closing a connection destroys it, and its handle then tests false.
    if (!connection) return "closed"s;
    std::vector<std::string> sections;
    for (auto const& each : connection->getSrcClosure().values())
      sections.push_back(fl::i18n::to_string(each->getSectionName()));
    // Sorted so that the text does not depend on the order in which the closure gives its values.
    std::ranges::sort(sections);
    return testing::PrintToString(sections);
  };
  // Starts from a closure of Controller alone. Adding Tank gives both names, and removing
  // Controller leaves "{}".
  auto const sectionsAfter = [&](meta::Operation const& operation, DataSourceInfo const& source) {
    auto const connection = CacheConnection::createConnection({controller}, model);
    call(connection, operation, source);
    return sectionsOf(connection);
  };
  // Its closure emptied behind its back, which only recomputing it mends.
  auto const staleClosureAfter = [&](meta::Operation const& operation) {
    // From the emptied closure, computeClosure gets back to { "Controller" } while closeConnection
    // ends in "closed", so the two cannot be confused.
    auto const connection = CacheConnection::createConnection({controller}, model);
    connection->getSrcClosureMutable().clear();
    call(connection, operation);
    return sectionsOf(connection);
  };
  // Turns the outcome into text, either the message key or "true" or "false". For Tank on a
  // connection over Controller, isDataSourceInClosure answers "false" whereas isWritable raises
  // DataSourceNotInClosure.
  auto const answerFor = [&](meta::Operation const& operation, DataSourceInfo const& over, auto const&... arguments) {
    auto const connection = CacheConnection::createConnection({over}, model);
    std::optional<Value> answer;
    auto const raised = raisedKey([&] { answer = call(connection, operation, arguments...); });
    return raised != "nothing" ? raised : testing::PrintToString(answer->getValue<bool>());
  };
  // The connection gets Plant cached by the shared manager, not by one made by the builder. On a
  // built manager, init shows by moving the threshold from 4 to 2000. On the shared one,
  // clearCacheContainers shows by Plant being gone.
  auto const thresholdAndPlantAfter = [&](meta::Operation const& operation, ModelElement const& target) {
    auto const connection = CacheConnection::createConnection({plant}, model);
    auto const manager = element_cast<cachemgr::DataCacheManager>(target);
    call(manager, operation);
    return std::to_string(manager->tmp_getMemoryUsageThreshold()) + (manager->isCached(plant) ? " cached" : " gone");
  };
  // A manager made by its builder caches nothing, and has a threshold of 4 until `init` runs.
  auto const built = [&] { return instanceOf(m.DataCacheManagerClass, model); };
  auto const shared = [] { return cachemgr::DataCacheManager::getInstance(); };
  // Both operations return an unsigned number, so the target has to make them differ: a built
  // manager gives 0 for the size and 4 for the threshold.
  auto const countOfBuilt = [&](meta::Operation const& operation) {
    return std::to_string(call(built(), operation)->getValue<std::uint64_t>());
  };
  // from_vorlax takes ownership of the raw array, so it is released once its text has been read.
  // That text is the name of the override that was reached.
  auto const evaluated = [&](meta::Operation const& operation) {
    auto const value = call(NamingItsEvaluations::create(model), operation, controller, u"gain"s);
    return fl::i18n::to_string(matrix::get_ustring(matrix::from_vorlax(value->getValue<nvArray_tag*>()).get()));
  };
  // The pair holds the consumer before the operation runs, so inserting it again leaves 1 and
  // removing it leaves 0. The pair has to be registered first, because both operations find it by
  // its source "a".
  auto const consumersAfter = [&](meta::Operation const& operation) {
    auto const consumers = instanceOf(m.SourceConsumerPairMapContainerClass, model);
    auto const pair = cachemgr::SourceConsumerPair::create(model);
    auto const consumer = foundation::randomUuid();
    pair->initSource(u"a");
    pair->getConsumersMutable().insert(consumer);
    call(consumers, m.SourceConsumerPairMapContainer_registerConsumerPair, pair);
    call(consumers, operation, consumer, u"a"s);
    return std::to_string(pair->getConsumers().size()) + " consumers";
  };

  // A row of the table: `observe` runs whichever operation it is given in a fixed setting and
  // tells the outcome, and `onlyItsOwn` is the outcome expected from `operation` but from no other
  // of its invoker class.
  struct Case {
    meta::Operation const& operation;
    std::function<std::string(meta::Operation const&)> observe;
    std::string onlyItsOwn;
  };
  Case const cases[] = {
      {m.CacheConnection_addReference, [&](auto const& chosen) { return sectionsAfter(chosen, tank); },
       R"({ "Controller", "Tank" })"},
      {m.CacheConnection_removeReference, [&](auto const& chosen) { return sectionsAfter(chosen, controller); }, "{}"},
      {m.CacheConnection_computeClosure, staleClosureAfter, R"({ "Controller" })"},
      {m.CacheConnection_closeConnection, staleClosureAfter, "closed"},
      {m.CacheConnection_isDataSourceInClosure, [&](auto const& chosen) { return answerFor(chosen, controller, tank); },
       "false"},
      {m.CacheConnection_isWritable, [&](auto const& chosen) { return answerFor(chosen, controller, tank); },
       "DataSourceNotInClosure"},
      {m.CacheConnection_hasUnsavedChanges, [&](auto const& chosen) { return answerFor(chosen, fixed); }, "false"},
      {m.CacheConnection_hasUnwritableSources, [&](auto const& chosen) { return answerFor(chosen, fixed); }, "true"},
      {m.CacheConnection_evalinExprInSource, evaluated, "evalinExprInSource"},
      {m.CacheConnection_getDataWithEvalinFromSource, evaluated, "getDataWithEvalinFromSource"},
      {m.DataCacheManager_init, [&](auto const& chosen) { return thresholdAndPlantAfter(chosen, built()); },
       "2000 gone"},
      {m.DataCacheManager_clearCacheContainers,
       [&](auto const& chosen) { return thresholdAndPlantAfter(chosen, shared()); }, "2000 gone"},
      {m.DataCacheManager_tmp_getTotalCacheSize, countOfBuilt, "0"},
      {m.DataCacheManager_tmp_getMemoryUsageThreshold, countOfBuilt, "4"},
      {m.SourceConsumerPairMapContainer_insertConsumerForSource, consumersAfter, "1 consumers"},
      {m.SourceConsumerPairMapContainer_removeConsumerForSource, consumersAfter, "0 consumers"},
  };

  // The operations that share their invoker class, whose rows could hand each other's member pointers unnoticed.
  std::map<std::type_index, std::vector<meta::Operation>> byInvokerClass;
  // Groups by the dynamic type of the invoker.
  for (auto const& operation : all<meta::Operation>()) {
    if (auto const* invoker = operation->getInvoker()) byInvokerClass[typeid(*invoker)].push_back(operation);
  }
  for (auto const& [invokerClass, sharing] : byInvokerClass) {
    // An operation alone in its invoker class has no partner to be mistaken for.
    if (sharing.size() < 2) continue;
    for (auto const& operation : sharing) {
      SCOPED_TRACE(nameOf(operation));
      auto const own = std::ranges::find_if(cases, [&](Case const& each) { return each.operation == operation; });
      // An operation that newly comes to share an invoker class fails here until it has a row in
      // `cases`.
      if (own == std::end(cases)) {
        ADD_FAILURE() << "shares its invoker class, and no case tells it from the others";
        continue;
      }
      EXPECT_EQ(own->observe(operation), own->onlyItsOwn);
      for (auto const& other : sharing) {
        if (other != operation) {
          // Hands the other operation to this row's observation, which is why the operations of
          // one class must accept the same arguments.
          EXPECT_NE(own->observe(other), own->onlyItsOwn) << "for " << nameOf(other);
        }
      }
    }
  }
}

// Follows one connection from its first reference to its end, with the steps building on each
// other.
TEST_F(Invokers, AConnectionIsEditedSavedAndClosed) {
  auto const controller = section(u"Controller");
  auto const connection = CacheConnection::createConnection({}, model);
  // An operation without a result gives an empty optional.
  EXPECT_FALSE(call(connection, m.CacheConnection_updateReferences, std::vector{controller}));

  auto const four = matrix::create(4.0);
  // get() hands over the pointer without giving up ownership, so `four` still frees its array.
  call(connection, m.CacheConnection_assignInVariable, u"gain"s, four.get(), controller);
  EXPECT_EQ(call(connection, m.CacheConnection_hasUnsavedChanges), Value::create(true));
  EXPECT_EQ(call(connection, m.CacheConnection_hasUnwritableSources), Value::create(false));

  // The array outlives the value that brought it.
  auto const doubled = matrix::from_vorlax(
      call(connection, m.CacheConnection_evalinExprInSource, controller, u"gain * 2"s)->getValue<nvArray_tag*>());
  // 4 * 2 shows that the evaluation sees the assigned value; the 2.5 still in the file would give
  // 5.
  EXPECT_EQ(*doubled, *real(8));

  // Plant is in the same file but was not referenced by this connection.
  EXPECT_RAISES("DataSourceNotInClosure",
                call(connection, m.CacheConnection_deleteVariable, u"mass"s, section(u"Plant")));
  call(connection, m.CacheConnection_saveChanges);
  // The assignment reaches the file through saveChanges, replacing 2.5.
  EXPECT_THAT(directory.read("car.json"), testing::HasSubstr(R"("gain": 4.0)"));

  auto const manager = CacheConnectionManager::getInstance();
  // Taken now, as the connection cannot be asked once it is closed.
  auto const id = connection->getUuid();
  EXPECT_EQ(call(manager, m.CacheConnectionManager_getConnection, id), Value::create(connection));
  call(connection, m.CacheConnection_closeConnection);
  EXPECT_FALSE(connection);
  // An unknown identifier gives a value holding an empty connection, not an empty optional.
  EXPECT_EQ(call(manager, m.CacheConnectionManager_getConnection, id), Value::create(CacheConnection()));
}

// Covers results that are an enum, a checksum, an element, an array and a number. Where no
// constant is known, the direct call supplies the expected value.
TEST_F(Invokers, TheCacheManagerAnswersInEveryResultType) {
  auto const plant = section(u"Plant");
  auto const connection = CacheConnection::createConnection({plant}, model);
  auto const manager = cachemgr::DataCacheManager::getInstance();
  auto const key = plant->getEncodedInfo();

  EXPECT_EQ(call(manager, m.DataCacheManager_getCacheStatus, key), Value::create(CacheStatus::Clean));
  EXPECT_EQ(call(manager, m.DataCacheManager_getSavedSourceChecksum, plant),
            Value::create(manager->getSavedSourceChecksum(plant)));
  EXPECT_EQ(call(manager, m.DataCacheManager_getCacheContainer, plant),
            Value::create(live(manager->getCacheContainer(plant))));
  // The mass of 1200.0 comes from car.json.
  EXPECT_TRUE(same(call(manager, m.DataCacheManager_getVariableValue, u"mass"s, plant)->getValue<Array>(), real(1200)));

  auto const threshold = manager->tmp_getMemoryUsageThreshold();
  // One more than the present value, so a setter without effect would be noticed.
  call(manager, m.DataCacheManager_tmp_setMemoryUsageThreshold, threshold + 1);
  EXPECT_EQ(call(manager, m.DataCacheManager_tmp_getMemoryUsageThreshold), Value::create(threshold + 1));

  connection->closeConnection();
  // With the connection closed, evicting the key takes the status from Clean to Missing.
  call(manager, m.DataCacheManager_evictWorkspaceObjects, Texts{key});
  EXPECT_EQ(call(manager, m.DataCacheManager_getCacheStatus, key), Value::create(CacheStatus::Missing));
}

TEST_F(Invokers, TheConnectionManagerTakesAConnectionAndGivesItBackByItsIdentifier) {
  auto const manager = CacheConnectionManager::getInstance();
  auto const connection = CacheConnection::create(model);
  auto const id = connection->getUuid();

  // Registration, lookup and removal all go through the metamodel, and the identifier is the link
  // between them.
  call(manager, m.CacheConnectionManager_registerConnection, connection);
  EXPECT_EQ(call(manager, m.CacheConnectionManager_isConnectionValid, id), Value::create(true));
  EXPECT_EQ(call(manager, m.CacheConnectionManager_getConnection, id), Value::create(connection));
  call(manager, m.CacheConnectionManager_unregisterConnection, id);
  EXPECT_EQ(call(manager, m.CacheConnectionManager_isConnectionValid, id), Value::create(false));

  // An empty list still has to arrive as a value of its own type.
  EXPECT_EQ(call(ReferenceManager::getInstance(), m.ReferenceManager_getAllReferences, Texts{u"a", u"b"}),
            Value::create(Texts{}));
}

// Records the state, makes calls that must all be refused, and compares at the end.
TEST_F(Invokers, ARefusedCallChangesNothing) {
  auto const manager = cachemgr::DataCacheManager::getInstance();
  auto const consumers = instanceOf(m.SourceConsumerPairMapContainerClass, model);
  auto const pair = cachemgr::SourceConsumerPair::create(model);
  pair->initSource(u"a");
  call(consumers, m.SourceConsumerPairMapContainer_registerConsumerPair, pair);
  auto const threshold = manager->tmp_getMemoryUsageThreshold();
  auto const connections = CacheConnectionManager::getInstance()->getNumberOfConnections();
  auto const stranger = Value::create(instanceOf(m.UtilClass, model));
  auto const consumer = Value::create(foundation::randomUuid());
  auto const key = Value::create(u"a"s);

  // Where some arguments fit, they come first: no call may start before the last one is converted.
  auto const invoke = [](ModelElement const& target, meta::Operation const& operation, std::vector<Value> arguments) {
    return raisedKey([&] { target->invoke(operation, arguments, Tag::PRIVATE_ACCESS); });
  };
  auto const& insert = m.SourceConsumerPairMapContainer_insertConsumerForSource;
  // The consumer fits and the key does not. If the insertion began before the second conversion,
  // the pair would end up with a consumer.
  EXPECT_EQ(invoke(consumers, insert, {consumer, stranger}), "CannotCastIncompatibleTypes");
  // One argument too many, then a target of the wrong class with fitting arguments.
  EXPECT_EQ(invoke(consumers, insert, {consumer, key, key}), "InvalidValue");
  EXPECT_EQ(invoke(manager, insert, {consumer, key}), "InvalidValue");
  EXPECT_EQ(invoke(consumers, m.SourceConsumerPairMapContainer_removeConsumerPairForSource, {stranger}),
            "CannotCastIncompatibleTypes");
  EXPECT_EQ(invoke(manager, m.DataCacheManager_tmp_setMemoryUsageThreshold, {key}), "CannotCastIncompatibleTypes");
  EXPECT_EQ(invoke(CacheConnectionManager::getInstance(), m.CacheConnectionManager_registerConnection, {stranger}),
            "CannotCastIncompatibleTypes");

  // The pair is still without consumers and still in its container, so neither insertion nor
  // removal took place.
  EXPECT_FALSE(pair->hasConsumers());
  EXPECT_EQ(pair->container(), consumers);
  EXPECT_EQ(manager->tmp_getMemoryUsageThreshold(), threshold);
  EXPECT_EQ(CacheConnectionManager::getInstance()->getNumberOfConnections(), connections);
}

// findVictims is declared abstract in IEvictionPolicy, and the call has to arrive at the
// implementation of the target's class.
TEST_F(Invokers, AnAbstractOperationReachesTheOverride) {
  auto const consumers = instanceOf(m.SourceConsumerPairMapContainerClass, model);
  // The keys are registered out of order and one of them gets a consumer below. The expected a, c
  // shows that the used source is spared and the rest come sorted.
  for (auto const& key : Texts{u"c", u"used", u"a"}) {
    // The handle is a plain ModelElement, so the conversion of the argument goes by the actual
    // class of the element.
    auto const pair = instanceOf(m.SourceConsumerPairClass, model);
    call(pair, m.SourceConsumerPair_initSource, key);
    call(consumers, m.SourceConsumerPairMapContainer_registerConsumerPair, pair);
  }
  call(consumers, m.SourceConsumerPairMapContainer_insertConsumerForSource, foundation::randomUuid(), u"used"s);

  EXPECT_EQ(call(instanceOf(m.DefaultEvictionPolicyClass, model), m.IEvictionPolicy_findVictims, consumers),
            Value::create(Texts{u"a", u"c"}));
}

}  // namespace
}  // namespace tests
