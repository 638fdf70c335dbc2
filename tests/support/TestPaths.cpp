/*
 * Returns two folder paths taken from macros defined outside the source.
 */
#include "support/TestPaths.h"

namespace zarn::test {
const char* assetsDir() { return ZARN_CHECKOUT_ASSETS_DIR; }
const char* testsDir() { return ZARN_CHECKOUT_TESTS_DIR; }
}  // namespace zarn::test
