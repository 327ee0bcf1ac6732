#pragma once

// Regular files, read without surprises and replaced in one step. Failures raise `std::runtime_error`.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace qv::data::adapter::json {

/// What the file system says about a file's identity and last change.
struct Stamp {
  explicit Stamp(struct stat const& status);
  bool operator==(Stamp const&) const = default;

  dev_t device;
  ino_t inode;
  std::size_t size;
  std::chrono::nanoseconds modified;
  std::chrono::nanoseconds changed;  ///< which no program can put back
};

/// Bytes of a file, followed by zeros that a parser may run into.
class PaddedText {
 public:
  static constexpr std::size_t padding = 64;

  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  friend class DataFile;

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

/// Owns a file descriptor.
class Descriptor {
 public:
  /// Raises the failure of the call that gave no descriptor.
  explicit Descriptor(int descriptor);
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  ~Descriptor();

  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

/// One version of a file: a rename over its path leaves it as it is.
class DataFile {
 public:
  /// The largest file that the parser takes.
  static constexpr std::size_t maxSize = UINT32_MAX;

  /// Refuses anything but a regular file, without waiting for it.
  static DataFile open(std::filesystem::path const& path);

  /// Opens the file's latest version with an advisory lock, which lasts as long as the object. Waits for it.
  static DataFile lock(std::filesystem::path const& path);

  /// What the file system says of whatever has the name now. Raises when it cannot tell.
  static Stamp stampOf(std::filesystem::path const& path);

  /// Whether the file has a write permission bit, and this process may replace it.
  static bool isWritable(std::filesystem::path const& path);

  /// As it was on opening.
  Stamp stamp() const { return Stamp(status_); }

  /// Whether any change after opening is sure to give another stamp. Time stamps are coarse, so it is not when the last
  /// change was only just made.
  bool isSettled() const;

  /// Gives less where the file has become shorter.
  PaddedText read(std::size_t offset, std::size_t size) const;
  PaddedText read() const { return read(0, stamp().size); }

  /// Puts a new file with the same owner and permissions in place of a locked one, whose bytes were `basis` when the
  /// new content was made from them. Returns false, and does not, when a program that ignores the lock has changed the
  /// file meanwhile: its stamp, or its bytes, which are compared last. A change after that is not seen.
  bool replace(std::string_view content, std::string_view basis) const;

  /// Makes a replacement survive a power failure.
  void syncFolder() const;

 private:
  DataFile(std::filesystem::path path, int access);

  bool isCurrent() const;
  /// Whether the file's bytes are these, as they are now.
  bool holds(std::string_view bytes) const;
  /// Fills `into` from the offset on; gives less where the file ends sooner. Returns the number of bytes.
  std::size_t readInto(char* into, std::size_t offset, std::size_t size) const;

  std::filesystem::path path_;
  std::chrono::nanoseconds openedAt_;
  Descriptor descriptor_;
  struct stat status_ {};
};

}  // namespace qv::data::adapter::json
