/*
 * Checks that a process can exit cleanly with a connection still open, whether its model is
 * destroyed before or after the library's managers. Each case opens the connection in a child
 * process that calls exit, and the parent compares the exit code and the trace on standard error.
 * For the late order, a handler registered before main deletes the model and turns what it finds
 * into the exit code.
 */
#include <cstdlib>

#include <unistd.h>

#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

/// A client's model that outlives the library's statics.
Model* lateModel = nullptr;

// Without a late model this returns and leaves the exit code alone. Otherwise both managers must
// be gone before the delete and still be gone after it, so one brought back by closing the
// connection gives 1.
void releaseLateModel(int, void*) {
  if (!lateModel) return;
  bool const managersWereGone = !DataCacheManager::findInstance() && !CacheConnectionManager::findInstance();
  delete lateModel;
  _exit(managersWereGone && !DataCacheManager::isInstantiated() && !CacheConnectionManager::findInstance() ? 0 : 1);
}

// Registered before any library is initialised, so that it runs after all their statics are gone.
[[gnu::used, gnu::section(".preinit_array")]] void (*const registerLateRelease)() = [] {
  // Exit handlers run in the reverse order of their registration, so the first one registered runs
  // last.
  on_exit(releaseLateModel, nullptr);
};

void traceToStandardError() {
  // The sink is never deleted, so it can still write while other statics are being destroyed.
  static auto const* const sink = new foundation::log::TraceSink(
      [](std::string const&, std::string const& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
  (void)sink;
}

using ProcessExit = CacheTest;

TEST_F(ProcessExit, ClosesConnectionsBeforeTheManagersGo) {
  auto const a = source("a.json");
  auto const exitWithConnection = [&] {
    // std::exit does not unwind the stack, so a local model would never be destroyed; a static one
    // is.
    static auto const early = Model::create();
    CacheConnection::createConnection({a}, early);
    traceToStandardError();
    std::exit(0);
  };
  EXPECT_EXIT(exitWithConnection(), testing::ExitedWithCode(0), "Unregister uuid.*--- aboutToDestroy");
}

TEST_F(ProcessExit, ClosesConnectionsAfterTheManagersHaveGone) {
  auto const a = source("a.json");
  auto const exitWithConnection = [&] {
    // No static owns this copy, so only the exit handler deletes it.
    lateModel = new Model(Model::create());
    CacheConnection::createConnection({a}, *lateModel);
    traceToStandardError();
    // The 2 shows whether the handler did its work: the expected 0 can only come from its own
    // _exit.
    std::exit(2);
  };
  EXPECT_EXIT(exitWithConnection(), testing::ExitedWithCode(0), "--- aboutToDestroy");
}

}  // namespace
}  // namespace tests
