#pragma once

#include <string>

namespace stage {

class Node;

/// A class whose members are bound from layout files ("sortButton" binds `sortButton_`).
class MemberVariableAssigner {
  public:
    virtual ~MemberVariableAssigner() = default;
    /// True when the member was taken; false declines it, so it is offered further out.
    virtual bool onAssignMember(const std::string& memberName, Node* node) = 0;
};

} // namespace stage
