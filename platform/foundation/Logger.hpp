#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <boost/uuid/uuid.hpp>

#include "platform/foundation/Api.hpp"

/// Log channels over Boost.Log. A level is one bit of a channel's mask; every channel starts with none enabled.
namespace foundation::log {

inline constexpr std::uint32_t traceLevel = 8;

/// The text of a record that is being written.
class QV_API RecordText {
 public:
  void append(std::string_view text);
  void append(std::u16string_view text);
  void append(boost::uuids::uuid const& uuid);
  std::string const& str() const { return text_; }

 private:
  std::string text_;
};

/// One named channel.
template <std::same_as<char> Char>
class QV_API basic_diagnostic_logger {
 public:
  explicit basic_diagnostic_logger(std::string_view channel);
  ~basic_diagnostic_logger();

  /// Whether a record at the level would be written now, so that a caller can skip the work of one that would not.
  bool enabled(std::uint32_t level) const { return (enabledLevels_.load(std::memory_order_relaxed) & level) != 0; }

  /// Writes the parts as one record. With the level disabled this is one load and one test: nothing is formatted.
  template <class... Parts>
  void write(std::uint32_t level, Parts const&... parts) {
    if (enabled(level)) [[unlikely]] {
      emit(level, [&](RecordText& text) { (text.append(parts), ...); });
    }
  }

  template <class... Parts>
  void trace(Parts const&... parts) {
    write(traceLevel, parts...);
  }

  void setEnabledLevels(std::uint32_t mask) { enabledLevels_ = mask; }

 private:
  struct Source;

  void emit(std::uint32_t level, std::function<void(RecordText&)> const& format);

  std::atomic<std::uint32_t> enabledLevels_ = 0;
  std::unique_ptr<Source> source_;
};

extern template class basic_diagnostic_logger<char>;

/// Whether a `TraceSink` receives the records now.
QV_API bool isTracing();

/// While one exists, all channels, also those made later, have the trace level enabled, and it receives their records.
class QV_API TraceSink {
 public:
  using Receiver = std::function<void(std::string const& channel, std::string const& text)>;

  explicit TraceSink(Receiver receiver);
  ~TraceSink();

 private:
  struct Attachment;
  std::unique_ptr<Attachment> attachment_;
};

}  // namespace foundation::log
