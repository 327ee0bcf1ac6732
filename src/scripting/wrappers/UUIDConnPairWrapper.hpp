#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/Messages.hpp"
#include "qv/data/srccache/UUIDConnPair.hpp"

namespace qv::data::srccache::vi {

inline std::u16string getConnUuidText(UUIDConnPair::Impl const& pair) {
  return fl::i18n::to_ustring(foundation::toText(pair.getConnUuid()));
}

inline void setConnUuidFromText(UUIDConnPair::Impl& pair, std::u16string const& text) {
  auto const uuid = foundation::parseUuid(fl::i18n::ustring_to_utf8(text));
  if (!uuid)
    rk::zero::reportException(rk0::messages::InvalidValue(), "The text is not an identifier of 36 characters.");
  pair.setConnUuid(*uuid);
}

struct UUIDConnPairWrapper final : rk::zero::vi::RK0WrapperInfo<UUIDConnPair> {
  using ConnUuid = Property<"connUuid", &getConnUuidText, &setConnUuidFromText>;
  using Conn = Property<"conn", &Impl::getConn, &Impl::setConn>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, ConnUuid, Conn, StaticMetaClass>(builder);
  }
};

inline void registerUUIDConnPairClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<UUIDConnPairWrapper>());
}

}  // namespace qv::data::srccache::vi
