/*
 * Builds the twenty fixed profiles and the array that holds copies of them. Each comes from make,
 * which derives the picture name and display name from a zero-based index. They are constructed at
 * start-up in the order written here, so static initialisers in other source files cannot count on
 * them being ready.
 */
#include "Classes/common/PlayerProfile.hpp"

namespace drel {

namespace {

// Names repeat, so a name does not identify a profile; the index does.
constexpr const char* kNames[20] = {"Khang", "Nam",   "Duy",   "Quang", "Huy",   "Linh",  "Tuấn",
                                    "Thái",  "Duy",   "Quang", "Huy",   "Linh",  "Khang", "Nam",
                                    "Duy",   "Quang", "Huy",   "Linh",  "Khang", "Nam"};

PlayerProfile make(unsigned index) {
    // The index must be below 20, the size of kNames. Pictures count from one: make(0) gives
    // "avatar-1.png" and make(19) gives "avatar-20.png".
    return PlayerProfile(index, "avatar-" + std::to_string(index + 1) + ".png", kNames[index]);
}

} // namespace

PlayerProfile::PlayerProfile(unsigned index, std::string spriteFrameName, std::string name)
    : index_(index), spriteFrameName_(std::move(spriteFrameName)), name_(std::move(name)) {}

// Keeps the index and picture of the other profile, so the copy still refers to the same avatar
// under a new name.
PlayerProfile::PlayerProfile(const PlayerProfile& other, std::string name)
    : index_(other.index_), spriteFrameName_(other.spriteFrameName_), name_(std::move(name)) {}

const PlayerProfile PlayerProfile::Player1 = make(0);
const PlayerProfile PlayerProfile::Player2 = make(1);
const PlayerProfile PlayerProfile::Player3 = make(2);
const PlayerProfile PlayerProfile::Player4 = make(3);
const PlayerProfile PlayerProfile::Player5 = make(4);
const PlayerProfile PlayerProfile::Player6 = make(5);
const PlayerProfile PlayerProfile::Player7 = make(6);
const PlayerProfile PlayerProfile::Player8 = make(7);
const PlayerProfile PlayerProfile::Player9 = make(8);
const PlayerProfile PlayerProfile::Player10 = make(9);
const PlayerProfile PlayerProfile::Player11 = make(10);
const PlayerProfile PlayerProfile::Player12 = make(11);
const PlayerProfile PlayerProfile::Player13 = make(12);
const PlayerProfile PlayerProfile::Player14 = make(13);
const PlayerProfile PlayerProfile::Player15 = make(14);
const PlayerProfile PlayerProfile::Player16 = make(15);
const PlayerProfile PlayerProfile::Player17 = make(16);
const PlayerProfile PlayerProfile::Player18 = make(17);
const PlayerProfile PlayerProfile::Player19 = make(18);
const PlayerProfile PlayerProfile::Player20 = make(19);

// Defined after the twenty statics of this file, so they are built before it.
const std::array<PlayerProfile, 20> PlayerProfile::AllProfiles = {
    Player1,  Player2,  Player3,  Player4,  Player5,  Player6,  Player7,
    Player8,  Player9,  Player10, Player11, Player12, Player13, Player14,
    Player15, Player16, Player17, Player18, Player19, Player20};

} // namespace drel
