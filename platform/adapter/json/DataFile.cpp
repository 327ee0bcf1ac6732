#include "platform/adapter/json/DataFile.hpp"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/adapter/json/Checksum.hpp"
#include "platform/foundation/Text.hpp"

namespace qv::data::adapter::json {
namespace {

using namespace std::chrono_literals;
using std::filesystem::path;

[[noreturn]] void raiseLastError() { throw std::runtime_error(std::generic_category().message(errno) + '.'); }

/// Makes a system call, again when a signal interrupts it, and raises its failure.
auto checked(auto const& call) {
  for (;;) {
    if (auto const result = call(); result >= 0) return result;
    if (errno != EINTR) raiseLastError();
  }
}

std::chrono::nanoseconds toDuration(timespec time) {
  // A modification time can be set to anything, also beyond what nanoseconds can count.
  constexpr time_t limit = 9'000'000'000;
  return std::chrono::seconds(std::clamp(time.tv_sec, -limit, limit)) + std::chrono::nanoseconds(time.tv_nsec);
}

void requireRegular(struct stat const& status) {
  if (!S_ISREG(status.st_mode)) throw std::runtime_error("It is not a regular file.");
}

int openRegular(path const& file, int access) {
  // Opening a pipe or a device can have effects. The flags are for one that takes the file's place just now.
  struct stat status {};
  checked([&] { return stat(file.c_str(), &status); });
  requireRegular(status);
  return open(file.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void requireHandledSize(std::size_t size) {
  if (size > DataFile::maxSize) throw std::runtime_error("A data file must be smaller than 4 GB.");
}

bool mayAccess(path const& file, int access) { return faccessat(AT_FDCWD, file.c_str(), access, AT_EACCESS) == 0; }

/// Filling a large new buffer costs more in page faults than in copying. This is only a hint.
void preferHugePages(void* buffer, std::size_t size) {
  constexpr std::size_t hugePage = 2 << 20;
  if (std::align(hugePage, hugePage, buffer, size)) madvise(buffer, size - size % hugePage, MADV_HUGEPAGE);
}

void copyAccessList(int from, int to) {
  constexpr char attribute[] = "system.posix_acl_access";
  std::string list(XATTR_SIZE_MAX, '\0');
  if (auto const size = fgetxattr(from, attribute, list.data(), list.size()); size > 0) {
    checked([&] { return fsetxattr(to, attribute, list.data(), static_cast<std::size_t>(size), 0); });
  } else {
    fremovexattr(to, attribute);  // one that it inherited from the folder
  }
}

/// The next version of a file while it is being written. Its name follows from the file's, so that a save removes what
/// a killed one left behind; the file's lock keeps two saves from using it at once.
class Draft {
 public:
  explicit Draft(path const& file)
      : path_(file.parent_path() / (".saving-" + fl::i18n::to_string(checksumOf(file.filename().native())))),
        descriptor_(create(path_)) {}

  ~Draft() {
    // Once it is renamed, the next save may be using the name already.
    struct stat own {};
    struct stat named {};
    if (fstat(get(), &own) == 0 && lstat(path_.c_str(), &named) == 0 && own.st_ino == named.st_ino) {
      unlink(path_.c_str());
    }
  }

  int get() const { return descriptor_.get(); }

  void write(std::string_view content) const {
    while (!content.empty()) {
      content.remove_prefix(
          static_cast<std::size_t>(checked([&] { return ::write(get(), content.data(), content.size()); })));
    }
  }

  void takePermissionsOf(int original, struct stat const& status) const {
    // Only a privileged process can give a file away; any other can at best keep the group.
    for (auto const owner : {status.st_uid, static_cast<uid_t>(-1)}) {
      if (fchown(get(), owner, status.st_gid) == 0) break;
    }
    copyAccessList(original, get());
    checked([&] { return fchmod(get(), status.st_mode & ALLPERMS); });
  }

  void renameTo(path const& file) const {
    checked([&] { return rename(path_.c_str(), file.c_str()); });
  }

 private:
  static int create(path const& name) {
    unlink(name.c_str());
    return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  }

  path path_;
  Descriptor descriptor_;
};

}  // namespace

Stamp::Stamp(struct stat const& status)
    : device(status.st_dev),
      inode(status.st_ino),
      size(static_cast<std::size_t>(status.st_size)),
      modified(toDuration(status.st_mtim)),
      changed(toDuration(status.st_ctim)) {}

Descriptor::Descriptor(int descriptor) : descriptor_(descriptor) {
  if (descriptor < 0) raiseLastError();
}

Descriptor::~Descriptor() {
  if (descriptor_ >= 0) close(descriptor_);
}

DataFile::DataFile(path path, int access)
    : path_(std::move(path)),
      openedAt_(std::chrono::system_clock::now().time_since_epoch()),
      descriptor_(openRegular(path_, access)) {
  checked([&] { return fstat(descriptor_.get(), &status_); });
  requireRegular(status_);
  requireHandledSize(stamp().size);
}

DataFile DataFile::open(path const& path) { return {path, O_RDONLY}; }

DataFile DataFile::lock(path const& path) {
  // The lock belongs to one version of the file. Whoever held it before has most likely put a newer one in its place.
  for (;;) {
    // A link is followed, not replaced. Network file systems lock only what is open for writing.
    DataFile file(canonical(path), mayAccess(path, W_OK) ? O_RDWR : O_RDONLY);
    checked([&] { return flock(file.descriptor_.get(), LOCK_EX); });
    if (file.isCurrent()) return file;
  }
}

Stamp DataFile::stampOf(path const& path) {
  struct stat status {};
  checked([&] { return stat(path.c_str(), &status); });
  return Stamp(status);
}

bool DataFile::isWritable(path const& path) {
  std::error_code error;
  auto const target = canonical(path, error);
  struct stat file {};
  struct stat folder {};
  if (error || stat(target.c_str(), &file) != 0 || stat(target.parent_path().c_str(), &folder) != 0) return false;

  auto const user = geteuid();
  bool const mayUnlink = !(folder.st_mode & S_ISVTX) || user == 0 || user == file.st_uid || user == folder.st_uid;
  return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) && mayUnlink &&
         mayAccess(target.parent_path(), R_OK | W_OK | X_OK);
}

bool DataFile::isSettled() const {
  // The kernel's clock for time stamps ticks at least every 10 ms. Some file systems count in steps of 10 ms too, and
  // those without fractions in steps of up to two seconds.
  auto const uncertainty = status_.st_ctim.tv_nsec == 0 ? 2030ms : 30ms;
  return stamp().changed + uncertainty < openedAt_;
}

bool DataFile::isCurrent() const {
  struct stat status {};
  return stat(path_.c_str(), &status) == 0 && Stamp(status) == stamp();
}

std::size_t DataFile::readInto(char* into, std::size_t offset, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    auto const count =
        checked([&] { return pread(descriptor_.get(), into + done, size - done, static_cast<off_t>(offset + done)); });
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

PaddedText DataFile::read(std::size_t offset, std::size_t size) const {
  PaddedText text;
  text.bytes_ = std::make_unique_for_overwrite<char[]>(size + PaddedText::padding);
  preferHugePages(text.bytes_.get(), size);
  text.size_ = readInto(text.bytes_.get(), offset, size);
  std::fill_n(&text.bytes_[text.size_], PaddedText::padding, '\0');
  return text;
}

bool DataFile::holds(std::string_view bytes) const {
  // In pieces, so that a large file is not held twice.
  constexpr std::size_t piece = 1 << 20;
  auto const buffer = std::make_unique_for_overwrite<char[]>(std::min(piece, bytes.size()));
  for (std::size_t offset = 0; offset < bytes.size(); offset += piece) {
    auto const expected = bytes.substr(offset, piece);
    if (readInto(buffer.get(), offset, expected.size()) != expected.size() ||
        expected != std::string_view(buffer.get(), expected.size())) {
      return false;
    }
  }
  return true;
}

bool DataFile::replace(std::string_view content, std::string_view basis) const {
  requireHandledSize(content.size());
  Draft const draft(path_);
  draft.write(content);
  draft.takePermissionsOf(descriptor_.get(), status_);
  checked([&] { return fsync(draft.get()); });
  // A program that writes through a shared map of the file changes neither its size nor, once the page is dirty, its
  // times: only its bytes tell.
  if (!isCurrent() || !holds(basis)) return false;
  draft.renameTo(path_);
  return true;
}

void DataFile::syncFolder() const {
  Descriptor const folder(::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems have no such operation.
  checked([&] { return fsync(folder.get()) == 0 || errno == EINVAL ? 0 : -1; });
}

}  // namespace qv::data::adapter::json
