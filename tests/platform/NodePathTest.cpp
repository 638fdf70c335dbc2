// Dotted-path look-up of nodes.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/NodePath.h"

namespace {

using enginetest::EngineTest;
using namespace plat;

// Each name in the path is looked up among the direct children of the node found before it. The
// search starts below root, so root's own name is not part of the path.
TEST_F(EngineTest, FindByPathFollowsDirectChildNames) {
  Node* root = Node::create();
  Node* a = Node::create();
  a->setName("a");
  root->addChild(a);
  Node* b = Node::create();
  b->setName("b");
  a->addChild(b);
  Node* deep = Node::create();
  deep->setName("c");
  b->addChild(deep);
  // Same name twice: the first in drawing order wins.
  Node* later = Node::create();
  later->setName("b");
  a->addChild(later, 5);

  struct Case {
    const char* path;
    Node* expected;
  };
  // An empty step anywhere yields null, and so does a step past the last node. "c" fails because
  // it lies two levels below a, not directly under root.
  const Case cases[] = {
      {"a", a},          {"a.b", b},      {"a.b.c", deep},      {"", nullptr},
      {"a..b", nullptr}, {".a", nullptr}, {"a.", nullptr},      {"x.b", nullptr},
      {"a.x", nullptr},  {"c", nullptr},  {"a.b.c.d", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(findByPath(root, c.path), c.expected) << '"' << c.path << '"';
  EXPECT_EQ(findByPath(nullptr, "a"), nullptr);
}

}  // namespace
