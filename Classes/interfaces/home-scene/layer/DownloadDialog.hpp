#pragma once

#include "Classes/common/LayoutDialog.hpp"

#include <string>

namespace drel {

/// Another game of the maker: its logo and a download button opening its store page.
class DownloadDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "DownloadDialog";
    static constexpr const char* kLayout = "common/DownloadDialog";
    static constexpr int kGameCount = 9;
    /// This game's own number among the maker's games.
    static constexpr int kOwnGame = 6;

    STAGE_CREATE_FUNC(DownloadDialog)
    static DownloadDialog* openNode();
    bool init() override;

    void setUrl(const std::string& link) { url_ = link; }
    const std::string& getUrl() const { return url_; }
    /// Replaces the logo with game n's ("common/LogoDREL" for this game).
    void setGameId(int number);
    int getGameId() const { return gameId_; }
    static std::string logoLayoutFor(int number);
    void onDownloadButtonPressed();

  private:
    stage::Node* logoNode_ = nullptr;
    std::string url_;
    int gameId_ = -1;
};

} // namespace drel
