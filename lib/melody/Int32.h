// 32-bit signed arithmetic as the melody formats define it: products wrap around
// instead of overflowing into undefined behaviour, and division truncates toward zero.
#pragma once

#include <cstdint>

namespace vorivuv {

// a * b, wrapped to 32 bits the way the ringtone kit's own arithmetic does.
constexpr int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// a + b, wrapped to 32 bits.
constexpr int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// a * b / d with the product wrapped first; d is never 0 or -1 here.
constexpr int32_t MulDiv32(int32_t a, int32_t b, int32_t d) { return Mul32(a, b) / d; }

}  // namespace vorivuv
