#pragma once

#include "Classes/interfaces/game-scene/nodes/TableStatus.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/RefPtr.hpp"

#include <string>

namespace drel {

class Table;

/// The line across the top of the felt that says whose turn it is and what the human may do;
/// while the offered button is greyed it says why instead (a greyed button shows the turn). It
/// reads the table as it stands (the seat's offered buttons, the selection, the seat to move), so
/// it is right after a refresh, a resize or a hint as much as after a move. Main thread only.
class StatusLine : public stage::Node {
  public:
    static StatusLine* create();

    /// Rewrites the lines from the table (only the texts that changed).
    void refresh(Table const& table);
    const std::string& getStatus() const { return status_; }
    const std::string& getReason() const { return reason_; }
    /// What the line shows: the reason when there is one, else the status.
    std::string getShown() const { return line_->getString(); }

    /// The texts for the table as it stands: the status, and the reason (or empty).
    static std::pair<std::string, std::string> describe(Table const& table);
    /// The display name of a computer seat.
    static std::string seatName(unsigned player);

  protected:
    StatusLine() = default;
    bool init() override;

  private:
    stage::RefPtr<stage::Label> line_;
    std::string status_;
    std::string reason_;
};

} // namespace drel
