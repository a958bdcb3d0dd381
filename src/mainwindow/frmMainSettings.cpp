// The settings the main window keeps between runs.
#include "frmMain.h"

#include "Layout.h"
#include "RuntimeError.h"
#include "StoredNumber.h"

#include <QDir>

namespace listora {

namespace {

const std::string kNotFound = "Not Found";

// The default folder written when none is stored: the drive root, or the home folder.
std::string DefaultFolder(PathStyle style) {
    if (style == PathStyle::Windows) {
        return "c:\\";
    }
    return QDir::homePath().toStdString() + "/";
}

} // namespace

void frmMain::GetRegistrySettings() {
    try {
        SettingsStore& store = *settings_;
        std::string value = store.Get("Visible", kNotFound);
        if (value == kNotFound) {
            store.Set("Visible", "False");
        } else if (value == "True" || value == "False") {
            const bool shown = value == "True";
            SetPlayerView(shown);
            mpPlayerArea->setVisible(shown);
        }

        // The stored size is the window's own, without the window manager's frame: the frame
        // is not known before the window is shown, so this is the size that comes back exactly.
        value = store.Get("Width", kNotFound);
        if (value == kNotFound) {
            SetWindowSizeTwips(WindowWidthTwips() - (controls_.playerWidth + kLayoutMargin),
                               WindowHeightTwips());
            store.Set("Width", FormatStoredNumber(static_cast<float>(WindowWidthTwips())));
        } else {
            SetWindowSizeTwips(ParseStoredNumber(value, 32), WindowHeightTwips());
        }

        value = store.Get("Height", kNotFound);
        if (value == kNotFound) {
            SetWindowSizeTwips(WindowWidthTwips(), kMinOuterHeight);
            store.Set("Height", FormatStoredNumber(static_cast<float>(WindowHeightTwips())));
        } else {
            SetWindowSizeTwips(WindowWidthTwips(), ParseStoredNumber(value, 32));
        }

        value = store.Get("Top", kNotFound);
        if (value == kNotFound) {
            store.Set("Top", "0");
        } else {
            move(x(), PixelsY(ParseStoredNumber(value, 16)));
        }

        value = store.Get("Left", kNotFound);
        if (value == kNotFound) {
            store.Set("Left", "0");
        } else {
            move(PixelsX(ParseStoredNumber(value, 16)), y());
        }

        value = store.Get("DefaultPath", kNotFound);
        if (value == kNotFound) {
            store.Set("DefaultPath", DefaultFolder(pathStyle_));
        } else {
            doc.strDefaultDir = value;
        }

        value = store.Get("LoopMode", kNotFound);
        if (value == kNotFound) {
            store.Set("LoopMode", "0");
            mnuSongsComponents[30]->setChecked(true);
        } else {
            switch (ParseStoredNumber(value, 16)) {
            case 0:
                mnuSongsComponents[30]->setChecked(true);
                break;
            case 10:
                mnuSongsComponents[40]->setChecked(true);
                break;
            case 20:
                mnuSongsComponents[50]->setChecked(true);
                break;
            default:
                break;
            }
        }

        // The stored text is the opposite of the state it restores: the toggle inverts it.
        value = store.Get("AlwaysOnTop", kNotFound);
        if (value == kNotFound) {
            store.Set("AlwaysOnTop", "False");
            mnuViewComponents[10]->setChecked(false);
        } else if (value == "True") {
            mnuViewComponents[10]->setChecked(true);
        } else if (value == "False") {
            mnuViewComponents[10]->setChecked(false);
        }
        ToggleAlwaysOnTop();
    } catch (...) {
        const RuntimeError error = CaughtError();
        ShowErrorBox(error);
    }
}

void frmMain::SaveRegistrySettings() {
    try {
        SettingsStore& store = *settings_;
        if (!isMinimized()) {
            store.Set("Top", FormatStoredNumber(static_cast<float>(TwipsY(y()))));
            store.Set("Left", FormatStoredNumber(static_cast<float>(TwipsX(x()))));
            store.Set("Width", FormatStoredNumber(static_cast<float>(WindowWidthTwips())));
            store.Set("Height", FormatStoredNumber(static_cast<float>(WindowHeightTwips())));
        }
        store.Set("DefaultPath", doc.strDefaultDir);
        store.Set("Visible", PlayerViewChecked() ? "True" : "False");
        if (mnuSongsComponents[30]->isChecked()) {
            store.Set("LoopMode", "0");
        } else if (mnuSongsComponents[40]->isChecked()) {
            store.Set("LoopMode", "10");
        } else if (mnuSongsComponents[50]->isChecked()) {
            store.Set("LoopMode", "20");
        }
        store.Set("AlwaysOnTop", mnuViewComponents[10]->isChecked() ? "False" : "True");
    } catch (...) {
        const RuntimeError error = CaughtError();
        ShowErrorBox(error);
    }
}

} // namespace listora
