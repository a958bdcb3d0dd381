#pragma once

#include <string>
#include <vector>

namespace listora::test {

// Files, folders and links below a fresh temporary folder, named by paths relative to it.
class TempTree {
public:
    explicit TempTree(const char* name);

    // The folder itself, or a path below it; folders end with "/" when rel does.
    std::string Root() const { return root_; }
    std::string Path(const std::string& rel) const { return root_ + rel; }

    void Folder(const std::string& rel) const;
    void File(const std::string& rel) const; // makes the folders above it too
    void Link(const std::string& rel, const std::string& target) const;
    void Remove(const std::string& rel) const;

private:
    std::string root_; // ends with "/"
};

// The names in a folder in the order the file system lists them, "." and ".." left out.
std::vector<std::string> ReadOrder(const std::string& folder);

} // namespace listora::test
