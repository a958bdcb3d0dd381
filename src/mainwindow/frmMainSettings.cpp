// The settings the main window keeps between runs.
#include "frmMain.h"

#include "Layout.h"
#include "PlaylistView.h"
#include "RuntimeError.h"
#include "StoredNumber.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <optional>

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

// What a window manager's frame adds to a window, until the window has been shown with its own:
// a title bar and borders of common sizes, so that a window restored at the size of the screen
// still fits with its frame.
constexpr QSize kFrameAllowance(16, 48);

} // namespace

QSize frmMain::FrameSize() const {
    const QSize frame = frameGeometry().size() - size();
    return frame.isEmpty() ? kFrameAllowance : frame;
}

QRect frmMain::AvailableArea() const {
    const QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect(0, 0, width(), height());
}

void frmMain::RestoreWindowSizeTwips(double width, double height) {
    // At least the size the window keeps when shown, and limited in twips before any resize: a
    // stored 2147483647 would make a window larger than any screen, whose pixels alone take
    // gigabytes.
    const QRect area = AvailableArea();
    const QSize frame = FrameSize();
    width = std::max(width, MinimumWidthTwips() - TwipsX(frame.width()));
    height = std::max(height, kMinOuterHeight - TwipsY(frame.height()));
    const QSize fitted = FittedWindowSize(QSize(PixelsX(std::min(width, TwipsX(area.width()))),
                                                PixelsY(std::min(height, TwipsY(area.height())))),
                                          frame, area);
    resize(fitted);
}

void frmMain::RestoreWindowPlace(QPoint place) {
    move(FittedWindowPlace(place, size() + FrameSize(), AvailableArea()));
}

int32_t frmMain::StoredNumber(const char* key, const std::string& value, int bits) {
    try {
        return ParseStoredNumber(value, bits);
    } catch (const RuntimeError& error) {
        const std::string why =
            error.Number() == ErrorNumber::Overflow
                ? bits == 16 ? "beyond -32768 to 32767" : "beyond -2147483648 to 2147483647"
                : "which is not a number";
        throw RuntimeError(error.Number(), error.Description() + ": the setting " + key +
                                               " holds \"" + value + "\", " + why + ", in \"" +
                                               settings_->Location() + "\"");
    }
}

void frmMain::GetRegistrySettings() {
    if (const std::optional<RuntimeError> failure = RestoreSettings()) {
        ShowErrorBox(*failure);
    }
}

std::optional<RuntimeError> frmMain::RestoreSettings() {
    // One box at most: the list's settings are read even after a window setting failed, and the
    // first failure is the one the user sees.
    std::optional<RuntimeError> failure;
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
        settingsWriteBack_.Read("Visible");

        // The stored size is the window's own, without the window manager's frame: the frame
        // is not known before the window is shown, so this is the size that comes back exactly.
        value = store.Get("Width", kNotFound);
        if (value == kNotFound) {
            SetWindowSizeTwips(WindowWidthTwips() - (controls_.playerWidth + kLayoutMargin),
                               WindowHeightTwips());
            store.Set("Width", FormatStoredNumber(static_cast<float>(WindowWidthTwips())));
        } else {
            RestoreWindowSizeTwips(StoredNumber("Width", value, 32), WindowHeightTwips());
        }
        settingsWriteBack_.Read("Width");

        value = store.Get("Height", kNotFound);
        if (value == kNotFound) {
            SetWindowSizeTwips(WindowWidthTwips(), kMinOuterHeight);
            store.Set("Height", FormatStoredNumber(static_cast<float>(WindowHeightTwips())));
        } else {
            RestoreWindowSizeTwips(WindowWidthTwips(), StoredNumber("Height", value, 32));
        }
        settingsWriteBack_.Read("Height");

        value = store.Get("Top", kNotFound);
        if (value == kNotFound) {
            store.Set("Top", "0");
        } else {
            RestoreWindowPlace(QPoint(x(), PixelsY(StoredNumber("Top", value, 16))));
        }
        settingsWriteBack_.Read("Top");

        value = store.Get("Left", kNotFound);
        if (value == kNotFound) {
            store.Set("Left", "0");
        } else {
            RestoreWindowPlace(QPoint(PixelsX(StoredNumber("Left", value, 16)), y()));
        }
        settingsWriteBack_.Read("Left");

        // The folder written at the first start is the one in use, so the close keeps it; an
        // empty one would start the dialogs in whatever folder the process runs in. A playlist
        // opened at start has made its own folder the default.
        value = store.Get("DefaultPath", kNotFound);
        if (value == kNotFound) {
            value = DefaultFolder(pathStyle_);
            store.Set("DefaultPath", value);
        } else if (value.empty()) {
            value = DefaultFolder(pathStyle_);
        }
        if (doc().strDefaultDir.empty()) {
            editor_->SetDefaultDir(value);
        }
        settingsWriteBack_.Read("DefaultPath");

        // The stored mode puts its mark beside the marks there are, as a check mark would.
        const auto markMode = [this](bool PlayModeMarks::*mode) {
            PlayModeMarks marks = editor_->PlayMode().Marks();
            marks.*mode = true;
            editor_->SetPlayMode(marks);
        };
        value = store.Get("LoopMode", kNotFound);
        if (value == kNotFound) {
            store.Set("LoopMode", "0");
            markMode(&PlayModeMarks::loop);
        } else {
            int32_t mode = 0;
            try {
                mode = StoredNumber("LoopMode", value, 16);
            } catch (const RuntimeError&) {
                // Loop, as for a missing key, so that the close replaces the text.
                markMode(&PlayModeMarks::loop);
                throw;
            }
            switch (mode) {
            case 0:
                markMode(&PlayModeMarks::loop);
                break;
            case 10:
                markMode(&PlayModeMarks::shuffle);
                break;
            case 20:
                markMode(&PlayModeMarks::single);
                break;
            default:
                break;
            }
        }
        settingsWriteBack_.Read("LoopMode");

        // The stored text is the opposite of the state it restores: the toggle inverts it.
        value = store.Get("AlwaysOnTop", kNotFound);
        if (value == kNotFound) {
            store.Set("AlwaysOnTop", "False");
            mnuViewComponents[ViewItem::AlwaysOnTop]->setChecked(false);
        } else if (value == "True") {
            mnuViewComponents[ViewItem::AlwaysOnTop]->setChecked(true);
        } else if (value == "False") {
            mnuViewComponents[ViewItem::AlwaysOnTop]->setChecked(false);
        }
        settingsWriteBack_.Read("AlwaysOnTop");
        ToggleAlwaysOnTop();
    } catch (...) {
        failure = CaughtError();
    }
    try {
        RestoreListSettings();
    } catch (...) {
        if (!failure) {
            failure = CaughtError();
        }
    }
    settingsWriteBack_.Started(CurrentSettings());
    return failure;
}

SettingValues frmMain::CurrentSettings() const {
    SettingValues values;
    if (!isMinimized()) {
        values["Top"] = FormatStoredNumber(static_cast<float>(TwipsY(y())));
        values["Left"] = FormatStoredNumber(static_cast<float>(TwipsX(x())));
        values["Width"] = FormatStoredNumber(static_cast<float>(WindowWidthTwips()));
        values["Height"] = FormatStoredNumber(static_cast<float>(WindowHeightTwips()));
    }
    values["DefaultPath"] = doc().strDefaultDir;
    values["Visible"] = PlayerViewChecked() ? "True" : "False";
    const PlayModeMarks& mode = editor_->PlayMode().Marks();
    if (mode.loop) {
        values["LoopMode"] = "0";
    } else if (mode.shuffle) {
        values["LoopMode"] = "10";
    } else if (mode.single) {
        values["LoopMode"] = "20";
    }
    values["AlwaysOnTop"] =
        mnuViewComponents[ViewItem::AlwaysOnTop]->isChecked() ? "False" : "True";
    values["ShowDetails"] =
        mnuViewComponents[ViewItem::ShowDetails]->isChecked() ? "True" : "False";
    values["DetailsColumns"] = lstDetailsView->HeaderState().toBase64().toStdString();
    return values;
}

// How the list is shown, read even when a window setting before it could not be. A value that
// cannot be used keeps its stored text, as the window's settings do.
void frmMain::RestoreListSettings() {
    SettingsStore& store = *settings_;
    const std::string details = store.Get("ShowDetails", kNotFound);
    if (details == "True") {
        ToggleDetailsView();
    }
    if (details == "True" || details == "False" || details == kNotFound) {
        settingsWriteBack_.Read("ShowDetails");
    }
    const std::string columns = store.Get("DetailsColumns", kNotFound);
    if (columns == kNotFound || lstDetailsView->RestoreHeaderState(
                                    QByteArray::fromBase64(QByteArray::fromStdString(columns)))) {
        settingsWriteBack_.Read("DetailsColumns");
    }
}

void frmMain::SaveRegistrySettings() {
    try {
        settingsWriteBack_.Write(*settings_, CurrentSettings());
    } catch (...) {
        const RuntimeError error = CaughtError();
        ShowErrorBox(error);
    }
}

} // namespace listora
