/*
 * Keeps a test run's files and settings below one temporary root. Root makes that folder on first
 * use and returns the same path from then on. RemoveTempRoot therefore comes last, as a removed
 * root is not made anew.
 */
#include "TestEnv.h"

#include <QDir>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace listora::test {

namespace {

QString Root() {
    static const QString root = [] {
        char pattern[] = "/tmp/listora-test-XXXXXX";
        if (!mkdtemp(pattern)) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        return QString::fromLocal8Bit(pattern);
    }();
    return root;
}

void SetEnvDir(const char* name, const QString& sub, bool privateMode) {
    const QString dir = Root() + "/" + sub;
    QDir().mkpath(dir);
    if (privateMode) {
        chmod(dir.toLocal8Bit().constData(), 0700);
    }
    setenv(name, dir.toLocal8Bit().constData(), 1);
}

} // namespace

void PrepareHeadlessEnvironment() {
    // The final 0 keeps a value that is already set, whereas SetEnvDir replaces it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("GST_PLUGIN_FEATURE_RANK", "fakeaudiosink:MAX", 0);
    SetEnvDir("HOME", "home", false);
    SetEnvDir("XDG_RUNTIME_DIR", "runtime", true);
    SetEnvDir("XDG_CONFIG_HOME", "config", false);
    SetEnvDir("XDG_CACHE_HOME", "cache", false);
}

QString MakeTempDir(const QString& name) {
    static int counter = 0;
    // The counter keeps equal names apart: two calls with "list" as first and second give t1-list
    // and t2-list.
    const QString dir = Root() + "/t" + QString::number(++counter) + "-" + name;
    QDir().mkpath(dir);
    return dir;
}

void RemoveTempRoot() {
    QDir(Root()).removeRecursively();
}

} // namespace listora::test
