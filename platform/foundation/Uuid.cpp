#include "platform/foundation/Uuid.hpp"

#include <array>
#include <cstring>
#include <random>

#include <boost/uuid/name_generator_md5.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <pthread.h>

namespace foundation {
namespace {

std::mt19937_64 seededEngine() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
  return std::mt19937_64(seed);
}

std::mt19937_64& engine() {
  static std::mt19937_64 instance = [] {
    pthread_atfork(nullptr, nullptr, [] { engine() = seededEngine(); });
    return seededEngine();
  }();
  return instance;
}

}  // namespace

boost::uuids::uuid randomUuid() {
  auto& next = engine();
  std::array const bits{next(), next()};
  boost::uuids::uuid uuid{};
  std::memcpy(uuid.data, bits.data(), sizeof bits);
  uuid.data[6] = (uuid.data[6] & 0x0FU) | 0x40U;  // version
  uuid.data[8] = (uuid.data[8] & 0x3FU) | 0x80U;  // variant
  return uuid;
}

boost::uuids::uuid nameBasedUuid(std::string_view name) {
  return boost::uuids::name_generator_md5(boost::uuids::ns::oid())(name.data(), name.size());
}

std::string toText(boost::uuids::uuid const& uuid) { return boost::uuids::to_string(uuid); }

std::optional<boost::uuids::uuid> parseUuid(std::string_view text) {
  // Boost's generator also takes braces, and digits without hyphens.
  constexpr std::string_view form = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  auto const fits = [](char given, char wanted) {
    return wanted == '-' ? given == '-' : std::isxdigit(static_cast<unsigned char>(given)) != 0;
  };
  if (!std::equal(text.begin(), text.end(), form.begin(), form.end(), fits)) return std::nullopt;
  return boost::uuids::string_generator()(text.begin(), text.end());
}

}  // namespace foundation
