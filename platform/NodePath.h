// Finding a node by a dotted path of child names ("node_guide.txt_zuanshi").
#pragma once

#include <string>

namespace plat {

class Node;

// Each segment names a direct child of the node reached so far (the first
// in drawing order when several share the name; a scroll view's segment
// looks among its inner container's children). Null for a null root, an
// empty path, an empty segment ("a..b", ".a") or any missing step.
Node* findByPath(Node* root, const std::string& path);

}  // namespace plat
