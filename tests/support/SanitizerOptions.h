// The sanitizer settings compiled into the test programs and the benchmarks, so they hold for
// every way of starting them (ctest, by hand, a debugger). Included by one file of each program.
//
// The GL driver's libraries are loaded and unloaded with every GL context; LeakSanitizer's
// reading of their dynamic thread-local blocks can then meet a stale entry and crash at exit,
// so those blocks are not tracked (nothing of ours lives in them).
#pragma once

#include "LsanSuppressions.h"

extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
extern "C" const char* __lsan_default_suppressions() { return kLsanSuppressions; }
