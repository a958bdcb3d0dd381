/*
 * Gives the format tests their access to real files and a quick way to fill an entry list.
 * Contents pass through as raw bytes, and a file or folder that cannot be opened raises
 * std::runtime_error, so a broken setup is not mistaken for an empty result.
 */
#include "FormatsTestUtil.h"

#include "TestEnv.h"

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace listora::test {

std::string TempDir(const char* name) {
    return MakeTempDir(QString::fromUtf8(name)).toStdString();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link exists; a failure for whatever
    // reason reads as absent.
    return ::lstat(path.c_str(), &st) == 0;
}

std::set<std::string> NamesIn(const std::string& folder) {
    // The set sorts the names, since readdir promises no order.
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        throw std::runtime_error("cannot list " + folder);
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
            names.insert(name);
        }
    }
    ::closedir(dir);
    return names;
}

void Fill(EntryList& list, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        list.AddItem(entry);
    }
}

} // namespace listora::test
