// Doubles the controller's gain in the file car.json of the working directory.
#include <iostream>

#include <qv/data/srccache/CacheConnection.hpp>

int main() try {
  using namespace qv::data::srccache;
  auto const model = rk::zero::Model::create();
  auto const source = DataSourceInfo::createObject(u"car.json", u"Controller", model);
  auto const conn = CacheConnection::createConnection({source}, model);

  auto const doubled = matrix::from_vorlax(conn->evalinExprInSource(source, u"gain * 2"));
  conn->assignInVariable(u"gain", doubled.get(), source);
  conn->saveChanges();

  for (auto const& hit : conn->getDataByName(u"gain", model)) {
    std::cout << "gain = " << hit->getValue()->elements<double>()[0] << '\n';
  }
  conn->closeConnection();
} catch (std::exception const& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
