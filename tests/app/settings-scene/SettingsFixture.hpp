#pragma once

#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel::testing {

/// The lobby with the settings dialog opened on it and settled.
class SettingsFixture : public LobbyFixture {
  protected:
    SettingsDialog* openSettings() {
        SettingsDialog* dialog = SettingsDialog::openNode();
        EXPECT_NE(dialog, nullptr);
        dialog->show();
        settle();
        return dialog;
    }
};

} // namespace drel::testing
