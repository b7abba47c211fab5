// The two ways a real's text is produced. formatRealInto (number.h) takes the
// fast one whenever it covers the value and the exact one otherwise; both are
// visible here so that tests can hold them to the same text for any double.
#pragma once

namespace coword {

enum class FastText { Written, Asterisks, NotCovered };

// Integer arithmetic on the double's binary mantissa and exponent: exact, but
// only for finite values whose shown digits fit 18 digits, with at most 18
// decimals. Writes nothing when it returns NotCovered.
FastText formatRealFast(double value, int size, int decimals, char* out);

// Works on the double's complete decimal expansion: covers every value and
// every size, at the price of speed.
bool formatRealExact(double value, int size, int decimals, char* out);

}  // namespace coword
