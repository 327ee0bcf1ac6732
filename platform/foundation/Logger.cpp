#include "platform/foundation/Logger.hpp"

#include <mutex>
#include <set>

#include <boost/log/attributes/attribute_value_impl.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sources/channel_logger.hpp>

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

  std::uint32_t levels() const { return sinks > 0 ? traceLevel : 0; }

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
};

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
  for (char const unit : text) text_ += unit == '\n' || unit == '\r' ? ' ' : unit;
}
void RecordText::append(std::u16string_view text) { append(fl::i18n::to_string(text)); }
void RecordText::append(boost::uuids::uuid const& uuid) { append(toText(uuid)); }

/// Takes its read-write lock while it opens a record, and only then. It has no severity, because Boost.Log keeps that
/// in a static that is gone before the last records are written.
template <std::same_as<char> Char>
struct basic_diagnostic_logger<Char>::Source : blog::sources::channel_logger_mt<std::string> {
  explicit Source(std::string_view channel) : channel_logger_mt(blog::keywords::channel = std::string(channel)) {}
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
void basic_diagnostic_logger<Char>::emit(std::function<void(RecordText&)> const& format) {
  auto record = source_->open_record();
  if (!record) return;
  RecordText text;
  format(text);
  record.attribute_values().insert(Channels::instance().messageAttribute,
                                   blog::attributes::make_attribute_value(text.str()));
  source_->push_record(std::move(record));
}

template class basic_diagnostic_logger<char>;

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
