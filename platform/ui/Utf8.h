// UTF-8 counting for the input widgets' length limits (code points, a broken
// byte counting as one).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat {
namespace ui {

std::size_t utf8Length(const std::string& text);
// The first `count` code points.
std::string utf8Prefix(const std::string& text, std::size_t count);
// Without its last code point (empty stays empty).
std::string utf8DropLast(const std::string& text);
// Each code point's bytes, in order.
std::vector<std::string> utf8Split(const std::string& text);

}  // namespace ui
}  // namespace plat
