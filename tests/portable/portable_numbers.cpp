// The number helpers once more, built with the conversions of the web build (fmt and
// fast_float) under a namespace of their own, so a test can hold both forms side by side.
#define POWERMIX_PORTABLE_NUMBERS
#define powermix powermix_portable
#include "numbers.cpp"  // NOLINT(bugprone-suspicious-include)
#undef powermix
