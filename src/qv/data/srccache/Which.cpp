/*
 * Turns a name into a path in one of two ways, both of which give an empty text when nothing is
 * found. The name is first brought into native form, and its shape then decides between a lookup
 * on the search path and a call of the host's function.
 */
#include "qv/data/srccache/Which.hpp"

#include "platform/foundation/FileName.hpp"
#include "platform/interpreter/HostFunctions.hpp"
#include "platform/interpreter/SearchPath.hpp"

namespace qv::data::srccache::util {
namespace {

std::u16string findOnSearchPath(Vdispatcher& dispatcher, std::u16string const& name, std::u16string const& extension) {
  using namespace Brevandel::PathManagement;
  dispatcher.GetCurrentPathManager().Refresh(false);
  // The query wants stem and extension apart: with the extension ".csv", "data.csv" becomes "data"
  // and ".csv".
  Query const query{name.substr(0, name.size() - extension.size()), {extension}};
  auto const found = dispatcher.GetCurrentPath()->Lookup({Kind::WorkingFolder, Kind::PathFolder}, query, Match::First);
  return found ? GetUpath(found->GetPathItem()) : std::u16string();
}

std::u16string askHost(std::u16string const& name) {
  auto const argument = matrix::create(name);
  nvArray_tag const* const input = argument.get();
  nvArray_tag* output = nullptr;
  inCallFcnWithTrap(1, &output, 1, &input, "which", false);
  auto const answer = matrix::from_vorlax(output);
  return answer ? matrix::get_ustring(answer.get()) : std::u16string();
}

}  // namespace

std::u16string which(std::u16string const& name) {
  using namespace fl::filesystem::detail;
  auto const path = make_native_form(name, true);
  auto const extension = extract_extension(path);
  auto* const dispatcher = Vdispatcher::getDispatcher();
  bool const isBareFileName = !extension.empty() && extract_filename(path) == name;
  // Without a dispatcher there is no search path to ask, so even a bare file name goes to the
  // host.
  return isBareFileName && dispatcher ? findOnSearchPath(*dispatcher, name, extension) : askHost(name);
}

}  // namespace qv::data::srccache::util
