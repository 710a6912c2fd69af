#pragma once

#include "rules/core/Transformation.hpp"

namespace engine_kiro::core {

/// What a seat is asked about: each argument kind names one thing whose place is wanted.
class TransformationArgumentProtocol {
  public:
    virtual ~TransformationArgumentProtocol() = default;
};

/// Something that can tell where one of its parts is drawn.
class TransformationProtocol {
  public:
    virtual ~TransformationProtocol() = default;
    virtual Transformation
    getTransformation(TransformationArgumentProtocol const& argument) const = 0;
};

} // namespace engine_kiro::core
