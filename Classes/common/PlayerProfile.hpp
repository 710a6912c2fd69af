/*
 * A value type that ties an avatar's index and picture to a name, with twenty constant profiles to
 * copy from.
 */
#pragma once

#include <array>
#include <string>

namespace drel {

/// An avatar picture and a display name.
class PlayerProfile {
  public:
    PlayerProfile(unsigned index, std::string spriteFrameName, std::string name);
    PlayerProfile(const PlayerProfile& other) = default;
    PlayerProfile(const PlayerProfile& other, std::string name);
    PlayerProfile& operator=(const PlayerProfile& other) = default;

    // The shared profiles are const, so renaming works only on a copy; the index and picture stay
    // as they were.
    void setName(std::string name) { name_ = std::move(name); }
    unsigned getIndex() const { return index_; }
    const std::string& getSpriteFrameName() const { return spriteFrameName_; }
    const std::string& getName() const { return name_; }

    static const PlayerProfile Player1, Player2, Player3, Player4, Player5, Player6, Player7,
        Player8, Player9, Player10, Player11, Player12, Player13, Player14, Player15, Player16,
        Player17, Player18, Player19, Player20;
    /// Profile i has the picture "avatar-<i+1>.png".
    static const std::array<PlayerProfile, 20> AllProfiles;

  private:
    // Zero-based position in AllProfiles for the built-in profiles, one less than the number in
    // the picture's name.
    unsigned index_;
    std::string spriteFrameName_;
    std::string name_;
};

} // namespace drel
