/*
 * Follows the counts that the connection manager keeps for each data source while connections are
 * registered, changed, abandoned and closed. A source is opened for its first connection and
 * closed after its last, and the test adapter counts those calls and injects failures into them.
 * After a failure or a rolled-back transaction, the tests compare the counts with the connections
 * that really remain.
 */
#include "platform/foundation/Uuid.hpp"
#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using Call = TestAdapter::Call;
using Fault = TestAdapter::Fault;

struct ConnectionManager : CacheTest {
  TestAdapter adapter;
  DataSourceInfo a = source("a.json");
  DataSourceInfo b = source("b.json");
};

TEST_F(ConnectionManager, OpensASourceForItsFirstUserAndClosesItAfterTheLast) {
  auto const id = connect({a})->getUuid();
  // The second connection lives in a different model, so the single Open shows that sources are
  // shared across models.
  auto otherModel = Model::create();
  CacheConnection::createConnection({a}, otherModel);
  EXPECT_EQ(connections()->getNumberOfConnections(), 2);
  EXPECT_EQ(adapter.count(Call::Open), 1);
  EXPECT_RAISES("UniquenessConstraint", connections()->registerConnection(connections()->getConnection(id)));
  EXPECT_EQ(raisedText([&] { connections()->registerConnection(connections()->getConnection(id)); }),
            "Another element already has the key '" + foundation::toText(id) +
                "' in the map 'uuidConnMap' of class 'qv.data.srccache.CacheConnectionManager'.");

  connections()->getConnection(id)->closeConnection();
  EXPECT_FALSE(connections()->isConnectionValid(id));
  EXPECT_EQ(opens(a), 1);

  // Dropping the model, with no call to closeConnection, has to release its connection's use of
  // the source.
  otherModel = {};
  EXPECT_EQ(opens(a), 0);
  EXPECT_EQ(consumers(a), 0);
  EXPECT_EQ(connections()->getModel()->getElements().size(), 1);
}

TEST_F(ConnectionManager, CountsFollowTheClosure) {
  auto const other = connect({a});
  auto const conn = connect({b});
  conn->addReference(a);
  EXPECT_EQ(users(a), 2);
  conn->removeReference(b);
  EXPECT_EQ(opens(b), 0);

  // Replacing {a} by {b} takes back one use of `a`; the one that remains belongs to `other`, which
  // keeps `a` open after `conn` closes.
  conn->updateReferences({b});
  EXPECT_EQ(users(a), 1);
  EXPECT_EQ(opens(b), 1);
  conn->closeConnection();
  EXPECT_EQ(opens(a), 1);
  EXPECT_EQ(opens(b), 0);
}

TEST_F(ConnectionManager, AClientsAbandonedTransactionLeavesNoCountWrong) {
  auto const other = connect({a});
  auto const conn = connect({a});
  {
    // Leaving the block without a commit undoes both the switch to `b` and the third connection.
    auto const transaction = model->beginTransaction();
    conn->updateReferences({b});
    connect({a, b});
  }
  EXPECT_EQ(connections()->getNumberOfConnections(), 2);
  conn->closeConnection();
  // One use is left, that of `other`. Had the rollback not restored the count that `conn` holds on
  // `a`, closing `conn` would have taken this one away.
  EXPECT_EQ(users(a), 1);
  EXPECT_EQ(opens(b), 0);
}

TEST_F(ConnectionManager, AnElementWithAConnectionsIdentifierCannotCloseIt) {
  auto const conn = connect({a});
  // The model is a temporary, so this element disappears at the end of the statement, and its end
  // must not be taken for that of the registered connection with the same identifier.
  CacheConnection::create(Model::create(), conn->getUuid());
  EXPECT_EQ(connections()->getConnection(conn->getUuid()), conn);
  EXPECT_EQ(opens(a), 1);
}

TEST_F(ConnectionManager, AnExceptionWhileOpeningLeavesNoConnectionConsumerOrCount) {
  for (auto const call : {Call::Open, Call::Read}) {
    adapter.failNext(call, Fault::Exception, 2);
    EXPECT_THROW(connect({a, b}), TestAdapter::Injected);
    EXPECT_EQ(connections()->getNumberOfConnections(), 0);
    EXPECT_EQ(opens(a) + opens(b) + users(a) + users(b), 0);
    EXPECT_LE(consumers(a), 0);
    // The connection element itself must be gone from the client's model too, leaving the two
    // sources.
    EXPECT_THAT(model->getElements(), testing::ElementsAre(a, b));
  }
}

TEST_F(ConnectionManager, ARegistrationWhoseOpenFailsLeavesNothingRegistered) {
  auto const conn = connect({a, b});
  connections()->unregisterConnection(conn->getUuid());
  adapter.failNext(Call::Open, Fault::Exception, 2);
  EXPECT_THROW(connections()->registerConnection(conn), TestAdapter::Injected);
  EXPECT_FALSE(connections()->isConnectionValid(conn->getUuid()));
  EXPECT_EQ(opens(a) + opens(b) + users(a) + users(b), 0);

  // The failed attempt must not block a later one: registering the same connection again succeeds
  // and counts one use for each source.
  connections()->registerConnection(conn);
  EXPECT_EQ(users(a) + users(b), 2);
}

TEST_F(ConnectionManager, ASourceThatCannotBeOpenedIsNotAdded) {
  auto const conn = connect({a});
  adapter.failNext(Call::Open, Fault::Exception);
  EXPECT_THROW(conn->addReference(b), TestAdapter::Injected);
  EXPECT_FALSE(conn->isDataSourceInClosure(b));
  // The injected failure is used up by the first attempt, so the same source can now be added.
  conn->addReference(b);
  EXPECT_EQ(opens(b), 1);
}

TEST_F(ConnectionManager, ACloseReleasesEverySourceAlthoughOneRaises) {
  auto const conn = connect({a, b});
  adapter.failNext(Call::Close, Fault::Exception);
  EXPECT_THROW(conn->closeConnection(), TestAdapter::Injected);
  EXPECT_FALSE(conn);
  // The exception is passed on only after a close has been tried for both sources, and the
  // connection is gone despite it.
  EXPECT_EQ(adapter.count(Call::Close), 2);
  EXPECT_FALSE(connections()->hasDataSrcRefCountMap() || connections()->hasUuidConnMap());
}

}  // namespace
}  // namespace tests
