#pragma once

#include <chrono>
#include <string_view>

#include "platform/array/Array.hpp"
#include "platform/foundation/Api.hpp"
#include "platform/interpreter/Workspace.hpp"

namespace Brevandel::qoa {

/// On whose behalf an expression is evaluated. This host treats all alike.
enum class EvalSource { Unspecified = 0 };

}  // namespace Brevandel::qoa

/// Evaluates one Lua expression over the workspace's variables and `math`. It reaches nothing else, changes nothing,
/// and pays only for the variables that it names. The bare name of a variable gives that variable exactly.
///
/// Returns 0 and stores the result, which the caller owns, in `*output`; `outputs` must be 1. Any other status leaves
/// `*output` alone: a syntax error, an unknown name, a result that is not data, or running past a bound (65,536 bytes
/// of text, ten million instructions, two seconds of processor time, 128 MB). A failure is never raised or printed,
/// whatever the flag says: a trace record of the channel "platform::Interpreter" tells why. When it failed near a
/// variable whose name Lua cannot read, the record says how to write it: `_ENV["diamètre"]`.
QV_API int inEvalExpInDesiredWS(std::u16string_view expression, inWorkSpace_tag const& workspace, int outputs,
                                nvArray_tag** output, bool quietly, Brevandel::qoa::EvalSource source);

namespace interpreter {

/// The processor time that the calling thread has taken, by which an evaluation's bound on time is measured.
using ProcessorClock = std::chrono::nanoseconds (*)();

/// Makes evaluations measure their time by `clock` from now on, and gives the clock that they used before. Tests use a
/// clock that counts its readings, to reach the bound on time by work alone.
QV_API ProcessorClock measureEvaluationsBy(ProcessorClock clock);

}  // namespace interpreter
