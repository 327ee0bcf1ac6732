#include "qv/data/srccache/DataSourceInfo.hpp"

#include <optional>
#include <system_error>

#include "model-support/Diagnostics.hpp"
#include "platform/adapter/AdapterManagerV2.hpp"
#include "platform/foundation/FileName.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/model/Messages.hpp"

namespace qv::data::srccache {
namespace {

constexpr std::u16string_view separator = u"#";

}  // namespace

DataSourceInfo DataSourceInfo::createObjectAndGetDiagnostic(std::u16string const& srcName,
                                                            std::u16string const& sectionName,
                                                            rk::zero::Model const& mdl, qvsvDiagnosticImpl** error) {
  // The key is not escaped, so the section is all that follows its last separator. A section with one in its name
  // would share the key of a section of another file, whose path has the rest of the name, and read that file's cache.
  if (sectionName.find(separator) != std::u16string::npos) {
    rk::zero::reportException(rk0::messages::InvalidValue(),
                              "The section name '" + fl::i18n::to_string(sectionName) +
                                  "' holds '#', which ends the path in the key of a data source, so no source of it "
                                  "can be made.");
  }
  auto const path = fl::filesystem::detail::make_native_form(srcName, true);
  // A file can exist and yet have no path, as one that was deleted while open is still reached through its descriptor.
  auto const canonicalPath = [&]() -> std::optional<std::u16string> {
    if (!adapter::AdapterManagerV2::doesSourceExist(srcName)) return std::nullopt;
    try {
      return fl::filesystem::canonical(path);
    } catch (std::system_error const&) {
      return std::nullopt;
    }
  }();
  if (!canonicalPath) {
    report(error, messages::DataSourceNotFound(srcName));
    return {};
  }
  auto source = create(mdl);
  source->setSrcName(*canonicalPath);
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
  checkLive();
  auto copy = DataSourceInfo::create(mdl);
  copy->setSrcName(srcName_);
  copy->setSrcFileExtension(srcFileExtension_);
  copy->setSectionName(sectionName_);
  copy->setEncodedInfo(encodedInfo_);
  return copy;
}

}  // namespace qv::data::srccache
