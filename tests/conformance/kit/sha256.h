// SPDX-License-Identifier: MIT
// SHA-256 of a byte string, as lower-case hex: the kit's fingerprint of a
// scene's raw pixels and of its print lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pendril::conformance {

std::string Sha256Hex(std::string_view Bytes);

}  // namespace pendril::conformance
