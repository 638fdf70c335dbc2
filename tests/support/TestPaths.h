// Where the sample assets and the tests' own files are. Only TestPaths.cpp
// knows the checkout's folder, so no other compile line carries an absolute
// path and a checkout elsewhere still finds its objects in the compiler cache.
#pragma once

namespace zarn::test {
const char* assetsDir();
const char* testsDir();
}  // namespace zarn::test

#define ZARN_ASSETS_DIR (::zarn::test::assetsDir())
#define ZARN_TESTS_DIR (::zarn::test::testsDir())
