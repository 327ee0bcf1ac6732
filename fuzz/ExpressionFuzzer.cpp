// The input is an expression. It must end within its bounds, give a result exactly when it succeeds, and leave nothing
// behind for the next one.

#include <cstdint>

#include "fuzz/Require.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/interpreter/Evaluation.hpp"
#include "tests/support/Arrays.hpp"

namespace {

using namespace tests;

inWorkSpace_tag exampleWorkspace() {
  inWorkSpace_tag workspace;
  workspace.assign("gain", real(2.5));
  workspace.assign("name", text(u"sedan é😀"));
  workspace.assign("taps", row<double>({0.25, 0.5, 0.25}));
  workspace.assign("limits", record({"low", "high"}, {whole(-10), whole(10)}));
  workspace.assign("mixed", cells({null(), flag(true), record({}, {}), row<std::uint64_t>({UINT64_MAX}), nested(3)}));
  return workspace;
}

Array evaluate(std::u16string_view expression) {
  // All evaluations share this one workspace, so a change that an expression made to it would
  // still be there for the next.
  static auto const workspace = exampleWorkspace();
  nvArray_tag* output = nullptr;
  auto const status = inEvalExpInDesiredWS(expression, workspace, 1, &output, true, {});
  require((status == 0) == (output != nullptr), "there is a result exactly on success");
  return matrix::share(matrix::from_vorlax(output));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // Names every variable of the workspace and two members of `math`, so that a change to the
  // library table can show as well.
  constexpr std::u16string_view everything = u"{gain, name, taps, limits, mixed, math.pi, math.abs(-1)}";
  // Evaluated on the first call, before any input has run, and kept as the reference.
  static auto const atFirst = evaluate(everything);

  // The comparison is made only after an input that gave a result; one that fails is held just to
  // the check in `evaluate`.
  if (evaluate(fl::i18n::to_ustring(std::string(data, data + size)))) {
    require(same(evaluate(everything), atFirst), "an expression changes nothing");
  }
  return 0;
}
