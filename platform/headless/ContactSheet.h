// A review sheet: shots laid out small on one PNG, in order.
#pragma once

#include <string>
#include <vector>

namespace zw::headless {

/// Quarter-size thumbnails, six to a row. False when nothing could be read or written.
bool writeContactSheet(const std::vector<std::string>& pngs, const std::string& out);

}  // namespace zw::headless
