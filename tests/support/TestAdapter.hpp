#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/adapter/AdapterManagerV2.hpp"

namespace tests {

/// While one exists, `*.json` files go through it on their way to the JSON adapter.
///
///     TestAdapter adapter;
///     adapter.failNext(TestAdapter::Call::Write, TestAdapter::Fault::Error);
class TestAdapter {
 public:
  enum class Call { Configurations, Open, Close, Checksum, Read, Write };

  enum class Fault {
    Error,      ///< no configurations, an empty checksum, or an error with the key "Injected"
    Exception,  ///< raises `Injected`
  };

  enum class Role {
    Replace,  ///< it is the only adapter for these files
    Double,   ///< it comes after the JSON adapter, so that each section has two configurations
  };

  struct Injected : std::runtime_error {
    Injected() : std::runtime_error("injected fault") {}
  };

  struct Record {
    Call call;
    qv::data::adapter::Source source;  ///< for `Configurations`, with a section only when one was asked about
  };

  explicit TestAdapter(Role role = Role::Replace) : role_(role) {
    if (role == Role::Replace) Manager::unregisterAdapter(Manager::jsonAdapter());
    Manager::registerAdapter(relay_);
  }
  TestAdapter(TestAdapter const&) = delete;
  ~TestAdapter() {
    relay_->owner = nullptr;  // it may yet be told of a close
    Manager::unregisterAdapter(relay_);
    if (role_ == Role::Replace) Manager::registerAdapter(Manager::jsonAdapter());
  }

  /// Makes one call fail, without reaching the file: the `nth` from now on, counting from 1.
  void failNth(std::size_t nth, Fault fault) { plan_ = {std::nullopt, nth, fault}; }
  /// The same, counting only calls of one kind.
  void failNext(Call call, Fault fault, std::size_t nth = 1) { plan_ = {call, nth, fault}; }

  std::size_t count(Call call) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](Record const& record) { return record.call == call; }));
  }

  bool readable = true;
  bool writable = true;
  std::vector<Record> calls;
  std::optional<Record> failed;               ///< the last call that was made to fail
  std::function<void(Record const&)> before;  ///< also runs for a call that is made to fail
  std::function<void(Record const&)> after;

 private:
  using Manager = qv::data::adapter::AdapterManagerV2;
  using Source = qv::data::adapter::Source;
  using AdapterError = qv::data::adapter::AdapterError;
  using Transfer = qv::data::adapter::Transfer;
  using Sections = std::vector<qv::data::adapter::SectionAccess>;

  struct Plan {
    std::optional<Call> only;
    std::size_t remaining = 0;
    Fault fault = Fault::Error;
  };

  struct Relay final : qv::data::adapter::Adapter {
    explicit Relay(TestAdapter* owner) : owner(owner) {}

    bool handles(std::u16string const& file) const override { return json->handles(file); }

    Sections sections(std::u16string const& file) override {
      return restricted(pass({Call::Configurations, {file, {}}}, Sections(), [&] { return json->sections(file); }));
    }

    Sections sectionsNamed(std::u16string const& file, std::u16string const& section) override {
      return restricted(pass({Call::Configurations, {file, section}}, Sections(),
                             [&] { return json->sectionsNamed(file, section); }));
    }

    Sections restricted(Sections found) const {
      for (auto& access : found) {
        access.canRead &= owner->readable;
        access.canWrite &= owner->writable;
      }
      return found;
    }

    AdapterError open(Source const& source) override {
      return pass({Call::Open, source}, injected(source), [&] { return json->open(source); });
    }

    AdapterError close(Source const& source) override {
      return pass({Call::Close, source}, injected(source), [&] { return json->close(source); });
    }

    std::u16string checksum(Source const& source) override {
      return pass({Call::Checksum, source}, std::u16string(), [&] { return json->checksum(source); });
    }

    Transfer read(Source const& source, inWorkSpace_tag& workspace) override {
      Transfer const refusal{injected(source)};
      return pass({Call::Read, source}, refusal,
                  [&] { return owner->readable ? json->read(source, workspace) : refusal; });
    }

    Transfer write(Source const& source, inWorkSpace_tag const& workspace, std::u16string const& expected) override {
      Transfer const refusal{injected(source)};
      return pass({Call::Write, source}, refusal,
                  [&] { return owner->writable ? json->write(source, workspace, expected) : refusal; });
    }

    static AdapterError injected(Source const& source) {
      return resource_core::Message<"tests", "Injected", 1>(source.file);
    }

    template <class Result>
    Result pass(Record const& record, Result failure, auto const& call) {
      if (!owner) return call();
      if (!owner->admit(record)) return failure;
      Result result = call();
      if (auto const callback = owner->after) callback(record);
      return result;
    }

    TestAdapter* owner;
    std::shared_ptr<Adapter> json = Manager::jsonAdapter();
  };

  /// False when the call is to fail by error.
  bool admit(Record const& record) {
    calls.push_back(record);
    // A copy, so that a callback can replace itself.
    if (auto const callback = before) callback(record);
    if (plan_.remaining == 0 || plan_.only.value_or(record.call) != record.call || --plan_.remaining > 0) return true;
    failed = record;
    if (plan_.fault == Fault::Exception) throw Injected();
    return false;
  }

  Role role_;
  Plan plan_;
  std::shared_ptr<Relay> relay_ = std::make_shared<Relay>(this);
};

}  // namespace tests
