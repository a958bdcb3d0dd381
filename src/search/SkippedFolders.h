#pragma once

#include <QString>

#include <string>

namespace listora {

// The folders a search left out because the user may not read them: how many, and the first.
class SkippedFolders {
public:
    void Clear();
    void Add(const std::string& folder);
    int Count() const { return count_; }

    // A paragraph for the search's result box naming the count and the first folder; "" when
    // nothing was left out.
    QString Note() const;

private:
    int count_ = 0;
    std::string first_;
};

} // namespace listora
