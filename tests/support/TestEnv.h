#pragma once

#include <QString>

namespace listora::test {

// Points HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME and XDG_CACHE_HOME at fresh private folders,
// selects the offscreen platform unless one is set, and makes GStreamer pick its quiet fake
// audio sink. Call before the QApplication is made.
void PrepareHeadlessEnvironment();

// A fresh folder below the test run's private temporary root.
QString MakeTempDir(const QString& name);

// Removes every folder the run made.
void RemoveTempRoot();

} // namespace listora::test
