// The test programs' sanitizer settings, for the benchmarks of a sanitizer build: the benchmarks
// that open a GL context need them to end cleanly.
#include "SanitizerOptions.h"
