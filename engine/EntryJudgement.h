// One entry's judgement, the same on the walk and on its helper: looked up, then weighed.
#pragma once

#include <cstddef>

namespace vindrel {

// `Read()` looks the entry up (false when that failed, and `Source.LookupError(Index)` then
// says why); `Accept(Error)` weighs what was found and may set `Error` for a content read that
// failed. Whether the entry is accepted; `Error` is 0 unless something could not be read.
template <class TSource, class TRead, class TAccept>
bool JudgeEntry(const TSource& Source, std::size_t Index, TRead&& Read, TAccept&& Accept,
                int& Error) {
  Error = 0;
  if (!Read()) {
    Error = Source.LookupError(Index);
    return false;
  }
  return Accept(Error);
}

}  // namespace vindrel
