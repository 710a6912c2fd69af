#pragma once

namespace engine_kiro::core {

/// The ids of the state events; each listener type carries one of them.
enum StateEventId : unsigned {
    NewGameEventId = 0,
    NextTurnPlayEventId = 1,
    NextTurnDrawEventId = 2,
    NextTurnDrawOrCaptureEventId = 3,
    NextTurnShowEventId = 4,
    NextTurnConsignEventId = 5,
    CardPlayedEventId = 6,
    CardDrawnEventId = 7,
    CardCapturedEventId = 8,
    CardMovedEventId = 9,
    CardConsignedEventId = 10,
    DrelShownEventId = 11,
    FinishedEventId = 12,
    PointsChangedEventId = 13,
    GameOverEventId = 14,
    RefreshEventId = 15,
};

inline constexpr unsigned StateEventIdCount = 16;

} // namespace engine_kiro::core
