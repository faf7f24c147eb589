#include "classlib/FloatDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace classlib {
namespace {

// The significant digits `to_chars` printed in scientific form, and their exponent.
template <class Float>
void TakeDigits(TFloatRec& rec, Float magnitude, int precision, char* buffer, std::size_t size) {
  const auto result = std::to_chars(buffer, buffer + size, magnitude, std::chars_format::scientific, precision);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  int exponent10 = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent10);
  rec.Digits.reserve(mantissa.size());
  for (char c : mantissa) {
    if (c != '.') rec.Digits.push_back(c);
  }
  while (!rec.Digits.empty() && rec.Digits.back() == '0') rec.Digits.pop_back();
  rec.Exponent = exponent10 + 1;
}

}  // namespace

TFloatRec FloatToDecimal(long double value) {
  TFloatRec rec;
  rec.Negative = std::signbit(value);
  if (std::isnan(value)) {
    rec.Nan = true;
    rec.Negative = false;
    return rec;
  }
  if (std::isinf(value)) {
    rec.Infinite = true;
    return rec;
  }
  if (value == 0) {
    rec.Negative = false;
    return rec;
  }
  const long double magnitude = std::fabs(value);
  // (Beyond the double range the narrowing itself would be undefined.)
  const bool fitsDouble = magnitude <= std::numeric_limits<double>::max();
  const double asDouble = fitsDouble ? static_cast<double>(magnitude) : 0;
  if (fitsDouble && static_cast<long double>(asDouble) == magnitude) {
    // 767 significant digits hold any double exactly; to_chars prints them without rounding then.
    char buffer[800];
    TakeDigits(rec, asDouble, 770, buffer, sizeof buffer);
    return rec;
  }
  // The magnitude is m * 2^(binary - 64) with a 64-bit integer m: its exact expansion ends at most
  // 64 - binary places after the point, so the digits before the point and those places print it
  // exactly.
  int binary = 0;
  std::frexp(magnitude, &binary);
  constexpr int kSignificandBits = std::numeric_limits<long double>::digits;
  const int leading = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120)) + 1;  // log10(2)
  const int decimals = std::max(kSignificandBits - binary, 0);
  const int precision = std::max(leading, 1) + decimals + 2;
  std::vector<char> buffer(static_cast<std::size_t>(precision) + 16);
  TakeDigits(rec, magnitude, precision, buffer.data(), buffer.size());
  return rec;
}

void RoundDigits(TFloatRec& rec, int count) {
  if (rec.Nan || rec.Infinite || rec.Digits.empty()) return;
  if (count >= static_cast<int>(rec.Digits.size())) return;
  if (count < 0) {
    rec.Digits.clear();
  } else {
    const bool up = rec.Digits[static_cast<std::size_t>(count)] >= '5';
    rec.Digits.resize(static_cast<std::size_t>(count));
    if (up) {
      int i = count - 1;
      while (i >= 0 && rec.Digits[static_cast<std::size_t>(i)] == '9') {
        rec.Digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++rec.Digits[static_cast<std::size_t>(i)];
      } else {
        rec.Digits.insert(rec.Digits.begin(), '1');
        ++rec.Exponent;
      }
    }
    while (!rec.Digits.empty() && rec.Digits.back() == '0') rec.Digits.pop_back();
  }
  if (rec.Digits.empty()) {
    rec.Negative = false;
    rec.Exponent = 0;
  }
}

}  // namespace classlib
