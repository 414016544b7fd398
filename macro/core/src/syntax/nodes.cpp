// The one definition of the variant-holding nodes' copy, move and destroy
// (declared by TAVELIN_NODE_SPECIAL_MEMBERS).
#include "syntax/attr.h"
#include "syntax/expr.h"
#include "syntax/generics.h"
#include "syntax/path.h"
#include "syntax/types.h"

#define TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Node)           \
  Node::Node() = default;                                   \
  Node::Node(const Node&) = default;                        \
  Node::Node(Node&&) noexcept = default;                    \
  Node& Node::operator=(const Node&) = default;             \
  Node& Node::operator=(Node&&) noexcept = default;         \
  Node::~Node() = default;

namespace tavelin::syntax {

TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Type)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(TypeParamBound)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Expr)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(PathArguments)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(GenericArgument)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(GenericParam)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(WherePredicate)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Meta)

}  // namespace tavelin::syntax
