/*
 * Drives AdapterManagerV2 against a JSON file in a temporary directory: finding adapters, counting
 * open sources, and moving section A into a container and back. load() leaves a checksum in the
 * container, and save() reports a change on disk when the file no longer matches. Several tests
 * create a TestAdapter, which takes part from then on and can inject faults or alter the file
 * after a transfer.
 */
#include <gtest/gtest.h>

#include "platform/adapter/AdapterManagerV2.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/TestAdapter.hpp"

namespace tests {
namespace {

using namespace qv::data::adapter;
using Manager = AdapterManagerV2;
using Call = TestAdapter::Call;
using Fault = TestAdapter::Fault;

class AdapterManager : public testing::Test {
 protected:
  // The container fills this very workspace, so tests can look at the loaded data directly.
  AdapterManager() { container->setDataCache(workspace); }

  AdapterError load() { return Manager::getData(file, u"A", container, u"", model); }
  AdapterError save() { return Manager::writeData(file, u"A", container, report, model); }

  std::vector<SectionAccess> configurations(std::u16string const& path) const {
    std::vector<SectionAccess> found;
    for (auto const& config : Manager::getAdapterConfig(path, model)) {
      found.push_back({config->getSection(), config->canRead(), config->canWrite()});
    }
    return found;
  }

  // The order matters: the file is written into the directory, and the container and the report
  // are created in the model.
  TemporaryDirectory directory;
  std::u16string file = directory.write("data.json", R"({"A": {"x": 1}})");
  rk::zero::Model model = rk::zero::Model::create();
  DataContainer container = DataContainer::create(model);
  ChangeReport report = ChangeReport::create(model);
  inWorkSpacePointer workspace = inCreateWorkspace(100);
};

TEST_F(AdapterManager, AFileOfUnknownTypeExistsButHasNoAdapter) {
  EXPECT_FALSE(Manager::doesSourceExist(directory.name("missing.json")));
  // A null character at the end must not be cut off, or the name would match the existing file.
  EXPECT_FALSE(Manager::doesSourceExist(file + u'\0'));
  file = directory.write("data.txt", R"({"A": {}})");
  EXPECT_TRUE(Manager::doesSourceExist(file));
  std::vector<std::string> records;
  {
    foundation::log::TraceSink const sink([&](std::string const& channel, std::string const& text) {
      if (channel == "qvdataadapter::Manager") records.push_back(text);
    });
    EXPECT_TRUE(configurations(file).empty());
    EXPECT_TRUE(Manager::getAdapterConfig(file, u"A", rk::zero::Model::createTransientModel()).empty());
  }
  // The user whom "NoReadingAdaptersFound" sends to the log finds the reason there, once.
  EXPECT_EQ(records, std::vector{"'" + fl::i18n::to_string(file) + "' is of a type that no adapter knows."});
  EXPECT_EQ(Manager::getChecksum(file, u"A"), u"");

  foundation::Diagnostic diagnostic;
  *diagnostic.out() = AdapterError::convertAdapterErrorsToDiagnostic({load(), {}, save()});
  // The empty error in the middle adds nothing, so three results give two messages.
  EXPECT_EQ(diagnostic->items, std::vector<resource_core::BaseMsgID>(2, messages::NoAdapter(file)));
}

TEST_F(AdapterManager, EachCallGoesToAnAdapterThatIsAble) {
  TestAdapter reader;
  TestAdapter writer(TestAdapter::Role::Double);
  // Leaves one adapter that only reads and one that only writes, so loading and saving must each
  // pass over one of them.
  reader.writable = writer.readable = false;
  EXPECT_EQ(configurations(file), (std::vector<SectionAccess>{{u"A", true, false}, {u"A", false, true}}));
  EXPECT_FALSE(load().hasErrors());
  EXPECT_FALSE(save().hasErrors());
}

TEST_F(AdapterManager, CountsOpensThatSucceedAndEveryClose) {
  TestAdapter adapter;
  for (int i = 0; i < 2; ++i) Manager::openSource(file, u"A", {});
  adapter.failNext(Call::Open, Fault::Error);
  EXPECT_RAISES("Injected", Manager::openSource(file, u"A", {}));
  adapter.failNth(1, Fault::Exception);
  EXPECT_THROW(Manager::openSource(file, u"A", {}), TestAdapter::Injected);
  // Four attempts, of which one reported an error and one threw, so two count.
  EXPECT_EQ(Manager::getOpenCount(file, u"A"), 2u);
  EXPECT_EQ(Manager::getOpenCount(file, u"B"), 0u);

  adapter.failNext(Call::Close, Fault::Exception);
  EXPECT_THROW(Manager::closeSource(file, u"A", {}), TestAdapter::Injected);
  // The close threw but still counts, which takes the number from 2 to 1.
  EXPECT_EQ(Manager::getOpenCount(file, u"A"), 1u);
  // One more close than there are open sources. The count stops at 0 and does not wrap or go
  // negative.
  for (int i = 0; i < 2; ++i) Manager::closeSource(file, u"A", {});
  EXPECT_EQ(Manager::getOpenCount(file, u"A"), 0u);
  EXPECT_EQ(adapter.count(Call::Close), 2u);
}

TEST_F(AdapterManager, LoadingReplacesTheContentAllOrNothing) {
  workspace->assign("old", real(1));
  ASSERT_FALSE(load().hasErrors());
  EXPECT_FALSE(workspace->find("old"));
  auto const checksum = container->getChecksum();

  // The second 'y' makes the load fail. The 'x' before it is valid, but must not come through
  // alone: the workspace keeps 1 and not 2.
  directory.write("data.json", R"({"A": {"x": 2, "y": 3, "y": 4}})");
  EXPECT_TRUE(load().hasErrors());
  EXPECT_EQ(workspace->size(), 1u);
  EXPECT_TRUE(same(workspace->find("x"), whole(1)));
  EXPECT_EQ(container->getChecksum(), checksum);
}

TEST_F(AdapterManager, ChecksumsAreOfWhatWasTransferredNotOfWhatCameAfter) {
  TestAdapter adapter;
  std::u16string transferred;
  // Runs after each transfer: it notes the checksum of the file as transferred, then rewrites the
  // file with a number that grows with the calls, so that the content differs.
  adapter.after = [&](auto const& record) {
    transferred = Manager::jsonAdapter()->checksum(record.source);
    directory.write("data.json", R"({"A": {"x": )" + std::to_string(adapter.calls.size() + 1) + "}}");
  };
  load();
  EXPECT_EQ(container->getChecksum(), transferred);
  EXPECT_TRUE(save().isChangedOnDisk());
  // The refused save leaves no checksum in the report.
  EXPECT_EQ(report->getChecksum(), u"");

  // Takes the interference away for one load and one save, so that file and checksum agree again
  // before it returns.
  auto const interfere = std::exchange(adapter.after, nullptr);
  load();
  EXPECT_FALSE(save().hasErrors());
  adapter.after = interfere;
  EXPECT_FALSE(save().hasErrors());
  // The checksum of what was written, although the file has been altered since. The next save
  // notices that.
  EXPECT_EQ(report->getChecksum(), transferred);
  EXPECT_TRUE(save().isChangedOnDisk());
}

TEST_F(AdapterManager, AContainerThatHoldsNoReadingCannotWipeTheSection) {
  // Nothing was loaded yet. Saving the empty workspace would remove the 'x' from the file.
  EXPECT_TRUE(save().hasErrors());
  load();
  container->clearData();
  EXPECT_EQ(workspace->size(), 0u);
  EXPECT_TRUE(save().hasErrors());

  using namespace rk::zero;
  // The instance is not used; the call comes before the lookup of the type by name.
  MetaPackageQv_data_adapter::getInstance();
  auto const type = meta::MetaRegistry::getInstance()->getType(u"qv.data.adapter.DataContainer");
  // Made through reflection and given no workspace, unlike the fixture's container. Clearing it
  // must work all the same.
  container = element_cast<DataContainer>(element_cast<meta::Class>(type)->instantiateBuilder(model)->create());
  container->clearData();
  EXPECT_TRUE(save().hasErrors());
  // None of the refused saves has touched the file.
  EXPECT_EQ(directory.read("data.json"), R"({"A": {"x": 1}})");

  EXPECT_FALSE(load().hasErrors());
  EXPECT_EQ(container->getDataCache()->size(), 1u);
}

TEST_F(AdapterManager, DestroyingAContainerReleasesItsDataUnlessThatIsUndone) {
  container->setDataModel(rk::zero::Model::create());
  load();
  {
    auto const abandoned = model->beginTransaction();
    // No handle outside the container refers to this model, so the rollback has to bring back what
    // would otherwise be gone.
    container->setDataModel({});
    EXPECT_FALSE(save().hasErrors());
    container->destroy();
  }
  EXPECT_EQ(container->getDataCache(), workspace);
  EXPECT_TRUE(container->getDataModel());
  EXPECT_FALSE(save().hasErrors());

  container->destroy();
  // Only the fixture's own pointer is left, so the destroyed container has let go of the
  // workspace.
  EXPECT_EQ(workspace.use_count(), 1);
  EXPECT_FALSE(container->getDataModel());
}

}  // namespace
}  // namespace tests
