"""The benchmarks of a sanitizer build that open a GL context start with the test programs'
sanitizer settings compiled in: without intercept_tls_get_addr=0, LeakSanitizer can crash at
their exit while it reads the GL driver's thread-local blocks. Each benchmark is asked for its
settings only (AddressSanitizer's help, and the list of its benchmarks), so none is run."""

import os
import subprocess
import sys
import unittest

BENCHES = sys.argv[1:]


class BenchSanitizerOptionsTest(unittest.TestCase):
    def test_each_gl_benchmark_has_the_tls_interception_off(self):
        self.assertTrue(BENCHES, "no benchmark to check")
        for bench in BENCHES:
            with self.subTest(bench=os.path.basename(bench)):
                env = dict(os.environ, ASAN_OPTIONS="help=1")
                done = subprocess.run([bench, "--benchmark_list_tests=true"], env=env, capture_output=True, text=True,
                                      timeout=120)
                out = done.stdout + done.stderr
                at = out.find("intercept_tls_get_addr")
                self.assertGreaterEqual(at, 0, "not a sanitizer build")
                self.assertIn("(Current Value: false)", out[at:at + 200])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
