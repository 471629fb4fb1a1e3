// The pair search: 32 or 16 bytes at a time where the processor has AVX2 or SSE2 (checked once
// at run time), a byte at a time otherwise. Every way gives the first hit, so they agree.
#include "engine/PairSearch.h"

#include <bit>

#if defined(__x86_64__) && defined(__GNUC__)
// The vector code needs more than an x86-64 processor: the per-function target attribute and the
// __builtin_cpu calls are GNU extensions, hence both conditions.
#define VINDREL_PAIR_SEARCH_X86 1
#include <immintrin.h>
#else
#define VINDREL_PAIR_SEARCH_X86 0
#endif

namespace vindrel {

namespace {

// The reference for the vector loops, which also hand it their last few bytes. `d` may be
// negative: it is converted to unsigned in the sum, and with i = 5 and d = -2 the index wraps
// round to 3.
std::size_t FindPlain(const std::uint8_t* data, std::size_t i, std::size_t to, std::ptrdiff_t d,
                      CaseTest a, CaseTest b) {
  for (; i < to; ++i)
    if (a.Match(data[i]) && b.Match(data[i + d])) return i;
  return to;
}

// How much a test costs: one compare, an or and a compare, or both tests.
enum Kind { kExact, kFolded, kTwo };

// A test whose halves are equal needs only one of them. {0x20, 'a', 0x20, 'a'} is kFolded, {0,
// 'a', 0, 'a'} is kExact as its or changes nothing, and {0, 'a', 0, 'b'} is kTwo.
Kind KindOf(CaseTest t) {
  if (t.or1 != t.or2 || t.v1 != t.v2) return kTwo;
  return t.or1 == 0 ? kExact : kFolded;
}

#if VINDREL_PAIR_SEARCH_X86

// ---- SSE2 (every x86-64 processor) ----

// A test's constants spread over a vector.
struct Spread128 {
  __m128i or1, v1, or2, v2;
};

// CaseTest::Match on 16 bytes at once: a byte of the result is 0xFF where the test passes and 0
// where it does not. K is a template argument, so the steps a kind can do without are dropped when
// compiling, not skipped in the loop.
template <Kind K>
inline __m128i Test128(__m128i x, const Spread128& t) {
  if constexpr (K == kExact) return _mm_cmpeq_epi8(x, t.v1);
  const __m128i m = _mm_cmpeq_epi8(_mm_or_si128(x, t.or1), t.v1);
  if constexpr (K == kFolded) return m;
  return _mm_or_si128(m, _mm_cmpeq_epi8(_mm_or_si128(x, t.or2), t.v2));
}

Spread128 SpreadOver128(CaseTest t) {
  return {_mm_set1_epi8(static_cast<char>(t.or1)), _mm_set1_epi8(static_cast<char>(t.v1)),
          _mm_set1_epi8(static_cast<char>(t.or2)), _mm_set1_epi8(static_cast<char>(t.v2))};
}

struct Sse2 {
  template <Kind KA, Kind KB>
  static std::size_t Find(const std::uint8_t* data, std::size_t i, std::size_t to, std::ptrdiff_t d,
                          CaseTest a, CaseTest b) {
    const Spread128 sa = SpreadOver128(a), sb = SpreadOver128(b);
    // The subtraction is unsigned, so `i` must not pass `to`: FindBytePair turns away such ranges,
    // and a round runs only with 32 bytes left. That also keeps both loads inside the range and
    // its image at `d`.
    for (; to - i >= 32; i += 32) {
      const std::uint8_t* p = data + i;
      const auto* x = reinterpret_cast<const __m128i*>(p);
      // `d` can be any distance, so the two pointers cannot both be counted on to be aligned;
      // hence the unaligned loads.
      const auto* y = reinterpret_cast<const __m128i*>(p + d);
      const __m128i m0 =
          _mm_and_si128(Test128<KA>(_mm_loadu_si128(x), sa), Test128<KB>(_mm_loadu_si128(y), sb));
      const __m128i m1 = _mm_and_si128(Test128<KA>(_mm_loadu_si128(x + 1), sa),
                                       Test128<KB>(_mm_loadu_si128(y + 1), sb));
      // Bit k stands for data[i + k]: m0 fills bits 0 to 15 and m1 bits 16 to 31. The shift is
      // done on an unsigned value because the top bit may be set.
      const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(m0)) |
                            (static_cast<unsigned>(_mm_movemask_epi8(m1)) << 16);
      // The lowest set bit is the earliest hit: if m0 is empty and m1 has its bit 3 set, the
      // result is i + 19.
      if (bits != 0) return i + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return FindPlain(data, i, to, d, a, b);
  }
};

// ---- AVX2 (asked for per function, so that the rest of the build needs nothing) ----

#define VINDREL_AVX2 __attribute__((target("avx2")))

struct Spread256 {
  __m256i or1, v1, or2, v2;
};

// Test128 for 32 bytes. It carries the target attribute itself, since AVX2 intrinsics can be
// inlined only into functions built for AVX2.
template <Kind K>
VINDREL_AVX2 inline __m256i Test256(__m256i x, const Spread256& t) {
  if constexpr (K == kExact) return _mm256_cmpeq_epi8(x, t.v1);
  const __m256i m = _mm256_cmpeq_epi8(_mm256_or_si256(x, t.or1), t.v1);
  if constexpr (K == kFolded) return m;
  return _mm256_or_si256(m, _mm256_cmpeq_epi8(_mm256_or_si256(x, t.or2), t.v2));
}

VINDREL_AVX2 Spread256 SpreadOver256(CaseTest t) {
  return {_mm256_set1_epi8(static_cast<char>(t.or1)), _mm256_set1_epi8(static_cast<char>(t.v1)),
          _mm256_set1_epi8(static_cast<char>(t.or2)), _mm256_set1_epi8(static_cast<char>(t.v2))};
}

struct Avx2 {
  // 64 bytes a round: one branch per cache line.
  template <Kind KA, Kind KB>
  VINDREL_AVX2 static std::size_t Find(const std::uint8_t* data, std::size_t i, std::size_t to,
                                       std::ptrdiff_t d, CaseTest a, CaseTest b) {
    const Spread256 sa = SpreadOver256(a), sb = SpreadOver256(b);
    for (; to - i >= 64; i += 64) {
      const std::uint8_t* p = data + i;
      const auto* x = reinterpret_cast<const __m256i*>(p);
      const auto* y = reinterpret_cast<const __m256i*>(p + d);
      const __m256i m0 = _mm256_and_si256(Test256<KA>(_mm256_loadu_si256(x), sa),
                                          Test256<KB>(_mm256_loadu_si256(y), sb));
      const __m256i m1 = _mm256_and_si256(Test256<KA>(_mm256_loadu_si256(x + 1), sa),
                                          Test256<KB>(_mm256_loadu_si256(y + 1), sb));
      const __m256i any = _mm256_or_si256(m0, m1);
      // testz gives 1 when the vector is all zero, so one branch covers both halves and the bit
      // mask is built only once there is a hit.
      if (_mm256_testz_si256(any, any) == 0) {
        // movemask returns an int. Widened directly, a hit at byte 31 would make it negative and
        // set all the upper 32 bits, so it passes through uint32_t first.
        const std::uint64_t bits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(m0)) |
            (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(m1))} << 32);
        return i + static_cast<std::size_t>(std::countr_zero(bits));
      }
    }
    // Leaving the wide registers clean: code built for SSE runs slowly after them otherwise,
    // and the compiler leaves this out before a tail call.
    _mm256_zeroupper();
    // At most 63 bytes remain. A range of 100 bytes takes one round of 64 here, one of 32 in Sse2
    // and 4 single bytes in FindPlain.
    return Sse2::Find<KA, KB>(data, i, to, d, a, b);
  }
};

#undef VINDREL_AVX2

// Picks the instance for the kinds of the two tests.
template <class Isa, Kind KA>
std::size_t DispatchSecond(const std::uint8_t* data, std::size_t from, std::size_t to,
                           std::ptrdiff_t d, CaseTest a, CaseTest b) {
  switch (KindOf(b)) {
    case kExact:
      return Isa::template Find<KA, kExact>(data, from, to, d, a, b);
    case kFolded:
      return Isa::template Find<KA, kFolded>(data, from, to, d, a, b);
    case kTwo:
      break;
  }
  // kTwo evaluates both halves of a test, so it would be right for any kind; the other instances
  // only save work.
  return Isa::template Find<KA, kTwo>(data, from, to, d, a, b);
}

// Turns the run-time kinds into template arguments, first a's and then b's, which makes nine
// instances of Find per instruction set. The choice is made once per search, outside the loop.
template <class Isa>
std::size_t Dispatch(const std::uint8_t* data, std::size_t from, std::size_t to, std::ptrdiff_t d,
                     CaseTest a, CaseTest b) {
  switch (KindOf(a)) {
    case kExact:
      return DispatchSecond<Isa, kExact>(data, from, to, d, a, b);
    case kFolded:
      return DispatchSecond<Isa, kFolded>(data, from, to, d, a, b);
    case kTwo:
      break;
  }
  return DispatchSecond<Isa, kTwo>(data, from, to, d, a, b);
}

// The processor is asked on the first call only, and initialisation of a local static is
// thread-safe. __builtin_cpu_init goes first because it fills in what __builtin_cpu_supports
// reads.
bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

#endif

}  // namespace

bool PairSearchIsaRuns(PairSearchIsa isa) {
#if VINDREL_PAIR_SEARCH_X86
  switch (isa) {
    case PairSearchIsa::Plain:
      return true;
    case PairSearchIsa::Sse2:  // part of x86-64 itself
      return true;
    case PairSearchIsa::Avx2:
      return HasAvx2();
  }
  // Reached only by a value outside the enumeration.
  return false;
#else
  return isa == PairSearchIsa::Plain;
#endif
}

// Goes from widest to narrowest. Without the x86 code both questions are answered no, which leaves
// Plain.
PairSearchIsa BestPairSearchIsa() {
  if (PairSearchIsaRuns(PairSearchIsa::Avx2)) return PairSearchIsa::Avx2;
  if (PairSearchIsaRuns(PairSearchIsa::Sse2)) return PairSearchIsa::Sse2;
  return PairSearchIsa::Plain;
}

// `isa` is not checked here: a caller that names one must have had true for it from
// PairSearchIsaRuns.
std::size_t FindBytePair(const std::uint8_t* data, std::size_t from, std::size_t to,
                         std::ptrdiff_t distance, CaseTest first, CaseTest second,
                         PairSearchIsa isa) {
  // Covers empty and reversed ranges, which the unsigned `to - i` in the vector loops could not
  // cope with.
  if (from >= to) return to;
#if VINDREL_PAIR_SEARCH_X86
  switch (isa) {
    case PairSearchIsa::Avx2:
      return Dispatch<Avx2>(data, from, to, distance, first, second);
    case PairSearchIsa::Sse2:
      return Dispatch<Sse2>(data, from, to, distance, first, second);
    case PairSearchIsa::Plain:
      break;
  }
#endif
  // Serves Plain, and whatever `isa` says in a build without the vector code.
  return FindPlain(data, from, to, distance, first, second);
}

}  // namespace vindrel
