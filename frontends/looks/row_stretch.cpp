#include "frontends/looks/row_stretch.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define INTRO_STRETCH_AVX2 1
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define INTRO_STRETCH_WASM_SIMD 1
#endif

namespace frontend {

namespace {

constexpr std::uint32_t kSolid = kWholeWeight;  // weight 256, next 0

// One component of a mixed pixel: a and b in their shares of 256, the rest black, rounded.
inline std::uint8_t Mixed(unsigned a, unsigned b, unsigned black, std::uint32_t weights) {
  const unsigned wa = weights & 0xFFFF;
  const unsigned wb = weights >> 16;
  return static_cast<std::uint8_t>((a * wa + b * wb + black * (kWholeWeight - wa - wb) + kWholeWeight / 2) >> 8);
}

// A mixed pixel of four bytes, two components at a time in one word, rounded as Mixed.
inline void MixPixel4(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t k, std::uint32_t weights,
                      std::uint8_t* to) {
  std::uint32_t x, y;
  std::memcpy(&x, a, 4);
  std::memcpy(&y, b, 4);
  const unsigned wa = weights & 0xFFFF;
  const unsigned wb = weights >> 16;
  const unsigned wk = kWholeWeight - wa - wb;
  constexpr std::uint32_t kEven = 0x00FF00FF;
  constexpr std::uint32_t kHalf = 0x00800080;
  const std::uint32_t even = (((x & kEven) * wa + (y & kEven) * wb + (k & kEven) * wk + kHalf) >> 8) & kEven;
  const std::uint32_t odd =
      (((x >> 8) & kEven) * wa + ((y >> 8) & kEven) * wb + ((k >> 8) & kEven) * wk + kHalf) & ~kEven;
  const std::uint32_t mixed = even | odd;
  std::memcpy(to, &mixed, 4);
}

#ifdef INTRO_STRETCH_WASM_SIMD
// The page's version: four target pixels a step, as StretchAvx2 does eight. Four target columns
// of a picture wider than the source read at most four neighbouring source pixels, one 16-byte
// load that a byte shuffle then spreads; where they read more (a picture narrower than the
// source) the caller draws the rest. Returns how many columns it drew (a multiple of four).
template <bool kDims>
int StretchWasmSimd(const std::uint8_t* from, const std::int32_t* first, const std::int32_t* second,
                    const std::uint32_t* weights, const int* readFirst, const int* readEnd, int count, int sourceSize,
                    std::uint32_t black, std::uint8_t* to) {
  // Each pixel's byte offset, spread over its four bytes, plus the byte within the pixel.
  const v128_t spread = wasm_i8x16_const(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
  const v128_t component = wasm_i8x16_const(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
  // Each pixel's weight (or next) over its four 16-bit components: pixels 0, 1 in the low half,
  // 2, 3 in the high one.
  const v128_t weightLow = wasm_i8x16_const(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const v128_t nextLow = wasm_i8x16_const(2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7);
  const v128_t weightHigh = wasm_i8x16_const(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  const v128_t nextHigh = wasm_i8x16_const(10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15);
  const v128_t whole = wasm_i16x8_splat(kWholeWeight);
  const v128_t half = wasm_i16x8_splat(kWholeWeight / 2);
  const v128_t black16 = wasm_u16x8_extend_low_u8x16(wasm_i32x4_splat(static_cast<int>(black)));
  int t = 0;
  for (; t + 4 <= count; t += 4) {
    const int base = readFirst[t];
    if (readEnd[t + 3] - base > 4 || base + 4 > sourceSize) break;
    const v128_t near = wasm_v128_load(from + 4 * base);
    const v128_t offset = wasm_i32x4_splat(base);
    const auto gather = [&](const std::int32_t* source) {
      const v128_t bytes = wasm_i32x4_shl(wasm_i32x4_sub(wasm_v128_load(source + t), offset), 2);
      return wasm_i8x16_swizzle(near, wasm_i8x16_add(wasm_i8x16_swizzle(bytes, spread), component));
    };
    const v128_t a = gather(first);
    const v128_t b = gather(second);
    const v128_t w = wasm_v128_load(weights + t);
    const v128_t wl = wasm_i8x16_swizzle(w, weightLow);
    const v128_t nl = wasm_i8x16_swizzle(w, nextLow);
    const v128_t wh = wasm_i8x16_swizzle(w, weightHigh);
    const v128_t nh = wasm_i8x16_swizzle(w, nextHigh);
    v128_t low = wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(a), wl),
                                wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(b), nl));
    v128_t high = wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(a), wh),
                                 wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(b), nh));
    if constexpr (kDims) {
      low = wasm_i16x8_add(low, wasm_i16x8_mul(black16, wasm_i16x8_sub(wasm_i16x8_sub(whole, wl), nl)));
      high = wasm_i16x8_add(high, wasm_i16x8_mul(black16, wasm_i16x8_sub(wasm_i16x8_sub(whole, wh), nh)));
    }
    low = wasm_u16x8_shr(wasm_i16x8_add(low, half), 8);
    high = wasm_u16x8_shr(wasm_i16x8_add(high, half), 8);
    wasm_v128_store(to + 4 * t, wasm_u8x16_narrow_i16x8(low, high));
  }
  return t;
}
#endif

#ifdef INTRO_STRETCH_AVX2
// Eight target pixels a step: the two source pixels of each fetched, spread to 16 bits a
// component, weighted, summed and packed back. Returns how many columns it drew (a multiple of
// eight); the caller draws the rest.
template <bool kDims>
__attribute__((target("avx2"))) int StretchAvx2(const std::uint8_t* from, const std::int32_t* first,
                                                const std::int32_t* second, const std::uint32_t* weights,
                                                const int* readFirst, const int* readEnd, int count, int sourceSize,
                                                std::uint32_t black, std::uint8_t* to) {
  const __m256i zero = _mm256_setzero_si256();
  // A register's 128-bit halves hold pixels 0-3 and 4-7; unpacking bytes to 16 bits gives pixels
  // 0, 1 (and 4, 5) in the low register, 2, 3 (and 6, 7) in the high one. These spread each
  // pixel's weight, or its next, over its four components in that order.
  const __m256i weightLow = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                             0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m256i nextLow = _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7,  //
                                           2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7);
  const __m256i weightHigh = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                              8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  const __m256i nextHigh = _mm256_setr_epi8(10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                            10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15);
  const __m256i whole = _mm256_set1_epi16(kWholeWeight);
  const __m256i half = _mm256_set1_epi16(kWholeWeight / 2);
  const __m256i black16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(black)), zero);
  const auto* pixels = reinterpret_cast<const int*>(from);
  int t = 0;
  for (; t + 8 <= count; t += 8) {
    const __m256i firsts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + t));
    const __m256i seconds = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + t));
    __m256i a, b;
    // Eight target columns of a picture wider than the source mostly read fewer than eight
    // neighbouring source pixels: one load of those and a shuffle of it then serve them all.
    // Gathering them one by one is the way for the rest, and near the row's end.
    const int base = readFirst[t];
    if (readEnd[t + 7] - base <= 8 && base + 8 <= sourceSize) {
      const __m256i near = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + base));
      const __m256i offset = _mm256_set1_epi32(base);
      a = _mm256_permutevar8x32_epi32(near, _mm256_sub_epi32(firsts, offset));
      b = _mm256_permutevar8x32_epi32(near, _mm256_sub_epi32(seconds, offset));
    } else {
      a = _mm256_i32gather_epi32(pixels, firsts, 4);
      b = _mm256_i32gather_epi32(pixels, seconds, 4);
    }
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + t));
    const __m256i wl = _mm256_shuffle_epi8(w, weightLow);
    const __m256i nl = _mm256_shuffle_epi8(w, nextLow);
    const __m256i wh = _mm256_shuffle_epi8(w, weightHigh);
    const __m256i nh = _mm256_shuffle_epi8(w, nextHigh);
    __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wl),
                                   _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), nl));
    __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wh),
                                    _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), nh));
    if constexpr (kDims) {
      low = _mm256_add_epi16(low, _mm256_mullo_epi16(black16, _mm256_sub_epi16(_mm256_sub_epi16(whole, wl), nl)));
      high = _mm256_add_epi16(high, _mm256_mullo_epi16(black16, _mm256_sub_epi16(_mm256_sub_epi16(whole, wh), nh)));
    }
    low = _mm256_srli_epi16(_mm256_add_epi16(low, half), 8);
    high = _mm256_srli_epi16(_mm256_add_epi16(high, half), 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4 * t), _mm256_packus_epi16(low, high));
  }
  return t;
}

bool HaveAvx2() {
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have;
}
#endif

}  // namespace

RowStretch::RowStretch(const AxisTaps& taps, int sourceSize) : sourceSize_(sourceSize) {
  first_.reserve(taps.size());
  second_.reserve(taps.size());
  weights_.reserve(taps.size());
  for (const AxisTap& tap : taps) {
    first_.push_back(tap.first);
    second_.push_back(tap.next != 0 ? tap.first + 1 : tap.first);
    weights_.push_back(std::uint32_t{tap.weight} | std::uint32_t{tap.next} << 16);
  }
  readFirst_.assign(first_.begin(), first_.end());
  for (std::size_t t = readFirst_.size(); t-- > 1;) readFirst_[t - 1] = std::min(readFirst_[t - 1], readFirst_[t]);
  readEnd_.resize(second_.size());
  for (std::size_t t = 0; t < second_.size(); ++t) readEnd_[t] = std::max(second_[t] + 1, t > 0 ? readEnd_[t - 1] : 0);
}

template <int kBytes>
void RowStretch::Stretch(const std::uint8_t* from, int first, int end, const BlackBytes& black,
                         std::uint8_t* to) const {
  if constexpr (kBytes == 4) {
#ifdef INTRO_STRETCH_AVX2
    if (HaveAvx2() && first < end) {
      std::uint32_t k;
      std::memcpy(&k, black.data(), 4);
      const auto drawn =
          (k != 0 ? StretchAvx2<true> : StretchAvx2<false>)(from, first_.data() + first, second_.data() + first,
                                                            weights_.data() + first, readFirst_.data() + first,
                                                            readEnd_.data() + first, end - first, sourceSize_, k, to);
      first += drawn;
      to += 4 * drawn;
    }
#endif
#ifdef INTRO_STRETCH_WASM_SIMD
    if (first < end) {
      std::uint32_t k;
      std::memcpy(&k, black.data(), 4);
      const auto drawn = (k != 0 ? StretchWasmSimd<true>
                                 : StretchWasmSimd<false>)(from, first_.data() + first, second_.data() + first,
                                                           weights_.data() + first, readFirst_.data() + first,
                                                           readEnd_.data() + first, end - first, sourceSize_, k, to);
      first += drawn;
      to += 4 * drawn;
    }
#endif
    StretchPlain4(from, first, end, black, to);
  } else {
    for (int t = first; t < end; ++t, to += kBytes) {
      const auto i = static_cast<std::size_t>(t);
      const std::uint8_t* a = from + first_[i] * kBytes;
      if (weights_[i] == kSolid) {
        std::memcpy(to, a, kBytes);
        continue;
      }
      const std::uint8_t* b = from + second_[i] * kBytes;
      for (int c = 0; c < kBytes; ++c) to[c] = Mixed(a[c], b[c], black[static_cast<std::size_t>(c)], weights_[i]);
    }
  }
}

void RowStretch::StretchPlain4(const std::uint8_t* from, int first, int end, const BlackBytes& black,
                               std::uint8_t* to) const {
  std::uint32_t k;
  std::memcpy(&k, black.data(), 4);
  for (int t = first; t < end; ++t, to += 4) {
    const auto i = static_cast<std::size_t>(t);
    const std::uint8_t* a = from + first_[i] * 4;
    if (weights_[i] == kSolid) {
      std::memcpy(to, a, 4);
      continue;
    }
    MixPixel4(a, from + second_[i] * 4, k, weights_[i], to);
  }
}

template void RowStretch::Stretch<1>(const std::uint8_t*, int, int, const BlackBytes&, std::uint8_t*) const;
template void RowStretch::Stretch<3>(const std::uint8_t*, int, int, const BlackBytes&, std::uint8_t*) const;
template void RowStretch::Stretch<4>(const std::uint8_t*, int, int, const BlackBytes&, std::uint8_t*) const;

}  // namespace frontend
