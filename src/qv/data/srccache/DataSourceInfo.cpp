#include "qv/data/srccache/DataSourceInfo.hpp"

#include "model-support/Diagnostics.hpp"
#include "platform/adapter/AdapterManagerV2.hpp"
#include "platform/foundation/FileName.hpp"

namespace qv::data::srccache {
namespace {

constexpr std::u16string_view separator = u"#";

}  // namespace

DataSourceInfo DataSourceInfo::createObjectAndGetDiagnostic(std::u16string const& srcName,
                                                            std::u16string const& sectionName,
                                                            rk::zero::Model const& mdl, qvsvDiagnosticImpl** error) {
  if (!adapter::AdapterManagerV2::doesSourceExist(srcName)) {
    report(error, messages::DataSourceNotFound(srcName));
    return {};
  }
  auto source = create(mdl);
  auto const path = fl::filesystem::detail::make_native_form(srcName, true);
  source->setSrcName(fl::filesystem::canonical(path));
  source->setSrcFileExtension(fl::filesystem::detail::extract_extension(path));
  source->setSectionName(sectionName);
  source->setEncodedInfo(std::u16string(source->getSrcName()).append(separator).append(sectionName));
  return source;
}

DataSourceInfo DataSourceInfo::createObject(std::u16string const& srcName, std::u16string const& sectionName,
                                            rk::zero::Model const& mdl) {
  return raising([&](auto error) { return createObjectAndGetDiagnostic(srcName, sectionName, mdl, error); });
}

DataSourceInfo DataSourceInfo::Impl::clone(rk::zero::Model const& mdl) const {
  if (!isLive()) rk::zero::reportInvalidValue();
  auto copy = DataSourceInfo::create(mdl);
  copy->setSrcName(srcName_);
  copy->setSrcFileExtension(srcFileExtension_);
  copy->setSectionName(sectionName_);
  copy->setEncodedInfo(encodedInfo_);
  return copy;
}

}  // namespace qv::data::srccache
