// File sizes as the result list shows them.
#pragma once

#include <cstdint>
#include <string>

namespace vindrel {

// "#,##0 Bytes" below 1 KB, else one decimal of KB, MB or GB (powers of 1024), with the
// given separators; an empty thousands separator means no grouping.
std::u16string SizeToText(std::int64_t Size, std::u16string_view ThousandsSeparator = u",",
                          std::u16string_view DecimalSeparator = u".");

}  // namespace vindrel
