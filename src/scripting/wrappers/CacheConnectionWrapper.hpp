#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/CacheConnection.hpp"

namespace qv::data::srccache::vi {

struct CacheConnectionWrapper final : rk::zero::vi::RK0WrapperInfo<CacheConnection> {
  using CreateConnection = Method<"createConnection", &CacheConnection::createConnection>;
  using UpdateReferences = Method<"updateReferences", &Impl::updateReferences>;
  using AddReference = Method<"addReference", &Impl::addReference>;
  using RemoveReference = Method<"removeReference", &Impl::removeReference>;
  using GetDataSourceClosure = Method<"getDataSourceClosure", &Impl::getDataSourceClosure>;
  using SaveChanges = Method<"saveChanges", &Impl::saveChanges>;
  using CopyVariableToVORLAX = Method<"copyVariableToVORLAX", &Impl::copyVariableToVORLAX>;
  using GetDataByName = Method<"getDataByName", &Impl::getDataByName>;
  using GetDataByNameFromSources = Method<"getDataByNameFromSources", &Impl::getDataByNameFromSources>;
  using GetAllData = Method<"getAllData", &Impl::getAllData>;
  using GetAllDataFromSources = Method<"getAllDataFromSources", &Impl::getAllDataFromSources>;
  using EvalinExprInSource = Method<"evalinExprInSource", &Impl::evalinExprInSource>;
  using GetDataByNameUsingEvalin = Method<"getDataByNameUsingEvalin", &Impl::getDataByNameUsingEvalin>;
  using AssignInVariable = Method<"assignInVariable", &Impl::assignInVariable>;
  using DeleteVariable = Method<"deleteVariable", &Impl::deleteVariable>;
  using UpdateCacheFromSources = Method<"updateCacheFromSources", &Impl::updateCacheFromSources>;
  using HasUnsavedChanges = Method<"hasUnsavedChanges", &Impl::hasUnsavedChanges>;
  using IsWritable = Method<"isWritable", &Impl::isWritable>;
  using HasUnwritableSources = Method<"hasUnwritableSources", &Impl::hasUnwritableSources>;
  using CloseConnection = Method<"closeConnection", &Impl::closeConnection, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, StaticMetaClass, CreateConnection, UpdateReferences, AddReference, RemoveReference,
            GetDataSourceClosure, SaveChanges, CopyVariableToVORLAX, GetDataByName, GetDataByNameFromSources,
            GetAllData, GetAllDataFromSources, EvalinExprInSource, GetDataByNameUsingEvalin, AssignInVariable,
            DeleteVariable, UpdateCacheFromSources, HasUnsavedChanges, IsWritable, HasUnwritableSources,
            CloseConnection>(builder);
  }
};

inline void registerCacheConnectionClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<CacheConnectionWrapper>());
}

}  // namespace qv::data::srccache::vi
