/*
 * Blends a row of source pixels over a destination row in place, in steps that get narrower: eight
 * pixels where the processor reports AVX2, four with SSE2, then one at a time for what is left.
 * One index runs through all three stages, so each starts at the first pixel the one before it
 * left. The row's length and the processor decide which stage handles a pixel, so all three have
 * to give the same bytes, and a change to the arithmetic of one belongs in the others too.
 */
#include "app/desktop/blend_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CAPSORT_BLEND_AVX2 1
#endif

namespace desktop {

namespace {

std::uint32_t blend_pixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  // The formula would turn an opaque 255 into 255 * 255 >> 8 = 254, so full alpha needs its own
  // case.
  if (a == 255) return s;
  const std::uint32_t from = s | 0xff000000u;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = from >> shift & 255, dc = d >> shift & 255;
    // With alpha 128, 200 over 100 gives 100 + 49 = 149. A channel's sum is at most 254, so it
    // cannot carry into the next one.
    out |= ((sc * a >> 8) + ((255 - a) * dc >> 8)) << shift;
  }
  return out;
}

#if CAPSORT_BLEND_AVX2
// Eight pixels a step where the processor has AVX2: the same lanes as below, twice as wide.
__attribute__((target("avx2"))) int blend_eights(std::uint32_t* dst, const std::uint32_t* src,
                                                 int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i all = _mm256_set1_epi32(255);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero), solid = _mm256_cmpeq_epi32(a, all);
    // The mask has one bit for each of the 32 bytes, so -1 means all eight pixels are clear.
    if (_mm256_movemask_epi8(clear) == -1) continue;
    if (_mm256_movemask_epi8(solid) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i from = _mm256_or_si256(s, opaque);
    const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i a_lo = _mm256_unpacklo_epi32(a2, a2), a_hi = _mm256_unpackhi_epi32(a2, a2);
    const __m256i s_lo = _mm256_unpacklo_epi8(from, zero), s_hi = _mm256_unpackhi_epi8(from, zero);
    const __m256i d_lo = _mm256_unpacklo_epi8(d, zero), d_hi = _mm256_unpackhi_epi8(d, zero);
    // A product is at most 65025, which fits an unsigned 16-bit lane: the low half of the multiply
    // is all of it, and the shift has to be the logical one.
    const __m256i lo = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(s_lo, a_lo), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(d_lo, _mm256_sub_epi16(full, a_lo)), 8));
    const __m256i hi = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(s_hi, a_hi), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(d_hi, _mm256_sub_epi16(full, a_hi)), 8));
    // Unpacking and packing both work within each 128-bit half, so the pixels return to their own
    // places without a permute.
    __m256i out = _mm256_packus_epi16(lo, hi);
    // In a mixed group the formula also ran on clear and opaque pixels, where it loses one from
    // nonzero channels; the masks put the exact values back.
    out = _mm256_blendv_epi8(out, d, clear);
    out = _mm256_blendv_epi8(out, s, solid);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
  }
  return i;
}

bool has_avx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void blend_row(std::uint32_t* dst, const std::uint32_t* src, int count) {
  int i = 0;
#if CAPSORT_BLEND_AVX2
  // For 15 pixels this does 0 to 7, the SSE2 loop 8 to 11 and the last loop 12 to 14.
  if (count >= 8 && has_avx2()) i = blend_eights(dst, src, count);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i all = _mm_set1_epi32(255);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, all);
    const int clear_mask = _mm_movemask_epi8(clear), solid_mask = _mm_movemask_epi8(solid);
    if (clear_mask == 0xffff) continue;
    if (solid_mask == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i from = _mm_or_si128(s, opaque);
    // Each pixel's alpha in the four 16-bit lanes of its channels.
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i a_lo = _mm_unpacklo_epi32(a2, a2), a_hi = _mm_unpackhi_epi32(a2, a2);
    const __m128i s_lo = _mm_unpacklo_epi8(from, zero), s_hi = _mm_unpackhi_epi8(from, zero);
    const __m128i d_lo = _mm_unpacklo_epi8(d, zero), d_hi = _mm_unpackhi_epi8(d, zero);
    const __m128i lo =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s_lo, a_lo), 8),
                      _mm_srli_epi16(_mm_mullo_epi16(d_lo, _mm_sub_epi16(full, a_lo)), 8));
    const __m128i hi =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s_hi, a_hi), 8),
                      _mm_srli_epi16(_mm_mullo_epi16(d_hi, _mm_sub_epi16(full, a_hi)), 8));
    __m128i out = _mm_packus_epi16(lo, hi);
    // SSE2 has no byte blend instruction, so and, andnot and or do the selecting.
    out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
    out = _mm_or_si128(_mm_andnot_si128(solid, out), _mm_and_si128(solid, s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  for (; i < count; ++i) dst[i] = blend_pixel(src[i], dst[i]);
}

}  // namespace desktop
