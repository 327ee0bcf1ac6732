/*
 * Splits the words into the host's own and the script's, and gives only the former to the parser.
 * Requests for help or the version and usage errors leave as exceptions and come back as a status;
 * otherwise a filled `CommandLine` does.
 */
#include "host/CommandLine.hpp"

#include <string_view>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

namespace host {
namespace {

/// How many words are the host's own: all up to the script's name. The rest go to the script, however they look.
int countOwnWords(int argc, char const* const* argv) {
  // With `qvhost --trace a.lua -v`, the loop passes `--trace` and returns 3 at `a.lua`, so `-v` is
  // left to the script.
  for (int i = 1; i < argc; ++i) {
    std::string_view const word = argv[i];
    // The word after `--` is the script even when it starts with a dash. The bound matters when
    // `--` comes last.
    if (word == "--") return std::min(i + 2, argc);
    if (!word.starts_with('-')) return i + 1;
    // Skips CODE, which would otherwise be taken for the script's name.
    if (word == "-e") ++i;
  }
  return argc;
}

}  // namespace

std::variant<CommandLine, ExitStatus> parseCommandLine(int argc, char const* const* argv) {
  CommandLine line;
  std::string code;
  CLI::App app("Runs a Lua script against the classes of " QV_MODULE_NAME ".", "qvhost");
  app.set_version_flag("--version", "qvhost " QV_VERSION);
  app.add_flag("--trace", line.trace, "Write the log records to standard error");
  auto* const codeOption = app.add_option("-e", code, "Run CODE instead of a script")->type_name("CODE");
  auto* const scriptOption = app.add_option("SCRIPT", line.script, "The script; the ARGs that follow it are in `arg`")
                                 ->type_name("[ARG...]")
                                 ->excludes(codeOption);
  app.footer("Exits with 0; with 1 after an uncaught error; with 2 on wrong usage.");

  auto const ownWords = countOwnWords(argc, argv);
  try {
    app.parse(ownWords, argv);
    if (!*codeOption && !*scriptOption) throw CLI::RequiredError("SCRIPT or -e CODE");
    if (auto const fault = CLI::ExistingFile(line.script); *scriptOption && !fault.empty())
      throw CLI::ValidationError(fault);
  } catch (CLI::ParseError const& error) {
    // The parser's `exit` prints the text and gives 0 for help and version; its various error
    // codes all become one status.
    return app.exit(error) == 0 ? Succeeded : WrongUsage;
  }

  line.program = argv[0];
  // Set only when the option was given, since its presence is what chooses code over the script
  // file.
  if (*codeOption) line.code = code;
  line.arguments.assign(argv + ownWords, argv + argc);
  return line;
}

}  // namespace host
