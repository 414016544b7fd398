// The one definition of the variant-holding nodes' copy, move and destroy
// (declared by TAVELIN_NODE_SPECIAL_MEMBERS and TAVELIN_NODE_MOVE_ONLY_MEMBERS).
#include <new>
#include <utility>

#include "syntax/attr.h"
#include "syntax/expr.h"
#include "syntax/generics.h"
#include "syntax/item.h"
#include "syntax/path.h"
#include "syntax/types.h"

// Assignment is a move into a destroyed node: the variant's own assignments
// would instantiate two more visitations per node, for nothing a tree needs.
// The source is taken before the node is destroyed, so that a node may be
// assigned one of its own children (`e = std::move(*paren.expr)`).
#define TAVELIN_DEFINE_NODE_MOVE_AND_DESTROY(Node) \
  Node::Node() noexcept = default;                 \
  Node::Node(Node&&) noexcept = default;           \
  Node& Node::operator=(Node&& other) noexcept {   \
    if (this != &other) {                          \
      Node taken(std::move(other));                \
      this->~Node();                               \
      new (this) Node(std::move(taken));           \
    }                                              \
    return *this;                                  \
  }                                                \
  Node::~Node() = default;

#define TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Node) \
  Node::Node(const Node&) = default;              \
  TAVELIN_DEFINE_NODE_MOVE_AND_DESTROY(Node)

namespace tavelin::syntax {

TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Type)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(TypeParamBound)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Expr)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(PathArguments)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(GenericArgument)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(GenericParam)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(WherePredicate)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Meta)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(MetaList)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(MetaNameValue)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Attribute)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Path)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(WhereClause)
TAVELIN_DEFINE_NODE_SPECIAL_MEMBERS(Generics)
TAVELIN_DEFINE_NODE_MOVE_AND_DESTROY(Field)
TAVELIN_DEFINE_NODE_MOVE_AND_DESTROY(Fields)
TAVELIN_DEFINE_NODE_MOVE_AND_DESTROY(Variant)
TAVELIN_DEFINE_NODE_MOVE_AND_DESTROY(Body)
TAVELIN_DEFINE_NODE_MOVE_AND_DESTROY(Declaration)

}  // namespace tavelin::syntax
