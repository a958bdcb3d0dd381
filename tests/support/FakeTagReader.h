#pragma once

#include "TagReader.h"

#include <memory>
#include <utility>
#include <vector>

namespace listora::test {

// A tag reader for window tests: it keeps what it is asked and answers only when the test hands
// it a batch, on the test's thread as the real one answers on the window's.
class FakeTagReader final : public TagReader {
public:
    using TagReader::TagReader;

    void Read(std::vector<TagRequest> requests) override { reads.push_back(std::move(requests)); }
    void Clear() override { ++clears; }

    void Deliver(std::vector<TagResult> results) {
        emit TagsRead(std::make_shared<const std::vector<TagResult>>(std::move(results)));
    }

    std::vector<std::vector<TagRequest>> reads; // every Read, in order
    int clears = 0;
};

} // namespace listora::test
