#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/foundation/Text.hpp"

namespace tests {

/// A directory of real files, removed with the object. Its path is canonical.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    auto pattern = (std::filesystem::temp_directory_path() / "qv-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path_ = std::filesystem::canonical(pattern);
  }
  TemporaryDirectory(TemporaryDirectory const&) = delete;
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path const& path() const { return path_; }

  /// The full name of a file in the directory, as the host writes it.
  std::u16string name(std::string_view file) const { return fl::i18n::to_ustring((path_ / file).native()); }

  /// Returns the file's full name.
  std::u16string write(std::string_view file, std::string_view content) const {
    std::ofstream(path_ / file, std::ios::binary) << content;
    return name(file);
  }

  std::string read(std::string_view file) const {
    std::ostringstream content;
    content << std::ifstream(path_ / file, std::ios::binary).rdbuf();
    return content.str();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tests
