#include "platform/NodePath.h"

#include "platform/Node.h"

namespace plat {

Node* findByPath(Node* root, const std::string& path) {
  if (!root || path.empty()) return nullptr;
  Node* node = root;
  std::size_t start = 0;
  // One step per segment: bounded by the length of the path.
  while (node) {
    std::size_t dot = path.find('.', start);
    std::size_t end = dot == std::string::npos ? path.size() : dot;
    if (end == start) return nullptr;
    node = node->getChildByName(path.substr(start, end - start));
    if (dot == std::string::npos) return node;
    start = dot + 1;
  }
  return nullptr;
}

}  // namespace plat
