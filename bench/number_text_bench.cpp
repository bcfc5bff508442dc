// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Reading and printing number text against the C library's own conversions, on the texts and
// results a user meets every day. Run with --benchmark_repetitions for stable ratios.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "number_printing.h"
#include "number_reading.h"

namespace {

// Typical field texts, as typed with a comma separator ...
const std::array<std::string, 6> kCommaTexts = {"17", "17,5", "80", "72,5", "1,7", "-497"};
// ... and the same texts with a period, as strtold reads them in the C locale.
const std::array<std::string, 6> kPeriodTexts = {"17", "17.5", "80", "72.5", "1.7", "-497"};

// Stored results of the everyday calculations.
const std::array<double, 8> kResults = {110.5, 39.78,  77.35,  58.565, 3022.2222222222222,
                                        96.0,  -985.0, 12345.0};

// Every item converted once per iteration; the rate counts items.
template <typename Items, typename Convert>
void ConvertEach(benchmark::State& state, const Items& items, Convert convert) {
  for (auto _ : state) {
    for (const auto& item : items) benchmark::DoNotOptimize(convert(item));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(items)));
}

void BM_ParseNumberText(benchmark::State& state) {
  const auto separator = madvik::DecimalSeparator::Comma();
  ConvertEach(state, kCommaTexts,
              [&](const std::string& text) { return madvik::ParseNumberText(text, separator); });
}
BENCHMARK(BM_ParseNumberText);

// Texts the fast path cannot take: many digits, far exponents, a megabyte of fraction digits.
// Their cost is bounded by the text's length, whatever it says.
void BM_ParseNumberTextExactPath(benchmark::State& state) {
  const auto separator = madvik::DecimalSeparator::Comma();
  const std::array<std::string, 4> texts = {"0,1000000000000000000000000000001", "1E-4900",
                                            "123456789012345678901234567890E300",
                                            "0," + std::string(1 << 20, '3')};
  const std::string& text = texts[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(madvik::ParseNumberText(text, separator));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseNumberTextExactPath)->DenseRange(0, 3);

void BM_strtold(benchmark::State& state) {
  ConvertEach(state, kPeriodTexts,
              [](const std::string& text) { return std::strtold(text.c_str(), nullptr); });
}
BENCHMARK(BM_strtold);

void BM_FormatResultNumber(benchmark::State& state) {
  const auto separator = madvik::DecimalSeparator::Comma();
  ConvertEach(state, kResults,
              [&](double value) { return madvik::FormatResultNumber(value, separator); });
}
BENCHMARK(BM_FormatResultNumber);

// Magnitudes beyond the 128-bit fast path take the big-integer path.
void BM_FormatResultNumberExactPath(benchmark::State& state) {
  const auto separator = madvik::DecimalSeparator::Comma();
  const std::array<double, 3> values = {4.9406564584124654e-324, 1.7976931348623157e308, 1e-200};
  ConvertEach(state, values,
              [&](double value) { return madvik::FormatResultNumber(value, separator); });
}
BENCHMARK(BM_FormatResultNumberExactPath);

void BM_snprintf(benchmark::State& state) {
  char buffer[64];
  ConvertEach(state, kResults, [&](double value) {
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.4Lg", static_cast<long double>(value));
    benchmark::ClobberMemory();
    return length;
  });
}
BENCHMARK(BM_snprintf);

}  // namespace

BENCHMARK_MAIN();
