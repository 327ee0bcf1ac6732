#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host {

enum ExitStatus { Succeeded = 0, Failed = 1, WrongUsage = 2 };

struct CommandLine {
  std::string program;
  bool trace = false;
  /// What to run: the code when there is some, else the script file.
  std::optional<std::string> code;
  std::string script;
  std::vector<std::string> arguments;
};

/// When there is nothing to run, prints the help, the version or what is wrong, and gives the status to exit with.
std::variant<CommandLine, ExitStatus> parseCommandLine(int argc, char const* const* argv);

}  // namespace host
