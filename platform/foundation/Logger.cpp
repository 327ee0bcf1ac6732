#include "platform/foundation/Logger.hpp"

#include <mutex>
#include <set>
#include <shared_mutex>

#include <boost/log/attributes/attribute_value_impl.hpp>
#include <boost/log/attributes/constant.hpp>
#include <boost/log/attributes/mutable_constant.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>

#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"

namespace foundation::log {
namespace {

namespace blog = boost::log;

/// Never destroyed, and it holds all that a record needs of Boost.Log: records are written as late as process exit.
struct Channels {
  static Channels& instance() {
    static auto* const channels = new Channels;
    return *channels;
  }

  std::uint32_t levels() const { return sinks > 0 && !closed ? traceLevel : 0; }

  void countSink(int change) {
    std::scoped_lock const lock(mutex);
    sinks += change;
    for (auto* channel : all) channel->setEnabledLevels(levels());
  }

  blog::core_ptr const core = blog::core::get();
  blog::attribute_name const channelAttribute{"Channel"};
  blog::attribute_name const messageAttribute{"Message"};
  std::mutex mutex;
  std::set<basic_diagnostic_logger<char>*> all;
  int sinks = 0;
  bool closed = false;
};

/// Silences the channels when the platform's statics go: after those of every module, and before those of Boost.
struct Closer {
  ~Closer() {
    Channels::instance().closed = true;
    Channels::instance().countSink(0);
  }
} const closer;

class ReceiverBackend : public blog::sinks::basic_sink_backend<blog::sinks::synchronized_feeding> {
 public:
  explicit ReceiverBackend(TraceSink::Receiver receiver) : receiver_(std::move(receiver)) {}

  void consume(blog::record_view const& record) {
    auto const channel = record[Channels::instance().channelAttribute].extract<std::string>();
    auto const text = record[Channels::instance().messageAttribute].extract<std::string>();
    if (channel && text) receiver_(*channel, *text);
  }

 private:
  TraceSink::Receiver receiver_;
};

}  // namespace

void RecordText::append(std::string_view text) {
  // A record is one line, whatever the names in it hold.
  text_ += fl::i18n::printable(text);
}
void RecordText::append(std::u16string_view text) { append(fl::i18n::to_string(text)); }
void RecordText::append(boost::uuids::uuid const& uuid) { append(toText(uuid)); }

/// Not one of Boost's severity loggers: their per-thread level is gone before the last records of a process are
/// written.
template <std::same_as<char> Char>
struct basic_diagnostic_logger<Char>::Source {
  explicit Source(std::string_view channel) {
    attributes.insert("Channel", blog::attributes::make_constant(std::string(channel)));
    attributes.insert("Severity", severity);
  }

  blog::record open(std::uint32_t level) {
    std::scoped_lock const lock(mutex);
    severity.set(level);
    return Channels::instance().core->open_record(attributes);
  }

  std::shared_mutex mutex;
  blog::attributes::mutable_constant<std::uint32_t> severity{0};
  blog::attribute_set attributes;
};

template <std::same_as<char> Char>
basic_diagnostic_logger<Char>::basic_diagnostic_logger(std::string_view channel)
    : source_(std::make_unique<Source>(channel)) {
  auto& channels = Channels::instance();
  std::scoped_lock const lock(channels.mutex);
  channels.all.insert(this);
  setEnabledLevels(channels.levels());
}

template <std::same_as<char> Char>
basic_diagnostic_logger<Char>::~basic_diagnostic_logger() {
  auto& channels = Channels::instance();
  std::scoped_lock const lock(channels.mutex);
  channels.all.erase(this);
}

template <std::same_as<char> Char>
void basic_diagnostic_logger<Char>::emit(std::uint32_t level, std::function<void(RecordText&)> const& format) {
  // Asked before the lock, so that a core that is switched off costs no more than a disabled channel.
  if (!Channels::instance().core->get_logging_enabled()) return;
  auto record = source_->open(level);
  if (!record) return;
  RecordText text;
  format(text);
  record.attribute_values().insert(Channels::instance().messageAttribute,
                                   blog::attributes::make_attribute_value(text.str()));
  Channels::instance().core->push_record(std::move(record));
}

template class basic_diagnostic_logger<char>;

bool isTracing() {
  auto& channels = Channels::instance();
  std::scoped_lock const lock(channels.mutex);
  return channels.levels() != 0;
}

struct TraceSink::Attachment {
  boost::shared_ptr<blog::sinks::sink> sink;
};

TraceSink::TraceSink(Receiver receiver) : attachment_(std::make_unique<Attachment>()) {
  attachment_->sink = boost::make_shared<blog::sinks::synchronous_sink<ReceiverBackend>>(
      boost::make_shared<ReceiverBackend>(std::move(receiver)));
  Channels::instance().core->add_sink(attachment_->sink);
  Channels::instance().countSink(+1);
}

TraceSink::~TraceSink() {
  Channels::instance().countSink(-1);
  Channels::instance().core->remove_sink(attachment_->sink);
}

}  // namespace foundation::log
