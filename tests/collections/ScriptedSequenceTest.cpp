// What a script reads of a sequence of elements that holds proxies, through the collection's host object.

#include <gmock/gmock.h>

#include "platform/classes/Dispatch.hpp"
#include "platform/classes/glue/CollectionObject.hpp"
#include "platform/classes/glue/ElementObjects.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariableInfo.hpp"
#include "scripting/ModuleEntry.hpp"

namespace tests {
namespace {

using namespace rk::zero;
using qv::data::srccache::cachemgr::DuplicateVariableInfo;
using qv::data::srccache::cachemgr::VariableInfo;
using testing::ElementsAreArray;

struct ScriptedSequence : testing::Test {
  ScriptedSequence() { KTInitialize_qv_data_source_cache(); }

  /// A proxy of an occurrence that is not there yet, and the identifier under which it may come.
  std::pair<VariableInfo, Uuid> waiting() {
    auto const gone = VariableInfo::create(model);
    gone->destroy();
    auto proxy = VariableInfo::create(model);
    proxy->convertToProxy(gone->getPersistentProxyId(true));
    return {proxy, gone->getUuid()};
  }

  static ElementImpl const* elementOf(yorb::HostValue const& object) {
    return vi::findElement(object.get(), 0, vi::nameOf<VariableInfo>());
  }

  /// `c[1]` to `c[#c]`, and then `c:values()`.
  std::pair<std::vector<ElementImpl const*>, std::vector<ElementImpl const*>> scriptRead() const {
    std::vector<ElementImpl const*> read, listed;
    for (std::uint64_t index = 0; index < yorb::getLength(collection); ++index) {
      read.push_back(elementOf(yorb::getEntry(collection, index)));
    }
    auto const values = yorb::COSClass::getClass("rk.zero.Sequence")->findMethod("values");
    auto const cells = yorb::callMethod(*values, {&collection, 1});
    for (auto const& object : cells->elements<matrix::Cells::value_type>()) listed.push_back(elementOf(object));
    return {read, listed};
  }

  static std::vector<ElementImpl const*> implsOf(std::vector<VariableInfo> const& elements) {
    std::vector<ElementImpl const*> impls;
    for (auto const& element : elements) impls.push_back(element.get());
    return impls;
  }

  Model model = Model::create();
  DuplicateVariableInfo owner = DuplicateVariableInfo::create(model);
  ElementSequence<VariableInfo>& info = owner->getInfoMutable();
  yorb::HostValue collection = matrix::share(omCreateYORBScalar("rk.zero.Sequence", vi::announce(info)));
  VariableInfo first = VariableInfo::create(model), last = VariableInfo::create(model);
};

// Wherever they stand, proxies that stay so are not values: each value is read once, and in its place.
TEST_F(ScriptedSequence, CountsAndReadsTheValuesAsItListsThem) {
  auto const lost = waiting().first;
  struct Case {
    std::vector<VariableInfo> entries, values;
  };
  Case const cases[] = {
      {{first, lost, last}, {first, last}},
      {{first, last, lost}, {first, last}},
      {{lost, first, lost, lost, last}, {first, last}},
      {{lost, lost}, {}},
  };
  for (auto const& test : cases) {
    SCOPED_TRACE(&test - cases);
    info.clear();
    for (auto const& entry : test.entries) info.push_back(entry);
    auto const [read, listed] = scriptRead();
    EXPECT_EQ(read, listed);
    EXPECT_THAT(read, ElementsAreArray(implsOf(test.values)));
  }
}

// A read that comes after the element of a proxy has arrived finds it in the proxy's place, and so does one that comes
// after the entries have changed, or after an abandon has taken a change back, in whatever order the values are read.
TEST_F(ScriptedSequence, ReadsAgainWhatTheProxiesFindAndWhatChanged) {
  auto const [proxy, uuid] = waiting();
  for (auto const& entry : {first, proxy, last}) info.push_back(entry);
  EXPECT_EQ(yorb::getLength(collection), 2);
  auto const arrived = VariableInfo::create(model, uuid);
  EXPECT_EQ(scriptRead().first, implsOf({first, arrived, last}));

  auto const other = waiting().first;
  info.insert(info.begin() + 1, other);
  info.push_back(other);
  EXPECT_EQ(scriptRead().first, implsOf({first, arrived, last}));
  auto const backwards = [&] {
    std::vector<ElementImpl const*> read;
    for (auto index = yorb::getLength(collection); index-- > 0;) {
      read.push_back(elementOf(yorb::getEntry(collection, index)));
    }
    return read;
  };
  EXPECT_EQ(backwards(), implsOf({last, arrived, first}));
  info.erase(info.begin());
  EXPECT_EQ(backwards(), implsOf({last, arrived}));
  EXPECT_FALSE(yorb::getEntry(collection, 2));
  {
    auto const abandoned = model->beginTransaction();
    info.erase(info.begin());
    EXPECT_EQ(scriptRead().first, implsOf({arrived, last}));
  }
  EXPECT_EQ(scriptRead().first, implsOf({arrived, last}));
}

// An entry whose element becomes a proxy where it stands is left out as one that was stored so, whether the sequence
// held a proxy before or not, and it is found again in its place once what it stands for arrives.
TEST_F(ScriptedSequence, LeavesOutAnEntryThatHasBecomeAProxy) {
  auto const middle = VariableInfo::create(model);
  for (auto const& entry : {first, middle, last, middle}) info.push_back(entry);
  EXPECT_EQ(scriptRead().first, implsOf({first, middle, last, middle}));
  auto const gone = VariableInfo::create(model);
  auto const uuid = gone->getUuid();
  gone->destroy();
  middle->convertToProxy(gone->getPersistentProxyId(true));
  auto const [read, listed] = scriptRead();
  EXPECT_EQ(read, listed);
  EXPECT_EQ(read, implsOf({first, last}));
  EXPECT_EQ(info.valueCount(), 2);
  EXPECT_EQ(info.valueAt(1), last);
  EXPECT_THROW(info.valueAt(2), std::out_of_range);
  EXPECT_EQ(info.getAllValuesAndProxies().size(), 4);

  // Now that the sequence counts a proxy, one more entry becomes one, read from the end.
  info.push_back(waiting().first);
  EXPECT_EQ(info.valueAt(1), last);
  first->convertToProxy(waiting().first->getPersistentProxyId(true));
  EXPECT_EQ(info.valueCount(), 1);
  EXPECT_EQ(info.valueAt(0), last);
  EXPECT_EQ(scriptRead().second, implsOf({last}));

  auto const arrived = VariableInfo::create(model, uuid);
  EXPECT_EQ(scriptRead().first, implsOf({arrived, last, arrived}));
  EXPECT_EQ(info.getAllValues(), std::vector<ModelElement>({arrived, last, arrived}));
}

}  // namespace
}  // namespace tests
