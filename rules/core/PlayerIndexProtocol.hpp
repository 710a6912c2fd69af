#pragma once

namespace engine_kiro::core {

/// A seat's index at the table; all bits set means unassigned.
class PlayerIndexProtocol {
  public:
    static constexpr unsigned kUnassigned = ~0u;

    virtual ~PlayerIndexProtocol() = default;

    unsigned getPlayerIndex() const { return playerIndex_; }
    virtual void setPlayerIndex(unsigned index) { playerIndex_ = index; }
    virtual void resetPlayerIndex() { setPlayerIndex(kUnassigned); }

  private:
    unsigned playerIndex_ = kUnassigned;
};

} // namespace engine_kiro::core
