/*
 * Makes and removes real folders, files and links for tests, each named relative to a root from
 * MakeTempDir. A tree deletes nothing when it ends; its folders stay until RemoveTempRoot.
 * ReadOrder stands apart and takes a full folder path.
 */
#include "TempTree.h"

#include "TestEnv.h"

#include <dirent.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace listora::test {

namespace fs = std::filesystem;

TempTree::TempTree(const char* name)
    : root_(MakeTempDir(QString::fromUtf8(name)).toStdString() + "/") {}

void TempTree::Folder(const std::string& rel) const {
    fs::create_directories(Path(rel));
}

void TempTree::File(const std::string& rel) const {
    const fs::path path = Path(rel);
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

void TempTree::Link(const std::string& rel, const std::string& target) const {
    // The target is stored as given, not resolved against root_, and need not exist.
    fs::create_symlink(target, Path(rel));
}

void TempTree::Remove(const std::string& rel) const {
    fs::remove_all(Path(rel));
}

std::vector<std::string> ReadOrder(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        throw std::runtime_error("cannot list " + folder);
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

} // namespace listora::test
