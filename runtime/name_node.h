// A node of a singly linked chain of names, as the older list helpers pass names around.
#pragma once

#include <string>

struct NameNode {
  std::string name;
  NameNode* next = nullptr;
};
