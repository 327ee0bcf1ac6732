#include "metamodel/MetaPackageQv_data_source_cache.hpp"

#include "metamodel/Tables.hpp"
#include "platform/adapter/MetaPackageQv_data_adapter.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/meta/MetaPackageMeta.hpp"
#include "platform/model/meta/Package.hpp"

using namespace qv::data::metamodel;
using qv::data::Meta;
using qv::data::adapter::MetaPackageQv_data_adapter;

namespace {

constexpr std::string_view rootId = "fad3c617-d4f5-3896-83d5-c6d18b0a2249";
constexpr std::u16string_view rootUriPath = u"/rk0/qv_data_source_cache/K7741q";

PackageTable qvTable(Meta& m) { return {.member = m.qvPackage, .dottedName = "qv", .parent = m.rootPackage}; }
PackageTable dataTable(Meta& m) { return {.member = m.dataPackage, .dottedName = "qv.data", .parent = m.qvPackage}; }

/// In a transaction of its own: a build that fails later does not bring it back.
void removeEarlierRoot(rk::zero::Model const& model, rk::zero::Uuid const& id) {
  auto const earlier = rk::zero::element_cast<meta::Package>(model->findElement(id));
  if (!earlier) return;
  auto transaction = model->beginTransaction(true);
  Meta::unregisterRootPackage(earlier->getUri());
  earlier->destroy();
  transaction.commit();
}

}  // namespace

Meta* Meta::getInstance() {
  static auto* const instance = new Meta;
  return instance;
}

Meta::MetaPackageQv_data_source_cache() { initialize(); }

void Meta::initialize() {
  auto* const registry = MetaRegistry::getInstance();
  MetaRegistry::Editing const editing(*registry);
  auto const& model = registry->getMetaModel();
  // Its types are looked up by name, and it must not be built inside a transaction that may be abandoned.
  MetaPackageQv_data_adapter::getInstance();
  auto* const serializers = PropertySerializerRegistry::getInstance();

  auto const id = foundation::parseUuid(rootId).value();
  removeEarlierRoot(model, id);

  auto transaction = model->beginTransaction(true);
  rootPackage = Package::create(model, id);
  rootPackage->setUri(schemaUri(rootUriPath));
  rootPackage->getImportedPackageURIsMutable() = {schemaUri(MetaPackageQv_data_adapter::uriPath),
                                                  schemaUri(meta::MetaPackageMeta::uriPath)};

  instantiate_qv(registry);
  instantiate_qv_data(registry);
  instantiate_qv_data_srccache(registry);
  instantiate_qv_data_srccache_cachemgr(registry);
  instantiate_qv_data_srccache_cachemgr_eviction(registry);
  instantiate_qv_data_srcref(registry);

  weave_qv(registry, serializers);
  weave_qv_data(registry, serializers);
  weave_qv_data_srccache(registry, serializers);
  weave_qv_data_srccache_cachemgr(registry, serializers);
  weave_qv_data_srccache_cachemgr_eviction(registry, serializers);
  weave_qv_data_srcref(registry, serializers);

  transaction.commit();
  registerRootPackage(rootPackage);
}

void Meta::instantiate_qv(MetaRegistry* registry) { instantiate(qvTable(*this), rootPackage, *registry); }

void Meta::instantiate_qv_data(MetaRegistry* registry) { instantiate(dataTable(*this), rootPackage, *registry); }

void Meta::instantiate_qv_data_srccache(MetaRegistry* registry) {
  instantiate(srccacheTable(*this), rootPackage, *registry);
}

void Meta::instantiate_qv_data_srccache_cachemgr(MetaRegistry* registry) {
  instantiate(cachemgrTable(*this), rootPackage, *registry);
}

void Meta::instantiate_qv_data_srccache_cachemgr_eviction(MetaRegistry* registry) {
  instantiate(evictionTable(*this), rootPackage, *registry);
}

void Meta::instantiate_qv_data_srcref(MetaRegistry* registry) {
  instantiate(srcrefTable(*this), rootPackage, *registry);
}

void Meta::weave_qv(MetaRegistry* registry, PropertySerializerRegistry* serializers) {
  weave(qvTable(*this), *registry, *serializers);
}

void Meta::weave_qv_data(MetaRegistry* registry, PropertySerializerRegistry* serializers) {
  weave(dataTable(*this), *registry, *serializers);
}

void Meta::weave_qv_data_srccache(MetaRegistry* registry, PropertySerializerRegistry* serializers) {
  weave(srccacheTable(*this), *registry, *serializers);
}

void Meta::weave_qv_data_srccache_cachemgr(MetaRegistry* registry, PropertySerializerRegistry* serializers) {
  weave(cachemgrTable(*this), *registry, *serializers);
}

void Meta::weave_qv_data_srccache_cachemgr_eviction(MetaRegistry* registry, PropertySerializerRegistry* serializers) {
  weave(evictionTable(*this), *registry, *serializers);
}

void Meta::weave_qv_data_srcref(MetaRegistry* registry, PropertySerializerRegistry* serializers) {
  weave(srcrefTable(*this), *registry, *serializers);
}
