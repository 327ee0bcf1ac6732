/*
 * Quotes each word for the shell, runs the line through `popen` and parses the first number
 * printed, throwing on failure.
 */
#pragma once

#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace benchmarks {

/// Runs a program, and returns the number that it prints.
inline double numberFrom(std::initializer_list<std::string> words) {
  std::string command;
  for (auto const& word : words) {
    command += " '";
    for (char const c : word) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += '\'';
  }

  double number = 0;
  auto* const output = popen(command.c_str(), "r");
  bool const read = output && std::fscanf(output, "%lf", &number) == 1;
  // `pclose` is tested before `read`, so an opened pipe is closed even when no number came.
  if (!output || pclose(output) != 0 || !read) throw std::runtime_error("This failed:" + command);
  return number;
}

}  // namespace benchmarks
