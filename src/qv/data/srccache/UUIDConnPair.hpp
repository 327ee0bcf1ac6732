/*
 * Ties an identifier to a connection handle, so that the manager's map can find the connection by
 * its uuid. The connection is declared as a reference and not as a containment, so the pair points
 * to it without being its owner.
 */
#pragma once

#include "qv/data/srccache/CacheConnection.hpp"

namespace qv::data::srccache {

/// One registered connection, under its identifier.
class QV_API UUIDConnPair : public HandleOf<UUIDConnPair, &Meta::UUIDConnPairClass> {
 public:
  class Impl;

  static auto const& connUuid() { return queryHandle<boost::uuids::uuid, &Meta::UUIDConnPair_connUuid>(); }
  static auto const& conn() { return queryHandle<CacheConnection, &Meta::UUIDConnPair_conn>(); }
};

class QV_API UUIDConnPair::Impl : public ElementOf<UUIDConnPair> {
 public:
  class BuilderImpl;
  using ElementOf::ElementOf;

  boost::uuids::uuid const& getConnUuid() const { return connUuid_; }
  // Set before the pair is inserted, since the manager's map takes its key from getConnUuid.
  void setConnUuid(boost::uuids::uuid const& uuid) { assign<&Impl::connUuid_>(uuid); }

  CacheConnection getConn() const { return read<&Impl::conn_>(); }
  bool hasConn() const { return has<&Impl::conn_>(); }
  // Writes the field directly, without the assign that setConn goes through, so whatever assign
  // does besides storing is left out.
  void basicSetConn(CacheConnection const& conn) { conn_ = conn; }
  void setConn(CacheConnection const& conn) { assign<&Impl::conn_>(conn); }

 private:
  boost::uuids::uuid connUuid_;
  CacheConnection conn_;

 public:
  using Properties = PropertyList<Attribute<&Impl::connUuid_, &Meta::UUIDConnPair_connUuid>,
                                  Reference<&Impl::conn_, &Meta::UUIDConnPair_conn>>;
};

class UUIDConnPair::Impl::BuilderImpl : public BuilderFields<UUIDConnPair> {
 public:
  using BuilderFields::BuilderFields;

  boost::uuids::uuid getConnUuid() const { return given<&Impl::connUuid_>(); }
  void doSetConnUuid(boost::uuids::uuid const& uuid) { give<&Impl::connUuid_>() = uuid; }
  CacheConnection getConn() const { return given<&Impl::conn_>(); }
  void doSetConn(CacheConnection const& conn) { give<&Impl::conn_>() = conn; }
};

}  // namespace qv::data::srccache
