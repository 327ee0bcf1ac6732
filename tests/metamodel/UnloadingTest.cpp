// This program is not linked with the library: it loads it, as a host does.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include "platform/model/Builder.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Operation.hpp"

namespace {

using namespace rk::zero;

/// GCC's unique symbols keep a library mapped as well, but only by accident.
bool isMarkedToStayMapped(void* library) {
  link_map const* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) return false;
  // The dynamic section has no length but ends with a DT_NULL entry. The mark is one bit of the
  // DT_FLAGS_1 entry, and a library without that entry is not marked.
  for (auto const* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_FLAGS_1) return entry->d_un.d_val & DF_1_NODELETE;
  }
  return false;
}

TEST(Unloading, FactoriesAndInvokersStayUsableAfterTheLibraryIsClosed) {
  auto const& registry = *meta::MetaRegistry::getInstance();
  auto* const library = dlopen(QV_LIBRARY, RTLD_NOW);
  ASSERT_TRUE(library) << dlerror();
  // Found by its mangled name, since nothing here refers to the library at link time.
  auto* const getInstance = dlsym(library, "_ZN31MetaPackageQv_data_source_cache11getInstanceEv");
  ASSERT_TRUE(getInstance) << dlerror();
  reinterpret_cast<void* (*)()>(getInstance)();
  EXPECT_TRUE(isMarkedToStayMapped(library));
  // Success only means that the handle was released. The builder and the operation used below run
  // code of the library, which therefore has to be mapped still.
  ASSERT_EQ(dlclose(library), 0);

  auto const model = Model::create();
  auto const type = element_cast<meta::Class>(registry.getType(u"qv.data.srccache.CacheConnectionManager"));
  auto const manager = type->instantiateBuilder(model)->create();
  // Taken by position, so the name is checked before it is invoked.
  auto const count = type->getOperations().back();
  ASSERT_EQ(count->getName(), u"getNumberOfConnections");
  EXPECT_EQ(manager->invoke(count, {}, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS),
            Value::create<std::uint64_t>(0));
}

}  // namespace
