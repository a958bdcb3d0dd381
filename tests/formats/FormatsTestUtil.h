#pragma once

#include "EntryList.h"

#include <set>
#include <string>
#include <vector>

namespace listora::test {

// A fresh folder for one test (below the run's private temporary root), as a byte path.
std::string TempDir(const char* name);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);

// The names in a folder, "." and ".." left out.
std::set<std::string> NamesIn(const std::string& folder);

// A list holding the entries, in order.
void Fill(EntryList& list, const std::vector<std::string>& entries);

} // namespace listora::test
