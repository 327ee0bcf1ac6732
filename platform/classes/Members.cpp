#include "platform/classes/Members.hpp"

namespace yorb {

COSMemberInfo::~COSMemberInfo() = default;

std::string COSMemberInfo::getLabel() const {
  std::string label(ownName(owner_));
  return isConstructor() ? label : label.append(".").append(name_);
}

COSMethodInfo::COSMethodInfo(Name owner, Name name, std::uint32_t attributes, COSMethodSignature signature)
    : COSMemberInfo(owner, name, attributes), signature_(std::move(signature)) {}

COSMethodInfo::~COSMethodInfo() = default;

}  // namespace yorb
