// Doubles the controller's gain in the file car.json of the working directory.
#include <iostream>

#include <qv/data/srccache/CacheConnection.hpp>

namespace {

// A whole number in the file is read as an int64, or as a uint64 above that range, and any other number as a double.
void printNumber(nvArray_tag const& number) {
  if (auto const* whole = number.as<std::vector<std::int64_t>>()) {
    std::cout << whole->front();
  } else if (auto const* large = number.as<std::vector<std::uint64_t>>()) {
    std::cout << large->front();
  } else {
    std::cout << number.elements<double>().front();
  }
}

}  // namespace

int main() try {
  using namespace qv::data::srccache;
  auto const model = rk::zero::Model::create();
  auto const source = DataSourceInfo::createObject(u"car.json", u"Controller", model);
  auto const conn = CacheConnection::createConnection({source}, model);

  auto const doubled = matrix::from_vorlax(conn->evalinExprInSource(source, u"gain * 2"));
  conn->assignInVariable(u"gain", doubled.get(), source);
  conn->saveChanges();

  for (auto const& hit : conn->getDataByName(u"gain", model)) {
    std::cout << "gain = ";
    printNumber(*hit->getValue());
    std::cout << '\n';
  }
  conn->closeConnection();
} catch (std::exception const& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
