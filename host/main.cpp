#include <cstdio>
#include <exception>

#include "host/CommandLine.hpp"
#include "host/Module.hpp"
#include "host/Script.hpp"
#include "platform/foundation/Logger.hpp"

namespace {

void traceToStandardError() {
  // Never destroyed, so that it also sees the records that are written while the process exits.
  [[gnu::used]] static auto* const sink =
      new foundation::log::TraceSink([](std::string const& channel, std::string const& text) {
        auto const line = channel + ": " + text + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
      });
}

}  // namespace

int main(int argc, char** argv) try {
  auto const parsed = host::parseCommandLine(argc, argv);
  if (auto const* status = std::get_if<host::ExitStatus>(&parsed)) return *status;
  auto const& line = std::get<host::CommandLine>(parsed);

  if (line.trace) traceToStandardError();
  host::loadModule(QV_MODULE_FILE, QV_MODULE_NAME);
  return host::runScript(line);
} catch (std::exception const& error) {
  std::fprintf(stderr, "qvhost: %s\n", error.what());
  return host::Failed;
}
